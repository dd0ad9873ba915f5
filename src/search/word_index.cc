/*
 * Reads the words data set as a WordIndex of typed pointers into its bytes, without copying.
 * counts_of reads the header, word_index_layout gives each table's offset, and views_of points
 * into the body. word_index takes the build's body as it is, while checked_word_index first
 * validates a body it is handed. The accessors slice tables with the start arrays, entry w running
 * to entry w+1.
 */
#include "search/word_index.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "corpus/data_set.h"
#include "search/word_index_format.h"
#include "search/words.h"

// The generated object of the data set: the embedded file, or a blank header
// in a build that is handed the file at run time.
extern "C" [[gnu::visibility("hidden")]] const unsigned char lumo_data_set_words[];

namespace lumo {

namespace {

// The views of a body whose counts fit it.
WordIndex views_of(std::span<const std::uint8_t> body, const WordIndexCounts& counts) {
  // No bounds are checked here; the result points into body, which must outlive it.
  const WordIndexLayout layout = word_index_layout(counts);
  const std::uint8_t* const base = body.data();
  const auto at = [base](std::size_t offset) { return static_cast<const void*>(base + offset); };
  WordIndex index;
  index.words = counts.words;
  index.spelling_start = static_cast<const std::uint32_t*>(at(layout.spelling_start));
  index.occurrence_start = static_cast<const std::uint32_t*>(at(layout.occurrence_start));
  index.form_start = static_cast<const std::uint32_t*>(at(layout.form_start));
  index.forms = static_cast<const WordId*>(at(layout.forms));
  index.occurrence_verse = static_cast<const VerseIndex*>(at(layout.occurrence_verse));
  index.occurrence_ordinal = static_cast<const std::uint8_t*>(at(layout.occurrence_ordinal));
  index.verse_words = static_cast<const std::uint8_t*>(at(layout.verse_words));
  index.spellings = static_cast<const char*>(at(layout.spellings));
  return index;
}

WordIndexCounts counts_of(std::span<const std::uint8_t> body) {
  WordIndexCounts counts;
  // Copied rather than cast, so the header may be read through a byte pointer at any alignment.
  std::memcpy(&counts, body.data(), sizeof counts);
  return counts;
}

[[noreturn]] void broken(const std::string& what) {
  throw std::invalid_argument("the word index is broken: " + what);
}

// Checks that starts[0..words] ascends from 0 to `total`.
void check_starts(const std::uint32_t* starts, std::size_t words, std::size_t total,
                  const char* what, bool allow_empty) {
  // Checking both ends keeps every slice inside its table, e.g. spellings must run from 0 to
  // spelling_bytes. Spellings and occurrences forbid empty slices; forms allow them, since a word
  // with no list has none.
  if (starts[0] != 0 || starts[words] != total) broken(std::string(what) + " do not add up");
  for (std::size_t w = 0; w < words; ++w)
    if (starts[w + 1] < starts[w] || (!allow_empty && starts[w + 1] == starts[w]))
      broken(std::string(what) + " of word " + std::to_string(w) + " are out of order");
}

}  // namespace

WordIndex word_index() {
  // The body's size is not compared with its layout here.
  const std::span<const std::uint8_t> body = data_set_bytes(DataSetId::Words, lumo_data_set_words);
  return views_of(body, counts_of(body));
}

WordIndex checked_word_index(std::span<const std::uint8_t> body) {
  if (body.size() < sizeof(WordIndexCounts)) broken("too short for its counts");
  const WordIndexCounts counts = counts_of(body);
  // Counts far beyond the corpus could overflow the layout's sums.
  if (counts.words > (1u << 24) || counts.occurrences > (1u << 24) ||
      counts.form_entries > (1u << 24) || counts.spelling_bytes > (1u << 24))
    broken("its counts are out of range");
  // The size must match exactly: with counts capped at 2^24 every offset fits, and a body with
  // extra or missing bytes is refused.
  if (word_index_layout(counts).size != body.size()) broken("its size does not fit its counts");
  const WordIndex index = views_of(body, counts);
  const std::size_t words = index.words;
  // The start arrays are checked first, because spelling, occurrences and forms_of slice through
  // them below.
  check_starts(index.spelling_start, words, counts.spelling_bytes, "spellings", false);
  check_starts(index.occurrence_start, words, counts.occurrences, "occurrences", false);
  check_starts(index.form_start, words, counts.form_entries, "forms", true);
  for (std::size_t w = 0; w < words; ++w) {
    const std::string_view word = spelling(index, static_cast<WordId>(w));
    for (const char c : word)
      if (c < 'a' || c > 'z') broken("a word holds more than lower-case letters");
    // Strictly ascending spellings also rule out duplicates, so find_word's binary search has one
    // match to find.
    if (w > 0 && !(spelling(index, static_cast<WordId>(w - 1)) < word))
      broken("the words are out of order");
    const WordOccurrences found = occurrences(index, static_cast<WordId>(w));
    for (std::size_t i = 0; i < found.verses.size(); ++i) {
      const VerseIndex verse = found.verses[i];
      // Ordinals are checked against the verse's word count, which is itself capped only after
      // this loop.
      if (verse >= VerseCount || found.ordinals[i] >= index.verse_words[verse])
        broken("an occurrence lies outside its verse");
      // Verses ascend and, within a verse, ordinals strictly ascend, so one place never appears
      // twice.
      if (i > 0 && (found.verses[i - 1] > verse ||
                    (found.verses[i - 1] == verse && found.ordinals[i - 1] >= found.ordinals[i])))
        broken("the occurrences of a word are out of order");
    }
    const std::span<const WordId> forms = forms_of(index, static_cast<WordId>(w));
    // Forms must name existing words in strictly ascending order.
    for (std::size_t i = 0; i < forms.size(); ++i)
      if (forms[i] >= words || (i > 0 && forms[i - 1] >= forms[i]))
        broken("a list of forms is out of order");
  }
  for (std::size_t verse = 0; verse < VerseCount; ++verse)
    if (index.verse_words[verse] > MaxVerseWords) broken("a verse has too many words");
  return index;
}

// Binary search over the sorted spellings; with no words the loop never runs. Matching is
// byte-exact, so the caller must lower-case first.
std::optional<WordId> find_word(const WordIndex& index, std::string_view word) {
  std::size_t low = 0, high = index.words;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::string_view candidate = spelling(index, static_cast<WordId>(middle));
    if (candidate < word) {
      low = middle + 1;
    } else if (word < candidate) {
      high = middle;
    } else {
      return static_cast<WordId>(middle);
    }
  }
  return std::nullopt;
}

// word must be below index.words; the closing entry at index words ends the last slice.
std::string_view spelling(const WordIndex& index, WordId word) {
  const std::uint32_t start = index.spelling_start[word];
  return {index.spellings + start, index.spelling_start[word + 1] - start};
}

WordOccurrences occurrences(const WordIndex& index, WordId word) {
  const std::uint32_t start = index.occurrence_start[word];
  const std::size_t size = index.occurrence_start[word + 1] - start;
  // lasts stays empty: each place of a word is the single word at its ordinal.
  return {{index.occurrence_verse + start, size}, {index.occurrence_ordinal + start, size}, {}};
}

std::span<const WordId> forms_of(const WordIndex& index, WordId word) {
  const std::uint32_t start = index.form_start[word];
  return {index.forms + start, index.form_start[word + 1] - start};
}

}  // namespace lumo
