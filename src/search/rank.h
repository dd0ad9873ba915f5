// Orders the verses of a search by relevance, with Okapi BM25, the ranking
// of most full-text search engines: a term weighs more the fewer verses of
// the Bible hold it (a rare word says more about what is sought than "the"),
// more for each time it stands in a verse, though less with each repeat, and
// a short verse dense in the terms comes before a long one that holds them
// once. Verses of equal score keep their canonical order.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "lumo/types.h"

namespace lumo {

struct RankedSearch {
  std::span<const VerseIndex> verses;  // ascending
  // Per wanted term: the verses of the whole Bible that hold it.
  std::span<const std::size_t> verses_holding;
  // How often term t matches in a verse, and the words of a verse.
  std::function<std::size_t(std::size_t t, VerseIndex verse)> matches;
  std::function<std::size_t(VerseIndex verse)> words;
  double average_words = 1;
};

std::vector<VerseIndex> by_relevance(const RankedSearch& search);

}  // namespace lumo
