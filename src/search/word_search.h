// The word search's engine: finds, through the word index, the verses that
// hold every wanted term and no unwanted one, and where the terms stand in
// each, counted in words.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// A set of verses, a bit each.
struct VerseSet {
  static constexpr std::size_t Words = (VerseCount + 63) / 64;
  std::array<std::uint64_t, Words> bits{};

  void add(VerseIndex verse) { bits[verse / 64] |= std::uint64_t{1} << (verse % 64); }
  void remove(VerseIndex verse) { bits[verse / 64] &= ~(std::uint64_t{1} << (verse % 64)); }
  bool has(VerseIndex verse) const { return (bits[verse / 64] >> (verse % 64)) & 1; }
  std::size_t size() const;

  // The verses in ascending order, `skip` of them left out, at most `limit`.
  std::vector<VerseIndex> list(std::size_t skip = 0,
                               std::optional<std::size_t> limit = std::nullopt) const;
};

struct WordMatches {
  VerseSet verses;
  std::size_t count = 0;          // of the verses
  std::size_t total_matches = 0;  // the spans matches_in_verse gives, over all the verses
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
