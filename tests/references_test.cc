// The recognizer of references in prose: a table of the forms people write,
// the traps it must leave alone, and out-of-range numbers, each with the
// verses expected. Expected verses are given as book, chapter and verse and
// turned into positions by walking the corpus through verse_at().
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "lumo/lumo.h"

namespace lumo::testing {
namespace {

// Book, first chapter and verse, last chapter and verse; a last verse of 0 is
// the chapter's last, a first verse of 0 the chapter's first.
struct Span {
  // Books are numbered as Verse::book is (43 is John in the cases); with different chapters, the
  // span covers every chapter in between.
  unsigned book, first_chapter, first_verse, last_chapter, last_verse;
};

// One reference find_references must report, in input order; problem() leaves osis and display
// empty, though a partly valid list such as "Ps 23; 151" keeps spans under a problem status.
struct Expected {
  std::string text;  // the reference as it stands in the input
  std::vector<Span> spans;
  std::string osis;
  std::string display;
  ReferenceStatus status = ReferenceStatus::Found;
};

// An empty found list asserts that nothing in the input is recognized.
struct Case {
  std::string input;
  std::vector<Expected> found;
};

class VerseMap {
 public:
  // Walks the corpus once. index_ keys each position by book, chapter and verse, and last_verse_
  // keeps the highest verse number seen in each chapter, so the order of verses within a chapter
  // doesn't matter.
  VerseMap() {
    for (std::size_t i = 0; i < verse_count(); ++i) {
      const Verse verse = verse_at(i);
      index_[{verse.book, verse.chapter, verse.verse}] = static_cast<VerseIndex>(i);
      // operator[] inserts 0 the first time a chapter is seen, so the chapter's first verse always
      // replaces it.
      auto& last = last_verse_[{verse.book, verse.chapter}];
      if (verse.verse > last) last = verse.verse;
    }
  }
  // Turns a Span into positions. {19, 23, 0, 23, 0} gives the positions of Psalm 23:1 and Psalm
  // 23:6. at() throws std::out_of_range for a number the corpus lacks, so a mistyped expectation
  // fails the test rather than matching by accident.
  VerseRange range(const Span& span) const {
    const unsigned first_verse = span.first_verse == 0 ? 1 : span.first_verse;
    const unsigned last_verse =
        span.last_verse == 0 ? last_verse_.at({span.book, span.last_chapter}) : span.last_verse;
    return {index_.at({span.book, span.first_chapter, first_verse}),
            index_.at({span.book, span.last_chapter, last_verse})};
  }

 private:
  std::map<std::tuple<unsigned, unsigned, unsigned>, VerseIndex> index_;
  std::map<std::pair<unsigned, unsigned>, unsigned> last_verse_;
};

// A function-local static, built on first use and shared by every test in the file.
const VerseMap& verse_map() {
  static const VerseMap map;
  return map;
}

// A Found reference with a single span; status keeps its default.
Expected verse(std::string text, Span span, std::string osis, std::string display) {
  return {std::move(text), {span}, std::move(osis), std::move(display)};
}

// A reference that is recognized but doesn't resolve: no spans, empty osis and display, and the
// given status.
Expected problem(std::string text, ReferenceStatus status) {
  return {std::move(text), {}, "", "", status};
}

// Compares find_references element by element: the matched text taken by its byte offsets, the
// ranges converted through verse_map, osis, display, status, and whether a problem text is
// present. The SCOPED_TRACE calls attach the input and the expected text to any failure.
void check_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::vector<FoundReference> found = find_references(c.input);
    // An ASSERT returns from check_cases itself, so a count mismatch skips the remaining cases but
    // never reads c.found past its end.
    ASSERT_EQ(found.size(), c.found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Expected& want = c.found[i];
      SCOPED_TRACE(want.text);
      // The offsets are checked before substr, so a bad offset is reported as an assertion rather
      // than as a std::out_of_range thrown by substr.
      ASSERT_LE(found[i].start, found[i].end);
      ASSERT_LE(found[i].end, c.input.size());
      EXPECT_EQ(c.input.substr(found[i].start, found[i].end - found[i].start), want.text);
      std::vector<VerseRange> ranges;
      for (const Span& span : want.spans) ranges.push_back(verse_map().range(span));
      EXPECT_EQ(found[i].ranges, ranges);
      EXPECT_EQ(found[i].osis, want.osis);
      EXPECT_EQ(found[i].display, want.display);
      EXPECT_EQ(found[i].status, want.status);
      // A problem text is present exactly when the status is not Found.
      EXPECT_EQ(found[i].problem.empty(), want.status == ReferenceStatus::Found);
    }
  }
}

TEST(References, BookNameForms) {
  // In the expected values, a book with one chapter read with a single number takes it as a verse:
  // "Third John 4" gives {64, 1, 4, 1, 4}, osis "3John.1.4" and display "3 John 4". A chapter
  // alone, as in "Psalm 23", gives verse 0 at both ends and an osis without a verse.
  check_cases({
      {"John 3:16", {verse("John 3:16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
      {"jn 3:16", {verse("jn 3:16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
      {"1 John 3:16", {verse("1 John 3:16", {62, 3, 16, 3, 16}, "1John.3.16", "1 John 3:16")}},
      {"1Jn 4:8", {verse("1Jn 4:8", {62, 4, 8, 4, 8}, "1John.4.8", "1 John 4:8")}},
      {"1st John 4:8", {verse("1st John 4:8", {62, 4, 8, 4, 8}, "1John.4.8", "1 John 4:8")}},
      {"First Peter 5:7", {verse("First Peter 5:7", {60, 5, 7, 5, 7}, "1Pet.5.7", "1 Peter 5:7")}},
      {"II Kings 2:11", {verse("II Kings 2:11", {12, 2, 11, 2, 11}, "2Kgs.2.11", "2 Kings 2:11")}},
      {"Third John 4", {verse("Third John 4", {64, 1, 4, 1, 4}, "3John.1.4", "3 John 4")}},
      {"iii john 4", {verse("iii john 4", {64, 1, 4, 1, 4}, "3John.1.4", "3 John 4")}},
      {"Song of Solomon 2:1",
       {verse("Song of Solomon 2:1", {22, 2, 1, 2, 1}, "Song.2.1", "Song of Solomon 2:1")}},
      {"Song of Songs 2:1",
       {verse("Song of Songs 2:1", {22, 2, 1, 2, 1}, "Song.2.1", "Song of Solomon 2:1")}},
      {"Gen. 1:1", {verse("Gen. 1:1", {1, 1, 1, 1, 1}, "Gen.1.1", "Genesis 1:1")}},
      {"Exod 20:3", {verse("Exod 20:3", {2, 20, 3, 20, 3}, "Exod.20.3", "Exodus 20:3")}},
      {"Judg 6:12", {verse("Judg 6:12", {7, 6, 12, 6, 12}, "Judg.6.12", "Judges 6:12")}},
      {"1 Kgs 19:12", {verse("1 Kgs 19:12", {11, 19, 12, 19, 12}, "1Kgs.19.12", "1 Kings 19:12")}},
      {"Eccl 3:1", {verse("Eccl 3:1", {21, 3, 1, 3, 1}, "Eccl.3.1", "Ecclesiastes 3:1")}},
      {"Ezek 37:4", {verse("Ezek 37:4", {26, 37, 4, 37, 4}, "Ezek.37.4", "Ezekiel 37:4")}},
      {"Matt 5:3", {verse("Matt 5:3", {40, 5, 3, 5, 3}, "Matt.5.3", "Matthew 5:3")}},
      {"Phil 4:13", {verse("Phil 4:13", {50, 4, 13, 4, 13}, "Phil.4.13", "Philippians 4:13")}},
      {"Phlm 6", {verse("Phlm 6", {57, 1, 6, 1, 6}, "Phlm.1.6", "Philemon 6")}},
      {"Phm 6", {verse("Phm 6", {57, 1, 6, 1, 6}, "Phlm.1.6", "Philemon 6")}},
      {"Philem 6", {verse("Philem 6", {57, 1, 6, 1, 6}, "Phlm.1.6", "Philemon 6")}},
      {"Jas 1:5", {verse("Jas 1:5", {59, 1, 5, 1, 5}, "Jas.1.5", "James 1:5")}},
      {"Jon 2:1", {verse("Jon 2:1", {32, 2, 1, 2, 1}, "Jonah.2.1", "Jonah 2:1")}},
      {"Psalm 23", {verse("Psalm 23", {19, 23, 0, 23, 0}, "Ps.23", "Psalm 23")}},
      {"Psalms 23", {verse("Psalms 23", {19, 23, 0, 23, 0}, "Ps.23", "Psalm 23")}},
      {"REV 22:21", {verse("REV 22:21", {66, 22, 21, 22, 21}, "Rev.22.21", "Revelation 22:21")}},
      {"John.3.16", {verse("John.3.16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
      {"Gen1:1", {verse("Gen1:1", {1, 1, 1, 1, 1}, "Gen.1.1", "Genesis 1:1")}},
      // The Catholic editions' abbreviations, with their numbered siblings.
      {"Gn 5", {verse("Gn 5", {1, 5, 0, 5, 0}, "Gen.5", "Genesis 5")}},
      {"Nm 27:17-23",
       {verse("Nm 27:17-23", {4, 27, 17, 27, 23}, "Num.27.17-Num.27.23", "Numbers 27:17\u201323")}},
      {"Jgs 6:12", {verse("Jgs 6:12", {7, 6, 12, 6, 12}, "Judg.6.12", "Judges 6:12")}},
      {"2 Sm 7", {verse("2 Sm 7", {10, 7, 0, 7, 0}, "2Sam.7", "2 Samuel 7")}},
      {"Prv 3:5", {verse("Prv 3:5", {20, 3, 5, 3, 5}, "Prov.3.5", "Proverbs 3:5")}},
      {"Ez 37:4", {verse("Ez 37:4", {26, 37, 4, 37, 4}, "Ezek.37.4", "Ezekiel 37:4")}},
      {"Dn 6", {verse("Dn 6", {27, 6, 0, 6, 0}, "Dan.6", "Daniel 6")}},
      {"Zep 3:17", {verse("Zep 3:17", {36, 3, 17, 3, 17}, "Zeph.3.17", "Zephaniah 3:17")}},
      {"Lk 15:11", {verse("Lk 15:11", {42, 15, 11, 15, 11}, "Luke.15.11", "Luke 15:11")}},
      {"1 Thes 4:16",
       {verse("1 Thes 4:16", {52, 4, 16, 4, 16}, "1Thess.4.16", "1 Thessalonians 4:16")}},
      {"2 Tm 3:16", {verse("2 Tm 3:16", {55, 3, 16, 3, 16}, "2Tim.3.16", "2 Timothy 3:16")}},
      {"1 Pt 5:7", {verse("1 Pt 5:7", {60, 5, 7, 5, 7}, "1Pet.5.7", "1 Peter 5:7")}},
      {"Rv 21:4", {verse("Rv 21:4", {66, 21, 4, 21, 4}, "Rev.21.4", "Revelation 21:4")}},
      // The ones that are also words or symbols need chapter:verse.
      {"Jb 19:25", {verse("Jb 19:25", {18, 19, 25, 19, 25}, "Job.19.25", "Job 19:25")}},
      {"Sg 2:1", {verse("Sg 2:1", {22, 2, 1, 2, 1}, "Song.2.1", "Song of Solomon 2:1")}},
      {"Hb 2:4", {verse("Hb 2:4", {35, 2, 4, 2, 4}, "Hab.2.4", "Habakkuk 2:4")}},
      {"Ti 2:11", {verse("Ti 2:11", {56, 2, 11, 2, 11}, "Titus.2.11", "Titus 2:11")}},
      {"Jb 3", {}},
      {"Hb 12 g/dL", {}},
      {"Ti 3 alloy", {}},
  });
}

// A weak form with a chapter alone counts where the context settles it: a
// citing word right before it, or a reference that counts on its own in the
// same sentence, before or after it; never without its capital.
TEST(References, WeakFormsInContext) {
  // "Song 4:13" has chapter and verse and counts on its own; "Lam 3-5", a chapter range alone,
  // counts only with context.
  const Expected song = verse("Song 4:13", {22, 4, 13, 4, 13}, "Song.4.13", "Song of Solomon 4:13");
  // Verse 0 at both ends makes the span run from 3:1 to the last verse of chapter 5; both the osis
  // and the display name chapters only.
  const Expected lam = verse("Lam 3-5", {25, 3, 0, 5, 0}, "Lam.3-Lam.5", "Lamentations 3\u20135");
  const Expected ps = verse("Ps 23:1", {19, 23, 1, 23, 1}, "Ps.23.1", "Psalm 23:1");
  // Context settles a weak form from either side, across ";" or ",", and through a chain of weak
  // forms. "go to" and "at" are not citing words, while "Look at" and "Now turn to" are. A settled
  // weak form can still be a problem, as "Lam 9" is, and "am 7" in lower case is never read as
  // Amos.
  check_cases({
      {"Song 4:13; Lam 3-5", {song, lam}},
      {"Lam 3-5; Song 4:13", {lam, song}},
      {"Rev 18:22, also Hag 2",
       {verse("Rev 18:22", {66, 18, 22, 18, 22}, "Rev.18.22", "Revelation 18:22"),
        verse("Hag 2", {37, 2, 0, 2, 0}, "Hag.2", "Haggai 2")}},
      {"Third John 4; Ru 2",
       {verse("Third John 4", {64, 1, 4, 1, 4}, "3John.1.4", "3 John 4"),
        verse("Ru 2", {8, 2, 0, 2, 0}, "Ruth.2", "Ruth 2")}},
      {"Est 1, also Jon 3:4",
       {verse("Est 1", {17, 1, 0, 1, 0}, "Esth.1", "Esther 1"),
        verse("Jon 3:4", {32, 3, 4, 3, 4}, "Jonah.3.4", "Jonah 3:4")}},
      // Through other weak forms, to the reference that settles them.
      {"Lam 3-5, Ru. 2 and Ps 23:1",
       {lam, verse("Ru. 2", {8, 2, 0, 2, 0}, "Ruth.2", "Ruth 2"), ps}},
      {"see Lam 3-5", {lam}},
      {"See also Lam 3-5", {lam}},
      {"cf. Lam 3-5", {lam}},
      {"(cf Lam 3-5)", {lam}},
      {"We read Lam 3-5", {lam}},
      {"Compare Lam 3-5", {lam}},
      {"as in Lam 3-5", {lam}},
      {"Look at Lam 3-5", {lam}},
      {"Now turn to Lam 3-5", {lam}},
      {"Turn  to Lam 3-5", {lam}},
      {"go to Lam 3-5", {}},
      {"at Lam 3-5", {}},
      {"in Ob 3", {verse("Ob 3", {31, 1, 3, 1, 3}, "Obad.1.3", "Obadiah 3")}},
      {"Lam 9; Ps 23:1", {problem("Lam 9", ReferenceStatus::NoSuchChapter), ps}},
      // A sentence break ends the context; a line break does not, an empty
      // line does.
      {"Lam 3-5. Ps 23:1", {ps}},
      {"Ps 23:1. Lam 3-5", {ps}},
      {"Is 2 enough? Ps 23:1", {ps}},
      {"Ps 23:1!\nLam 3-5", {ps}},
      {"Ps 23:1\nLam 3-5", {ps, lam}},
      {"Ps 23:1\n \nLam 3-5", {ps}},
      // No context: weak forms alone, or only beside each other.
      {"Lam 3-5", {}},
      {"  Lam 3-5", {}},
      {"Lam 3-5 / Ru 2", {}},
      {"Ru 2, also see", {}},
      {"seen Lam 3-5", {}},
      {"resee Lam 3-5", {}},
      {"see, Lam 3-5", {}},
      {"read. Lam 3-5", {}},
      // The capital stays needed.
      {"see lam 3-5", {}},
      {"Ps 23:1; lam 3", {ps}},
      {"Ps 23:1; job 3", {ps}},
      {"I am 7 years old; see Jn 3:16",
       {verse("Jn 3:16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
  });
}

// Hyphen, en dash, spaced em dash and "to" all display as an en dash. "ff" runs to the chapter's
// end: "Rom 8:28 ff" gets last verse 0, which VerseMap turns into 39, while "Gen 1:1ff" starts at
// verse 1 and becomes all of "Gen.1". The matched text stops before a trailing period but takes in
// "(KJV)". Within a list, a number after a comma is another verse of the same chapter, and "8:28,
// 9:1" displays with "; ".
TEST(References, ChaptersVersesRangesAndLists) {
  check_cases({
      {"John 3:16\u201318",
       {verse("John 3:16\u201318", {43, 3, 16, 3, 18}, "John.3.16-John.3.18",
              "John 3:16\u201318")}},
      {"John 3:16 \u2014 18",
       {verse("John 3:16 \u2014 18", {43, 3, 16, 3, 18}, "John.3.16-John.3.18",
              "John 3:16\u201318")}},
      {"John 3:16 to 18",
       {verse("John 3:16 to 18", {43, 3, 16, 3, 18}, "John.3.16-John.3.18", "John 3:16\u201318")}},
      {"Gen 1-2", {verse("Gen 1-2", {1, 1, 0, 2, 0}, "Gen.1-Gen.2", "Genesis 1\u20132")}},
      {"Gen 1:31-2:3",
       {verse("Gen 1:31-2:3", {1, 1, 31, 2, 3}, "Gen.1.31-Gen.2.3", "Genesis 1:31\u20132:3")}},
      {"Gen 1:1ff", {verse("Gen 1:1ff", {1, 1, 1, 1, 0}, "Gen.1", "Genesis 1")}},
      {"Rom 8:28 ff.",
       {verse("Rom 8:28 ff", {45, 8, 28, 8, 0}, "Rom.8.28-Rom.8.39", "Romans 8:28\u201339")}},
      {"Ps 119:105a",
       {verse("Ps 119:105a", {19, 119, 105, 119, 105}, "Ps.119.105", "Psalm 119:105")}},
      // A part letter stands alone; glued to more letters, or to a chapter,
      // it makes the number part of a word.
      {"Ps 119:105b.",
       {verse("Ps 119:105b", {19, 119, 105, 119, 105}, "Ps.119.105", "Psalm 119:105")}},
      {"Ps 119:105a ff",
       {verse("Ps 119:105a ff", {19, 119, 105, 119, 0}, "Ps.119.105-Ps.119.176",
              "Psalm 119:105\u2013176")}},
      {"Ps 119:105and", {}},
      {"Ps 119:105aff", {}},
      {"Ps 119:105d", {}},
      {"Ps 23a", {}},
      {"Jude 3a", {verse("Jude 3a", {65, 1, 3, 1, 3}, "Jude.1.3", "Jude 3")}},
      {"John 3:16, 18and", {verse("John 3:16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
      {"Jude 3", {verse("Jude 3", {65, 1, 3, 1, 3}, "Jude.1.3", "Jude 3")}},
      {"Jude 1:3", {verse("Jude 1:3", {65, 1, 3, 1, 3}, "Jude.1.3", "Jude 3")}},
      {"Obad 1-4", {verse("Obad 1-4", {31, 1, 1, 1, 4}, "Obad.1.1-Obad.1.4", "Obadiah 1\u20134")}},
      {"3:16, 18", {}},
      {"John 3:16, 18",
       {{"John 3:16, 18",
         {{43, 3, 16, 3, 16}, {43, 3, 18, 3, 18}},
         "John.3.16,John.3.18",
         "John 3:16, 18"}}},
      {"Gen 1:1; 2:3",
       {{"Gen 1:1; 2:3",
         {{1, 1, 1, 1, 1}, {1, 2, 3, 2, 3}},
         "Gen.1.1,Gen.2.3",
         "Genesis 1:1; 2:3"}}},
      {"Rom 8:28, 9:1",
       {{"Rom 8:28, 9:1",
         {{45, 8, 28, 8, 28}, {45, 9, 1, 9, 1}},
         "Rom.8.28,Rom.9.1",
         "Romans 8:28; 9:1"}}},
      {"Gen 1:31; 2:1, 2, 3",
       {{"Gen 1:31; 2:1, 2, 3",
         {{1, 1, 31, 1, 31}, {1, 2, 1, 2, 1}, {1, 2, 2, 2, 2}, {1, 2, 3, 2, 3}},
         "Gen.1.31,Gen.2.1,Gen.2.2,Gen.2.3",
         "Genesis 1:31; 2:1, 2, 3"}}},
      {"Ps 23 and 24",
       {{"Ps 23 and 24", {{19, 23, 0, 23, 0}, {19, 24, 0, 24, 0}}, "Ps.23,Ps.24", "Psalm 23, 24"}}},
      {"Gen 1:1; Ex 2:3",
       {verse("Gen 1:1", {1, 1, 1, 1, 1}, "Gen.1.1", "Genesis 1:1"),
        verse("Ex 2:3", {2, 2, 3, 2, 3}, "Exod.2.3", "Exodus 2:3")}},
      {"Jn 3:16, 2 Kings 3:1",
       {verse("Jn 3:16", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16"),
        verse("2 Kings 3:1", {12, 3, 1, 3, 1}, "2Kgs.3.1", "2 Kings 3:1")}},
      {"John\u00a03:16 (KJV).",
       {verse("John\u00a03:16 (KJV)", {43, 3, 16, 3, 16}, "John.3.16", "John 3:16")}},
      {"1\u2009John 3:16",
       {verse("1\u2009John 3:16", {62, 3, 16, 3, 16}, "1John.3.16", "1 John 3:16")}},
      {"(see Matt 5:3-12; Luke 6:20)",
       {verse("Matt 5:3-12", {40, 5, 3, 5, 12}, "Matt.5.3-Matt.5.12", "Matthew 5:3\u201312"),
        verse("Luke 6:20", {42, 6, 20, 6, 20}, "Luke.6.20", "Luke 6:20")}},
      {"\u00abJn 1:1\u00bb", {verse("Jn 1:1", {43, 1, 1, 1, 1}, "John.1.1", "John 1:1")}},
  });
}

TEST(References, TrapsAndAmbiguousWords) {
  check_cases({
      {"Mark my words", {}},
      {"Job was perfect", {}},
      {"I am 7 years old", {}},
      {"Please mark 8 boxes", {}},
      {"is 2 enough?", {}},
      {"Is 2 enough?", {}},
      {"acts 2 of kindness", {}},
      {"job 3:1", {}},
      {"the numbers 1 to 10", {}},
      {"so 5 of them", {}},
      {"Ex 2 was awful", {}},
      {"ex 2:3", {}},
      {"Genesis", {}},
      {"Johnson 3:16", {}},
      {"xJohn 3:16", {}},
      {"John 3:16x", {}},
      {"\u00e9Jn 3:16", {}},
      {"John 3000", {}},
      {"Gen 1ff", {}},
      {"Mark 8", {verse("Mark 8", {41, 8, 0, 8, 0}, "Mark.8", "Mark 8")}},
      {"Acts 2", {verse("Acts 2", {44, 2, 0, 2, 0}, "Acts.2", "Acts 2")}},
      {"Job 38", {verse("Job 38", {18, 38, 0, 38, 0}, "Job.38", "Job 38")}},
      {"Song 4", {verse("Song 4", {22, 4, 0, 4, 0}, "Song.4", "Song of Solomon 4")}},
      {"song 4", {}},
      {"Is 53:5", {verse("Is 53:5", {23, 53, 5, 53, 5}, "Isa.53.5", "Isaiah 53:5")}},
      {"Am 5:24", {verse("Am 5:24", {30, 5, 24, 5, 24}, "Amos.5.24", "Amos 5:24")}},
      {"I am 7:3", {}},
      {"I Am 7:3", {verse("Am 7:3", {30, 7, 3, 7, 3}, "Amos.7.3", "Amos 7:3")}},
      {"Jud 5", {verse("Jud 5", {7, 5, 0, 5, 0}, "Judg.5", "Judges 5")}},
  });
}

// These references are recognized, but a number is outside the book. "Jude 26" is read as a verse
// of the one chapter, so it is NoSuchVerse. In "Ps 23; 151", the valid part keeps its span, osis
// and display, while the whole reference takes NoSuchChapter.
TEST(References, NumbersTheBookLacks) {
  check_cases({
      {"Ps 151", {problem("Ps 151", ReferenceStatus::NoSuchChapter)}},
      {"Gen 0", {problem("Gen 0", ReferenceStatus::NoSuchChapter)}},
      {"Jude 2:1", {problem("Jude 2:1", ReferenceStatus::NoSuchChapter)}},
      {"Jude 26", {problem("Jude 26", ReferenceStatus::NoSuchVerse)}},
      {"Ps 23:7", {problem("Ps 23:7", ReferenceStatus::NoSuchVerse)}},
      {"Gen 1:0", {problem("Gen 1:0", ReferenceStatus::NoSuchVerse)}},
      {"Gen 1:5-3", {problem("Gen 1:5-3", ReferenceStatus::BackwardRange)}},
      {"Ps 23; 151",
       {{"Ps 23; 151", {{19, 23, 0, 23, 0}}, "Ps.23", "Psalm 23", ReferenceStatus::NoSuchChapter}}},
  });
  // The chapter message names the book in the plural ("Psalms"), and the verse message uses the
  // singular with the chapter number.
  const std::vector<FoundReference> found = find_references("Ps 151");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].problem, "Psalms has 150 chapters");
  EXPECT_EQ(find_references("Ps 23:7")[0].problem, "Psalm 23 has 6 verses");
}

TEST(References, FormatsRanges) {
  const VerseMap& map = verse_map();
  struct Row {
    std::vector<Span> spans;
    std::string display, osis;
  };
  const Row rows[] = {
      {{{19, 1, 0, 2, 0}}, "Psalms 1\u20132", "Ps.1-Ps.2"},
      {{{43, 3, 16, 3, 18}, {43, 3, 20, 3, 20}, {43, 4, 1, 4, 2}},
       "John 3:16\u201318, 20; 4:1\u20132",
       "John.3.16-John.3.18,John.3.20,John.4.1-John.4.2"},
      {{{65, 1, 0, 1, 0}}, "Jude 1\u201325", "Jude.1.1-Jude.1.25"},
      {{{1, 50, 26, 50, 26}, {2, 1, 1, 1, 1}}, "Genesis 50:26; Exodus 1:1", "Gen.50.26,Exod.1.1"},
      {{}, "", ""},
  };
  for (const Row& row : rows) {
    std::vector<VerseRange> in;
    for (const Span& span : row.spans) in.push_back(map.range(span));
    EXPECT_EQ(format_reference(in), row.display);
    EXPECT_EQ(format_osis(in), row.osis);
  }
  // A range across books.
  const VerseRange across{map.range({1, 50, 26, 50, 26}).first, map.range({2, 1, 3, 1, 3}).last};
  // When the two ends fall in different books, the book name is printed on both sides of the en
  // dash.
  EXPECT_EQ(format_reference({&across, 1}), "Genesis 50:26\u2013Exodus 1:3");
  // A range whose first position is after its last throws std::invalid_argument; a position equal
  // to verse_count() is past the corpus and throws std::out_of_range.
  const VerseRange backward{5, 4};
  EXPECT_THROW(format_reference({&backward, 1}), std::invalid_argument);
  const VerseRange past{0, static_cast<VerseIndex>(verse_count())};
  EXPECT_THROW(format_reference({&past, 1}), std::out_of_range);
}

// Chapter and verse numbers of one, two and three digits, at the lowest and
// the highest of each width, in both written forms.
TEST(References, NumbersOfEveryWidth) {
  const VerseMap& map = verse_map();
  struct Row {
    Span span;
    std::string display, osis;
  };
  // A range covering a whole chapter collapses to the chapter form: Psalm 100:1 to 100:5 prints
  // "Psalm 100", so that chapter has five verses.
  const Row rows[] = {
      {{19, 1, 1, 1, 1}, "Psalm 1:1", "Ps.1.1"},
      {{19, 9, 9, 9, 9}, "Psalm 9:9", "Ps.9.9"},
      {{19, 10, 10, 10, 10}, "Psalm 10:10", "Ps.10.10"},
      {{19, 99, 9, 99, 9}, "Psalm 99:9", "Ps.99.9"},
      {{19, 119, 99, 119, 100}, "Psalm 119:99\u2013100", "Ps.119.99-Ps.119.100"},
      {{19, 119, 176, 119, 176}, "Psalm 119:176", "Ps.119.176"},
      {{19, 100, 1, 100, 5}, "Psalm 100", "Ps.100"},
      {{19, 150, 6, 150, 6}, "Psalm 150:6", "Ps.150.6"},
      {{19, 9, 0, 10, 0}, "Psalms 9\u201310", "Ps.9-Ps.10"},
      {{19, 99, 0, 100, 0}, "Psalms 99\u2013100", "Ps.99-Ps.100"},
      {{19, 1, 0, 150, 0}, "Psalms 1\u2013150", "Ps.1-Ps.150"},
      {{65, 1, 9, 1, 10}, "Jude 9\u201310", "Jude.1.9-Jude.1.10"},
  };
  for (const Row& row : rows) {
    const VerseRange range = map.range(row.span);
    EXPECT_EQ(format_reference({&range, 1}), row.display);
    EXPECT_EQ(format_osis({&range, 1}), row.osis);
  }
}

TEST(References, RefusesInvalidUtf8) {
  // Byte 0xFF never occurs in UTF-8, so the whole call throws even though a valid reference comes
  // before it.
  EXPECT_THROW(find_references("John 3:16 \xff"), std::invalid_argument);
}

}  // namespace
}  // namespace lumo::testing
