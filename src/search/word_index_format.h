// The layout of the word index, the body of the data set "words", which
// tools/gen_word_index.cc writes and word_index.cc reads in place. Words are
// numbered in byte order of their spelling; every count and table is
// little-endian, each table 4-byte aligned:
//   WordIndexCounts
//   uint32 spelling_start[words + 1]    word w is spellings[start[w], start[w+1])
//   uint32 occurrence_start[words + 1]  word w's occurrences, likewise
//   uint32 form_start[words + 1]        word w's forms, likewise (none: only itself)
//   uint32 forms[form_entries]          word numbers, each word's list ascending
//                                       and holding the word itself
//   uint16 occurrence_verse[occurrences]   per word ascending by verse, then
//   uint8  occurrence_ordinal[occurrences] by the word's ordinal in the verse
//   uint8  verse_words[VerseCount]      the words of each verse
//   char   spellings[spelling_bytes]    lower case, back to back
#pragma once

#include <cstddef>
#include <cstdint>

#include "lumo/types.h"

namespace lumo {

struct WordIndexCounts {
  std::uint32_t words = 0;
  std::uint32_t occurrences = 0;
  std::uint32_t form_entries = 0;
  std::uint32_t spelling_bytes = 0;
};

// Byte offsets of the tables from the start of the body, and its size.
struct WordIndexLayout {
  std::size_t spelling_start = 0;
  std::size_t occurrence_start = 0;
  std::size_t form_start = 0;
  std::size_t forms = 0;
  std::size_t occurrence_verse = 0;
  std::size_t occurrence_ordinal = 0;
  std::size_t verse_words = 0;
  std::size_t spellings = 0;
  std::size_t size = 0;
};

constexpr WordIndexLayout word_index_layout(const WordIndexCounts& counts) {
  const auto aligned = [](std::size_t at) { return (at + 3) & ~std::size_t{3}; };
  const std::size_t words = counts.words;
  WordIndexLayout layout;
  layout.spelling_start = sizeof(WordIndexCounts);
  layout.occurrence_start = layout.spelling_start + 4 * (words + 1);
  layout.form_start = layout.occurrence_start + 4 * (words + 1);
  layout.forms = layout.form_start + 4 * (words + 1);
  layout.occurrence_verse = layout.forms + 4 * std::size_t{counts.form_entries};
  layout.occurrence_ordinal =
      aligned(layout.occurrence_verse + 2 * std::size_t{counts.occurrences});
  layout.verse_words = layout.occurrence_ordinal + counts.occurrences;
  layout.spellings = layout.verse_words + VerseCount;
  layout.size = layout.spellings + counts.spelling_bytes;
  return layout;
}

}  // namespace lumo
