/*
 * Checks the mapping between book indexes and record codes, and parse_record_prefix on records
 * from the table and on hand-made prefixes. A full walk of the records is compared with the tables
 * of chapter and verse counts. Indexes past the table must throw, and the book name table is
 * checked for shape and for a few known entries.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "corpus/books.h"
#include "corpus/verses.h"
#include "corpus/versification.h"
#include "lookup/book_names.h"
#include "record_layout.h"

namespace lumo {
namespace {

TEST(Records, BookIndexOfCode) {
  // The lookup is exact and case-sensitive, so lower and upper case forms, a four-letter form, a
  // two-letter form and the empty string all give 0. "Jud" is book 65, while book 7 has "Jdg".
  const std::pair<const char*, BookIndex> cases[] = {
      {"Gen", 1}, {"Jdg", 7},  {"Jud", 65}, {"Rev", 66}, {"gen", 0},
      {"GEN", 0}, {"Judg", 0}, {"Ex", 0},   {"TBD", 0},  {"", 0},
  };
  for (const auto& [code, book] : cases) EXPECT_EQ(book_index_of_code(code), book) << code;
}

TEST(Records, RecordCodeOf) {
  // Book 0 has a code as well; the round trip below covers books 1 to BookCount only.
  EXPECT_EQ(record_code_of(0), "TBD");
  EXPECT_EQ(record_code_of(7), "Jdg");
  EXPECT_EQ(record_code_of(43), "Jhn");
  for (unsigned book = 1; book <= BookCount; ++book)
    EXPECT_EQ(book_index_of_code(record_code_of(book)), book);
}

TEST(Records, RecordCodeAbove66IsAnInternalError) {
  EXPECT_THROW(record_code_of(67), std::logic_error);
}

TEST(Records, ParseRecordPrefixOfTheTable) {
  // Each pair is a flat record index and the book, chapter and verse it must carry; index 0 is the
  // first record and 31102 a record of book 66, chapter 22, verse 21.
  const std::pair<std::uint32_t, VerseRef> cases[] = {
      {0, {1, 1, 1}},       {31102, {66, 22, 21}}, {16074, {19, 119, 176}},
      {26136, {43, 3, 16}}, {23145, {40, 1, 1}},   {15868, {19, 117, 1}},
  };
  for (const auto& [index, ref] : cases) EXPECT_EQ(parse_record_prefix(verse_record(index)), ref);
}

TEST(Records, ParseRecordPrefixFields) {
  // These cases show the accepted '+' sign, both ends of the field's range (255 and 0), and an
  // unknown code giving book 0 rather than an error.
  const std::pair<const char*, VerseRef> cases[] = {
      {"Psa 150:006|x", {19, 150, 6}}, {"Gen +12:001|x", {1, 12, 1}},
      {"Gen 255:000|x", {1, 255, 0}},  {"XYZ 001:001|x", {0, 1, 1}},
      {"Gen 001:002", {1, 1, 2}},  // exactly the 11 bytes of the prefix
  };
  for (const auto& [record, ref] : cases) EXPECT_EQ(parse_record_prefix(record), ref) << record;
}

TEST(Records, MalformedPrefixIsAnInternalError) {
  // Each record fails one check. "Gen 001:00" is 10 bytes long. In the last record, bytes 2 and 3
  // hold a two-byte character, so byte 3 is a continuation byte.
  const char* cases[] = {
      "Gen 256:001|x",             // above 255
      "Gen -01:001|x",             // minus sign
      "Gen 0 1:001|x",             // space inside the number
      "Gen 001:0a1|x",             // letter
      "Gen 001:00",                // too short
      "Gen 001:001\x80x",          // byte 11 is a continuation byte
      "Ge\xc3\xa9\x30\x31:001|x",  // byte 3 cuts a character
  };
  for (const char* record : cases)
    EXPECT_THROW(parse_record_prefix(record), std::logic_error) << record;
}

TEST(Records, TableWalkReproducesTheVersification) {
  // Walking the records in order must give every chapter's verse count and
  // the canonical order of books, chapters and verses.
  std::uint32_t index = 0;
  // Counts chapters across all books, in canonical order, as the index into ChapterVerseCounts.
  std::uint32_t flat_chapter = 0;
  for (BookIndex book = 1; book <= BookCount; ++book) {
    for (unsigned chapter = 1; chapter <= BookChapterCounts[book]; ++chapter, ++flat_chapter) {
      unsigned verses = 0;
      // Consumes records while they stay in this book and chapter, with verse numbers running 1,
      // 2, 3 and so on without a gap. The break leaves index at the next chapter's first record.
      while (index < VerseCount) {
        const VerseRef ref = parse_record_prefix(verse_record(index));
        if (ref.book != book || ref.chapter != chapter) break;
        ASSERT_EQ(ref.verse, verses + 1) << verse_record(index);
        ++verses;
        ++index;
      }
      // Fails when a chapter has too few records, including none at all when the records are out
      // of order.
      ASSERT_EQ(verses, ChapterVerseCounts[flat_chapter])
          << RecordCodeTable[book] << " " << chapter;
    }
  }
  // All records are consumed, with none left over, and the chapter total matches.
  EXPECT_EQ(index, VerseCount);
  EXPECT_EQ(flat_chapter, ChapterCount);
  // Indexes 23144 and 23145 sit on either side of the boundary between Malachi and Matthew.
  EXPECT_TRUE(verse_record(23145).starts_with("Mat 001:001|"));
  EXPECT_TRUE(verse_record(23144).starts_with("Mal 004:006|"));
}

TEST(Records, IndexPastTheTableIsAnInternalError) {
  // Both the record builder and the printed-line accessor reject the first index past the table.
  EXPECT_THROW(verse_record(VerseCount), std::logic_error);
  EXPECT_THROW(verse_line(VerseCount), std::logic_error);
}

TEST(BookNames, TableShape) {
  std::size_t total = 0;
  // Book 0 is included in every shape check.
  for (BookIndex book = 0; book <= BookCount; ++book) {
    const std::string_view name = BookTable[book].name;
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(BookNameTable[book].abbreviation.empty());
    EXPECT_GE(aliases_of(book).size(), 1u) << name;
    for (const std::string_view alias : aliases_of(book)) {
      EXPECT_FALSE(alias.empty()) << name;
      EXPECT_EQ(alias.find(' '), std::string_view::npos) << name;
    }
    // Each book contributes its name, its abbreviation and its aliases, so the sum fixes the
    // table's total number of entries.
    total += 2 + aliases_of(book).size();
  }
  EXPECT_EQ(total, 346u);
  EXPECT_EQ(BookTable[0].name, "Undefined");
  EXPECT_EQ(BookNameTable[0].abbreviation, "ABCDEFG");
  EXPECT_EQ(aliases_of(0)[0], "deadbeef");
  EXPECT_EQ(BookTable[7].name, "Judges");
  EXPECT_EQ(BookNameTable[7].abbreviation, "Judg");
  // Book 7 and book 65 share the aliases "jud" and "ju", at different positions in their lists.
  EXPECT_EQ(aliases_of(7)[1], "jud");
  EXPECT_EQ(aliases_of(7)[2], "ju");
  EXPECT_EQ(aliases_of(65)[0], "jud");
  EXPECT_EQ(aliases_of(65)[1], "ju");
  EXPECT_EQ(aliases_of(22).size(), 7u);
  EXPECT_EQ(aliases_of(22)[6], "canticles");
  EXPECT_EQ(aliases_of(66).back(), "rv");
}

}  // namespace
}  // namespace lumo
