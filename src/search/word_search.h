// The word search's engine: finds, through the word index, the verses that
// hold every wanted term and no unwanted one, and where the terms stand in
// each, counted in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "lumo/types.h"
#include "search/word_index.h"

namespace lumo {

// A term made ready to match: where its words stand.
struct TermLists {
  bool excluded = false;
  // A phrase matches where its words, one list each and in order, stand one
  // after the other; any other term matches wherever one of its lists has an
  // occurrence (the forms of a word, or the words of a Strong's number).
  bool phrase = false;
  std::vector<WordOccurrences> lists;  // empty: the term matches nothing
};

// The words first..last (ordinals) of one verse.
struct OrdinalSpan {
  std::uint8_t first = 0;
  std::uint8_t last = 0;

  friend bool operator==(const OrdinalSpan&, const OrdinalSpan&) = default;
};

struct WordMatches {
  std::vector<VerseIndex> verses;  // ascending
  std::size_t total_matches = 0;   // the spans matches_in_verse gives, over all the verses
};

// The verses within `scope` (ascending, disjoint ranges) that hold every term
// not excluded and none that is. A query of excluded terms alone keeps every
// verse of the scope that holds none of them. The work grows with the
// occurrences of the rarest wanted term and the verses it leaves, not with
// the corpus.
WordMatches find_word_matches(std::span<const TermLists> terms, std::span<const VerseRange> scope);

// Where the wanted terms stand in `verse`: sorted, with spans that overlap
// (a word and a phrase that holds it) joined into one.
std::vector<OrdinalSpan> matches_in_verse(std::span<const TermLists> terms, VerseIndex verse);

// For ranking: how many verses of the Bible hold the term, and how often it
// matches in one verse.
std::size_t verses_holding(const TermLists& term);
std::size_t matches_of_term(const TermLists& term, VerseIndex verse);

}  // namespace lumo
