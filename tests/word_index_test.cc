// The word index (search/word_index.h) and its builder: what the build
// embeds is whole, finds words where they stand, and a damaged index is
// refused.
#include "search/word_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "corpus/corpus_data.h"
#include "corpus/data_set.h"
#include "lumo/lumo.h"
#include "search/word_index_builder.h"
#include "search/word_index_format.h"

// The symbol of the embedded words data set, whose body data_set_bytes extracts.
extern "C" [[gnu::visibility("hidden")]] const unsigned char lumo_data_set_words[];

namespace lumo {
namespace {

std::span<const std::uint8_t> embedded_body() {
  return data_set_bytes(DataSetId::Words, lumo_data_set_words);
}

TEST(WordIndex, TheEmbeddedIndexIsWhole) {
  const std::span<const std::uint8_t> body = embedded_body();
  EXPECT_NO_THROW(checked_word_index(body));
}

TEST(WordIndex, FindsWordsWhereTheyStand) {
  const WordIndex index = word_index();
  // The ordinal counts from 0 within the verse: in "In the beginning", "In" is 0, "the" is 1 and
  // "beginning" is 2.
  const struct {
    std::string_view word;
    std::string_view reference;
    std::uint8_t ordinal;
  } cases[] = {
      {"beginning", "Gen 1:1", 2},  // In the beginning
      {"loved", "John 3:16", 3},    // For God so loved
      {"s", "Gen 28:22", 13},       // shall be God's house: "God", "s"
      {"amen", "Rev 22:21", 11},    // the last word of the Bible
  };
  for (const auto& c : cases) {
    const std::optional<WordId> id = find_word(index, c.word);
    ASSERT_TRUE(id) << c.word;
    EXPECT_EQ(spelling(index, *id), c.word);
    // The verse index of the first verse in the reference's first range.
    const VerseIndex verse = find_references(c.reference).at(0).ranges.at(0).first;
    const WordOccurrences found = occurrences(index, *id);
    bool there = false;
    // verses and ordinals are parallel arrays, so a match needs the same position i in both.
    for (std::size_t i = 0; i < found.verses.size(); ++i)
      there |= found.verses[i] == verse && found.ordinals[i] == c.ordinal;
    EXPECT_TRUE(there) << c.word << " in " << c.reference;
  }
  EXPECT_FALSE(find_word(index, "Love"));  // spellings are lower case
  EXPECT_FALSE(find_word(index, "qqq"));
  EXPECT_FALSE(find_word(index, ""));
}

TEST(WordIndex, RefusesADamagedIndex) {
  const std::span<const std::uint8_t> body = embedded_body();
  WordIndexCounts counts;
  // memcpy reads the counts at offset 0 without relying on the span's alignment.
  std::memcpy(&counts, body.data(), sizeof counts);
  // The byte offsets of the index's sections, derived from the counts; the cases below overwrite
  // the first entry of a section.
  const WordIndexLayout layout = word_index_layout(counts);
  // Copies the body and overwrites sizeof value bytes at offset at, so the type of value sets the
  // width written: a VerseIndex for a verse, one byte for an ordinal, a char for a spelling.
  const auto damaged = [&](std::size_t at, auto value) {
    std::string copy(reinterpret_cast<const char*>(body.data()), body.size());
    std::memcpy(copy.data() + at, &value, sizeof value);
    return copy;
  };
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"more words than it holds", damaged(0, counts.words + 1)},
      {"a verse past the last", damaged(layout.occurrence_verse, VerseIndex{VerseCount})},
      {"occurrences out of order", damaged(layout.occurrence_verse, VerseIndex{30000})},
      {"an ordinal past its verse's words", damaged(layout.occurrence_ordinal, std::uint8_t{200})},
      {"a form that is no word", damaged(layout.forms, counts.words)},
      {"words out of order", damaged(layout.spellings, 'z')},
      {"a capital letter", damaged(layout.spellings, 'A')},
  };
  for (const auto& c : cases) {
    // Aligned as the data sets keep their bodies.
    std::vector<std::uint32_t> aligned((c.body.size() + 3) / 4);
    std::memcpy(aligned.data(), c.body.data(), c.body.size());
    EXPECT_THROW(
        checked_word_index({reinterpret_cast<const std::uint8_t*>(aligned.data()), c.body.size()}),
        std::invalid_argument)
        << c.what;
  }
}

TEST(WordIndex, TheBuilderRefusesFormsOfNoWord) {
  // Every verse line, from index 0 through the last.
  const std::string_view lines = verse_lines(0, VerseCount - 1);
  // A forms line naming words is refused when, as the test name says, its forms are of no word.
  EXPECT_THROW(build_word_index(lines, "go went wend\n"), std::invalid_argument);
  // Even with no forms, half the text's bytes are refused.
  EXPECT_THROW(build_word_index(lines.substr(0, lines.size() / 2), ""), std::invalid_argument);
}

}  // namespace
}  // namespace lumo
