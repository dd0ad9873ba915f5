/*
 * Checks that each verse record's prefix parses to its reference, that the records read in order
 * match the versification tables of books, chapters and verse counts exactly, and that an index
 * past the table throws std::logic_error from both verse_record and verse_line.
 */
#include "corpus/verses.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "corpus/books.h"
#include "corpus/versification.h"
#include "record_layout.h"

namespace lumo {
namespace {

TEST(Verses, ParseRecordPrefixOfTheTable) {
  // Each pair is a record index and the book, chapter and verse its prefix must parse to; index 0
  // must be {1, 1, 1}.
  const std::pair<std::uint32_t, VerseRef> cases[] = {
      {0, {1, 1, 1}},       {31102, {66, 22, 21}}, {16074, {19, 119, 176}},
      {26136, {43, 3, 16}}, {23145, {40, 1, 1}},   {15868, {19, 117, 1}},
  };
  for (const auto& [index, ref] : cases) EXPECT_EQ(parse_record_prefix(verse_record(index)), ref);
}

TEST(Verses, TableWalkReproducesTheVersification) {
  // Walking the records in order must give every chapter's verse count and
  // the canonical order of books, chapters and verses.
  const std::vector<VerseRef>& refs = record_refs();
  ASSERT_EQ(refs.size(), VerseCount);
  std::uint32_t index = 0;
  std::uint32_t flat_chapter = 0;
  for (BookIndex book = 1; book <= BookCount; ++book) {
    // flat_chapter counts chapters across all books, because ChapterVerseCounts is one flat list
    // rather than one per book.
    for (unsigned chapter = 1; chapter <= BookChapterCounts[book]; ++chapter, ++flat_chapter) {
      unsigned verses = 0;
      // Consumes records while they belong to this book and chapter; the break leaves index on the
      // next chapter's first record.
      while (index < VerseCount) {
        const VerseRef& ref = refs[index];
        if (ref.book != book || ref.chapter != chapter) break;
        // Verse numbers must run 1, 2, 3 with no gap or repeat.
        ASSERT_EQ(ref.verse, verses + 1) << verse_record(index);
        ++verses;
        ++index;
      }
      ASSERT_EQ(verses, ChapterVerseCounts[flat_chapter])
          << RecordCodeTable[book] << " " << chapter;
    }
  }
  // After the last chapter no record may be left over, and the chapter total must match.
  EXPECT_EQ(index, VerseCount);
  EXPECT_EQ(flat_chapter, ChapterCount);
  EXPECT_TRUE(verse_record(23145).starts_with("Mat 001:001|"));
  EXPECT_TRUE(verse_record(23144).starts_with("Mal 004:006|"));
}

TEST(Verses, IndexPastTheTableIsAnInternalError) {
  EXPECT_THROW(verse_record(VerseCount), std::logic_error);
  EXPECT_THROW(verse_line(VerseCount), std::logic_error);
}

}  // namespace
}  // namespace lumo
