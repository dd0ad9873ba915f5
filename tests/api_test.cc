/*
 * Tests the public library of lumo/lumo.h against the corpus file and against the command-line
 * program run through run_app. Covered are verse_at, find_verse, books and book_at, search_verses,
 * lookup and walk_lookup, printed_lines, the outcome names, and the refusal of text that is not
 * UTF-8. Several tests rebuild lumo_app's output from the library's results, through verse_line
 * and printed_groups, and compare it byte for byte. A change to either the printing or the library
 * then shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumo/lumo.h"
#include "run_app.h"

namespace lumo::testing {
namespace {

// The verse line lumo_app prints for a verse, built from the library's fields.
std::string verse_line(VerseIndex index) {
  // The search output uses the book's three-letter code, not its name, with one space on each side
  // of chapter:verse.
  const Verse verse = verse_at(index);
  return std::string(verse.book_code) + " " + std::to_string(verse.chapter) + ":" +
         std::to_string(verse.verse) + " " + std::string(verse.text) + "\n";
}

TEST(Api, VerseAtReadsTheRecord) {
  struct Case {
    VerseIndex index;
    std::string_view code;
    unsigned book, chapter, verse;
    std::string_view text;
  };
  // Indexes are zero-based over the whole corpus. 26136 is John 3:16 and 31102 is Revelation
  // 22:21, the last verse.
  const Case cases[] = {
      {0, "Gen", 1, 1, 1, "In the beginning God created the heaven and the earth."},
      {16074, "Psa", 19, 119, 176,
       "I have gone astray like a lost sheep; seek thy servant; for I do not forget thy "
       "commandments."},
      {26136, "Jhn", 43, 3, 16,
       "For God so loved the world, that he gave his only begotten Son, that whosoever "
       "believeth in him should not perish, but have everlasting life."},
      {31102, "Rev", 66, 22, 21, "The grace of our Lord Jesus Christ be with you all. Amen."},
  };
  for (const Case& c : cases) {
    const Verse verse = verse_at(c.index);
    EXPECT_EQ(verse.book_code, c.code) << c.index;
    EXPECT_EQ(verse.book, c.book) << c.index;
    EXPECT_EQ(verse.chapter, c.chapter) << c.index;
    EXPECT_EQ(verse.verse, c.verse) << c.index;
    EXPECT_EQ(verse.text, c.text) << c.index;
  }
}

TEST(Api, VerseAtMatchesEveryRecordOfTheCorpusFile) {
  // Each record holds its fields at fixed columns: the code at 0 to 2, the chapter at 4 to 6, the
  // verse at 8 to 10, and the text from 12. Every record, the last one too, is expected to end in
  // a newline, because end comes from find.
  const std::string corpus = read_file(LUMO_SOURCE_DIR "/src/corpus/data/verses.txt");
  std::size_t pos = 0;
  std::size_t index = 0;
  for (; pos < corpus.size(); ++index) {
    const std::size_t end = corpus.find('\n', pos);
    const std::string_view record(corpus.data() + pos, end - pos);
    pos = end + 1;
    // The assertion stops the test before verse_at could throw if the file held more records than
    // the library.
    ASSERT_LT(index, verse_count());
    const Verse verse = verse_at(index);
    ASSERT_EQ(verse.book_code, record.substr(0, 3)) << record;
    ASSERT_EQ(verse.chapter, std::stoul(std::string(record.substr(4, 3)))) << record;
    ASSERT_EQ(verse.verse, std::stoul(std::string(record.substr(8, 3)))) << record;
    ASSERT_EQ(verse.text, record.substr(12)) << record;
  }
  // Checking after the loop also catches a file with fewer records than the library.
  EXPECT_EQ(index, verse_count());
}

TEST(Api, VerseIndexesAtAndPastTheEnd) {
  // There are 31103 verses, so the valid indexes are 0 through 31102.
  EXPECT_EQ(verse_count(), 31103u);
  EXPECT_EQ(verse_at(0).book_code, "Gen");
  EXPECT_EQ(verse_at(31102).book_code, "Rev");
  // Values that a 16-bit index would have wrapped onto real verses.
  for (const std::size_t index : {std::size_t{31103}, std::size_t{65535}, std::size_t{65536},
                                  std::size_t{65541}, std::size_t{1} << 32, SIZE_MAX})
    EXPECT_THROW(verse_at(index), std::out_of_range) << index;
}

TEST(Api, SearchFindsARarePhrase) {
  // The braces make a phrase one term. Terms come back lower-cased and without their braces.
  const SearchResult result = search_verses("{hairs of your head} NUMBERED");
  EXPECT_EQ(result.terms, (std::vector<std::string>{"hairs of your head", "numbered"}));
  // Matthew 10:30 and Luke 12:7.
  EXPECT_EQ(result.hits, (std::vector<VerseIndex>{23447, 25466}));
}

TEST(Api, SearchHitsAreTheVersesTheProgramPrints) {
  // "qqqq" matches no verse but still counts as a term, so the program prints its header and a
  // count of 0.
  for (const char* search :
       {"{hairs of your head} numbered", "god world loved", "{god so loved}", "sparrows", "qqqq"}) {
    const SearchResult result = search_verses(search);
    ASSERT_FALSE(result.terms.empty()) << search;
    // The program's report is rebuilt: a header quoting the search as typed, one verse_line per
    // hit, then the number of hits.
    std::string expected = std::string("\n\nSEARCH RESULTS for \"") + search + "\":\n\n";
    for (const VerseIndex hit : result.hits) expected += verse_line(hit);
    expected += "\nNumber of search hits: " + std::to_string(result.hits.size()) + "\n\n";
    EXPECT_EQ(run_app({"-s", search}).out, expected) << search;
  }
}

TEST(Api, SearchWithoutTermsHasNoHits) {
  // Spaces and punctuation alone give no term and no hit. These searches are checked only against
  // the library, not the program.
  for (const char* search : {"", "  ", ",;:", "- + -"}) {
    const SearchResult result = search_verses(search);
    EXPECT_TRUE(result.terms.empty()) << search;
    EXPECT_TRUE(result.hits.empty()) << search;
  }
}

TEST(Api, LookupGivesOneGroupPerReference) {
  // A single verse is a VerseRange whose first and last are the same index.
  const auto jn = lookup("Jn 3:16");
  ASSERT_EQ(jn.size(), 1u);
  EXPECT_EQ(jn[0].reference, "jn 3:16");
  EXPECT_EQ(jn[0].passages, (std::vector<VerseRange>{{26136, 26136}}));
  EXPECT_TRUE(jn[0].problems.empty());

  // Semicolons split the text into three references. In the second, the comma gives a second
  // range, 3:20, which is index 26140.
  const auto mixed = lookup("xyz 3; John 3:16-18,20;  john 3:16 17");
  ASSERT_EQ(mixed.size(), 3u);
  // The unknown chunk makes a group with a problem and no passage. The references after it still
  // resolve.
  EXPECT_TRUE(mixed[0].passages.empty());
  ASSERT_EQ(mixed[0].problems.size(), 1u);
  EXPECT_EQ(mixed[0].problems[0].kind, LookupProblemKind::UnknownChunk);
  EXPECT_EQ(mixed[0].problems[0].message, "chunk is not a book or a number: xyz");
  EXPECT_EQ(mixed[1].passages, (std::vector<VerseRange>{{26136, 26138}, {26140, 26140}}));
  EXPECT_TRUE(mixed[1].problems.empty());
  // The reference as the lookup split it off, lower-cased and with its
  // spaces tidied; the message quotes it so.
  EXPECT_EQ(mixed[2].reference, "john 3:16 17");
  ASSERT_EQ(mixed[2].problems.size(), 1u);
  EXPECT_EQ(mixed[2].problems[0].kind, LookupProblemKind::IncorrectReference);
  EXPECT_EQ(mixed[2].problems[0].message,
            "Incorrect reference found in lookup passage: 'john 3:16 17'");

  // A passage printed before the problem stays, and comes first.
  const auto partial = lookup("jn 3:16,x");
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].passages, (std::vector<VerseRange>{{26136, 26136}}));
  // The problem comes from the ",x" part that follows the verse already found.
  ASSERT_EQ(partial[0].problems.size(), 1u);
}

TEST(Api, LookupLeavesOutRangesThatPrintNothing) {
  // A reversed range and a chapter the book lacks print no verse, but the
  // reference is still a group, as lumo_app still prints its empty line.
  for (const char* text : {"John 3:18-14", "Jn 99", ""}) {
    // An empty text still gives one group, so the program still prints one empty line for it.
    const auto groups = lookup(text);
    ASSERT_EQ(groups.size(), 1u) << text;
    EXPECT_TRUE(groups[0].passages.empty()) << text;
    EXPECT_TRUE(groups[0].problems.empty()) << text;
  }
}

// lumo_app's lookup output rebuilt from the groups: an empty line per group,
// its passages' printed lines, then its problems.
std::string printed_groups(const std::vector<LookupGroup>& groups) {
  std::string printed;
  for (const LookupGroup& group : groups) {
    printed += "\n";
    for (const VerseRange& passage : group.passages) printed += printed_lines(passage);
    for (const LookupProblem& problem : group.problems) printed += problem.message + "\n";
  }
  return printed;
}

TEST(Api, LookupGroupsAreWhatTheProgramPrints) {
  // The inputs mix chapters, ranges, lists, unknown books, references made only of separators, and
  // partial failures. Each is compared with lumo_app's -l output.
  for (const char* text :
       {"Ge 2:3-5; Ex 4:11; Lev 1", "1Sa 2:3-5,7,10; 3; 4:2-4,6", "Dan 8:14; 9:21-25; Rev 11:3-5",
        "jude-rev 1:2", "xyz; jn 3:16 17", ";;", "jn 3:16,x; ps 151; gen 1:1-3,5"}) {
    const std::string expected =
        std::string("\n\nLOOKUP RESULTS for \"") + text + "\":\n" + printed_groups(lookup(text));
    EXPECT_EQ(run_app({"-l", text}).out, expected) << text;
  }
}

TEST(Api, WalkHandsOnTheSameGroupsOneAtATime) {
  const std::string text = "Ge 2:3-5; xyz; Ex 4:11; jn 3:16 17; Lev 1";
  std::vector<LookupGroup> walked;
  // walk_lookup calls back once per group, in order. The test copies each group because nothing
  // shows the passed reference living past the call.
  walk_lookup(text, [&walked](const LookupGroup& group) { walked.push_back(group); });
  const std::vector<LookupGroup> collected = lookup(text);
  ASSERT_EQ(walked.size(), collected.size());
  for (std::size_t i = 0; i < walked.size(); ++i) {
    EXPECT_EQ(walked[i].reference, collected[i].reference);
    EXPECT_EQ(walked[i].passages, collected[i].passages);
    // Problems are compared by count only.
    EXPECT_EQ(walked[i].problems.size(), collected[i].problems.size());
  }
  // A reference's group is complete before the next begins.
  EXPECT_EQ(walked[2].reference, "ex 4:11");
  EXPECT_EQ(walked[2].passages, (std::vector<VerseRange>{{1612, 1612}}));
}

TEST(Api, VerseAtGivesEveryField) {
  const Verse verse = verse_at(26136);
  EXPECT_EQ(verse.index, 26136);
  EXPECT_EQ(verse.book, 43);
  EXPECT_EQ(verse.book_code, "Jhn");
  EXPECT_EQ(verse.osis, "John");
  EXPECT_EQ(verse.book_name, "John");
  // line is the printed form: code, chapter:verse, text and a closing newline.
  EXPECT_EQ(verse.line.substr(0, 12), "Jhn 3:16 For");
  EXPECT_EQ(verse.line.back(), '\n');
  // Book 22 is Song of Solomon. Its code "Son", its OSIS name "Song" and its full name all differ.
  const Verse song = verse_at(*find_verse(22, 2, 1));
  EXPECT_EQ(song.book_code, "Son");
  EXPECT_EQ(song.osis, "Song");
  EXPECT_EQ(song.book_name, "Song of Solomon");
}

TEST(Api, FindVerseIsExact) {
  EXPECT_EQ(find_verse(1, 1, 1), VerseIndex{0});
  EXPECT_EQ(find_verse(43, 3, 16), VerseIndex{26136});
  EXPECT_EQ(find_verse(66, 22, 21), VerseIndex{31102});
  EXPECT_EQ(find_verse(65, 1, 25), VerseIndex{30698});
  // No clamping, no "last verse" for 0, no wrapping of large numbers.
  for (const auto& [book, chapter, verse] :
       std::vector<std::array<std::size_t, 3>>{{43, 3, 37},
                                               {43, 22, 1},
                                               {19, 151, 1},
                                               {43, 0, 1},
                                               {43, 3, 0},
                                               {0, 1, 1},
                                               {67, 1, 1},
                                               {43, 3 + 256, 16},
                                               {43 + 256, 3, 16},
                                               {43, 3, 16 + 256}})
    EXPECT_EQ(find_verse(book, chapter, verse), std::nullopt)
        << book << " " << chapter << ":" << verse;
}

TEST(Api, FindVerseAndVerseAtAgreeOnEveryVerse) {
  // The test walks every book in order and counts verses as it goes, so the running index must
  // match each find_verse result and each book's first and last. For example, Genesis must start
  // at 0.
  std::size_t index = 0;
  for (const Book& book : books()) {
    EXPECT_EQ(book.verses.first, index) << book.name;
    for (std::size_t chapter = 1; chapter <= book.chapter_count(); ++chapter) {
      // verse_counts is zero-based by chapter, so chapter 1's count is at [0].
      for (std::size_t verse = 1; verse <= book.verse_counts[chapter - 1]; ++verse, ++index) {
        ASSERT_EQ(find_verse(book.index, chapter, verse), index);
        const Verse found = verse_at(index);
        ASSERT_EQ(found.book, book.index);
        ASSERT_EQ(found.chapter, chapter);
        ASSERT_EQ(found.verse, verse);
      }
    }
    EXPECT_EQ(book.verses.last, index - 1) << book.name;
  }
  EXPECT_EQ(index, verse_count());
}

TEST(Api, BooksCarryTheirNamesAndCounts) {
  ASSERT_EQ(books().size(), 66u);
  struct Case {
    std::size_t index;
    std::string_view name, code, osis, abbreviation;
    std::size_t chapters, first_alias_count;
  };
  // first_alias_count is the size of aliases. Song of Solomon has 7, the last being "canticles".
  const Case cases[] = {
      {1, "Genesis", "Gen", "Gen", "Gen", 50, 2},
      {19, "Psalms", "Psa", "Ps", "Ps", 150, 4},
      {22, "Song of Solomon", "Son", "Song", "Song", 8, 7},
      {43, "John", "Jhn", "John", "John", 21, 2},
      {57, "Philemon", "Phm", "Phlm", "Philem", 1, 4},
      {62, "1 John", "1Jn", "1John", "1Jn", 5, 3},
      {66, "Revelation", "Rev", "Rev", "Rev", 22, 4},
  };
  for (const Case& c : cases) {
    const Book& book = book_at(c.index);
    EXPECT_EQ(&book, &books()[c.index - 1]);
    EXPECT_EQ(book.index, c.index);
    EXPECT_EQ(book.name, c.name);
    EXPECT_EQ(book.code, c.code);
    EXPECT_EQ(book.osis, c.osis);
    EXPECT_EQ(book.abbreviation, c.abbreviation);
    EXPECT_EQ(book.chapter_count(), c.chapters);
    EXPECT_EQ(book.aliases.size(), c.first_alias_count) << c.name;
  }
  // Psalm 119 is at [118] and has 176 verses, matching index 16074 above.
  EXPECT_EQ(book_at(19).verse_counts[118], 176);
  EXPECT_EQ(book_at(22).aliases.back(), "canticles");
  // book_at counts from 1, so 0, 67 and SIZE_MAX all throw.
  for (const std::size_t bad : {std::size_t{0}, std::size_t{67}, SIZE_MAX})
    EXPECT_THROW(book_at(bad), std::out_of_range) << bad;
}

TEST(Api, BooksCarryTheirCodesTestamentAndHeading) {
  struct Case {
    std::size_t index;
    std::string_view usfm;
    Testament testament;
    std::string_view heading;
  };
  // The usfm codes differ from the three-letter codes, as with "Son" and "SNG". A heading can
  // differ from the name, as with "Psalm" and "Psalms".
  const Case cases[] = {
      {1, "GEN", Testament::Old, "Genesis"},          {19, "PSA", Testament::Old, "Psalm"},
      {22, "SNG", Testament::Old, "Song of Solomon"}, {39, "MAL", Testament::Old, "Malachi"},
      {40, "MAT", Testament::New, "Matthew"},         {57, "PHM", Testament::New, "Philemon"},
      {62, "1JN", Testament::New, "1 John"},          {66, "REV", Testament::New, "Revelation"},
  };
  for (const Case& c : cases) {
    const Book& book = book_at(c.index);
    EXPECT_EQ(book.usfm(), c.usfm);
    EXPECT_EQ(book.testament(), c.testament) << c.usfm;
    EXPECT_EQ(book.heading(), c.heading);
  }
  std::size_t old_books = 0;
  for (const Book& book : books()) old_books += book.testament() == Testament::Old ? 1 : 0;
  // Of the 66 books, 39 are Old Testament, which leaves 27 New.
  EXPECT_EQ(old_books, 39u);
}

TEST(Api, OutcomesHaveOneNameEach) {
  EXPECT_EQ(name_of(LookupProblemKind::UnknownChunk), "unknown_chunk");
  EXPECT_EQ(name_of(LookupProblemKind::IncorrectReference), "incorrect_reference");
  EXPECT_EQ(name_of(LookupProblemKind::BrokenState), "broken_state");
  EXPECT_EQ(name_of(ReferenceStatus::Found), "found");
  EXPECT_EQ(name_of(ReferenceStatus::NoSuchChapter), "no_such_chapter");
  EXPECT_EQ(name_of(ReferenceStatus::NoSuchVerse), "no_such_verse");
  EXPECT_EQ(name_of(ReferenceStatus::BackwardRange), "backward_range");
  EXPECT_EQ(name_of(Testament::Old), "old");
  EXPECT_EQ(name_of(Testament::New), "new");
}

TEST(Api, PrintedLinesAreTheProgramsBytes) {
  EXPECT_EQ(printed_lines({26136, 26137}),
            std::string(verse_at(26136).line) + std::string(verse_at(26137).line));
  // The range is inclusive, and a reversed range prints nothing rather than throwing.
  EXPECT_EQ(printed_lines({5, 4}), "");
  EXPECT_EQ(run_app({"-l", "gen 1"}).out,
            "\n\nLOOKUP RESULTS for \"gen 1\":\n\n" + std::string(printed_lines({0, 30})));
  // An end past 31102 throws even when the start is valid.
  EXPECT_THROW(printed_lines({0, 31103}), std::out_of_range);
  EXPECT_THROW(printed_lines({31103, 31103}), std::out_of_range);
}

TEST(Api, TextThatIsNotUtf8IsRefused) {
  const std::string_view cases[] = {
      "god \xff",          // a byte that never occurs in UTF-8
      "jn \xc0\xaf",       // an overlong form
      "\xe2\x80",          // a sequence cut at the end
      "a\xed\xa0\x80 b",   // an encoded surrogate
      "\x80",              // a stray continuation byte
      "\xf4\x90\x80\x80",  // past U+10FFFF
  };
  // Every entry point refuses the same texts, and valid_utf8 agrees with them.
  for (const std::string_view text : cases) {
    EXPECT_THROW(search_verses(text), std::invalid_argument) << text;
    EXPECT_THROW(lookup(text), std::invalid_argument) << text;
    EXPECT_THROW(walk_lookup(text, [](const LookupGroup&) {}), std::invalid_argument) << text;
    EXPECT_FALSE(valid_utf8(text)) << text;
  }
  // The largest code point and a character just below the surrogates are text.
  EXPECT_NO_THROW(search_verses("\xf4\x8f\xbf\xbf \xed\x9f\xbf"));
  EXPECT_NO_THROW(lookup("\xf4\x8f\xbf\xbf"));
  EXPECT_TRUE(valid_utf8("\xf4\x8f\xbf\xbf \xed\x9f\xbf"));
}

}  // namespace
}  // namespace lumo::testing
