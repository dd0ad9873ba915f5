// Reads the word index (the data set "words") in place: the words of the
// corpus, the verses that hold each and its ordinal there, and each word's
// forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

using WordId = std::uint32_t;

// Where one word (or one Strong's number) stands: ascending by verse, then by
// the ordinal of the word in its verse. With `lasts`, each place runs on to
// the word lasts[i] ("the world" under one Strong's number).
struct WordOccurrences {
  std::span<const VerseIndex> verses;
  std::span<const std::uint8_t> ordinals;
  std::span<const std::uint8_t> lasts;
};

struct WordIndex {
  std::size_t words = 0;
  const std::uint32_t* spelling_start = nullptr;
  const std::uint32_t* occurrence_start = nullptr;
  const std::uint32_t* form_start = nullptr;
  const WordId* forms = nullptr;
  const VerseIndex* occurrence_verse = nullptr;
  const std::uint8_t* occurrence_ordinal = nullptr;
  const std::uint8_t* verse_words = nullptr;
  const char* spellings = nullptr;
};

// The index of this build, or the one attached. Throws MissingDataSet when
// neither is there.
WordIndex word_index();

// Reads a body in the layout of word_index_format.h, checking that every
// table lies inside it and holds what the layout promises (sorted words,
// verses and ordinals in range, forms that are words), so that nothing read
// through the index can leave it. Throws std::invalid_argument otherwise.
WordIndex checked_word_index(std::span<const std::uint8_t> body);

// The word spelt `word` (lower case), if the corpus has it.
std::optional<WordId> find_word(const WordIndex& index, std::string_view word);

std::string_view spelling(const WordIndex& index, WordId word);

WordOccurrences occurrences(const WordIndex& index, WordId word);

// The words that are forms of the same word as `word`, `word` among them, in
// ascending order; empty for a word that has no forms but itself.
std::span<const WordId> forms_of(const WordIndex& index, WordId word);

}  // namespace lumo
