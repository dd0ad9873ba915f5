#include "cli/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "expected_verses.h"

namespace lumo {
namespace {

using testing::printed_verses;

TEST(Run, EmptyRangePrintsNothing) {
  EXPECT_EQ(printed_verses(5, 4), "");
}

TEST(Run, SingleVerses) {
  EXPECT_EQ(printed_verses(0, 0),
            "Gen 1:1 In the beginning God created the heaven and the earth.\n");
  EXPECT_EQ(printed_verses(31102, 31102),
            "Rev 22:21 The grace of our Lord Jesus Christ be with you all. Amen.\n");
  EXPECT_EQ(printed_verses(26136, 26136),
            "Jhn 3:16 For God so loved the world, that he gave his only begotten Son, that "
            "whosoever believeth in him should not perish, but have everlasting life.\n");
  EXPECT_TRUE(printed_verses(16074, 16074).starts_with("Psa 119:176 I have gone astray"));
  EXPECT_TRUE(printed_verses(22531, 22531).starts_with("Oba 1:21 "));
}

TEST(Run, RangeCrossesBooksWithNothingBetween) {
  const std::string text = printed_verses(1532, 1533);
  EXPECT_TRUE(text.starts_with("Gen 50:26 "));
  const auto second = text.find('\n') + 1;
  EXPECT_TRUE(text.substr(second).starts_with("Exo 1:1 "));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(Run, WholeTableMatchesTheCorpusFile) {
  // Every line is the record with its prefix rewritten: no zero padding, no '|'.
  EXPECT_EQ(printed_verses(0, VerseCount - 1), testing::corpus_file_as_verse_lines());
}

TEST(Run, IndexPastTheTableIsRefused) {
  // The program turns this into its fatal exit: only a broken caller gets here.
  EXPECT_THROW(printed_verses(0, VerseCount), std::out_of_range);
}

}  // namespace
}  // namespace lumo
