#include <gtest/gtest.h>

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
  const Verse verse = verse_at(index);
  return std::string(verse.book_code) + " " + std::to_string(verse.chapter) + ":" +
         std::to_string(verse.verse) + " " + std::string(verse.text) + "\n";
}

std::vector<std::string> non_empty_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end > start) lines.push_back(text.substr(start, end - start) + "\n");
    start = end + 1;
  }
  return lines;
}

TEST(Api, VerseAtReadsTheRecord) {
  struct Case {
    VerseIndex index;
    std::string_view code;
    unsigned book, chapter, verse;
    std::string_view text;
  };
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
  const std::string corpus = read_file(LUMO_SOURCE_DIR "/src/corpus/data/verses.txt");
  std::size_t pos = 0;
  std::size_t index = 0;
  for (; pos < corpus.size(); ++index) {
    const std::size_t end = corpus.find('\n', pos);
    const std::string_view record(corpus.data() + pos, end - pos);
    pos = end + 1;
    ASSERT_LT(index, verse_count());
    const Verse verse = verse_at(index);
    ASSERT_EQ(verse.book_code, record.substr(0, 3)) << record;
    ASSERT_EQ(verse.chapter, std::stoul(std::string(record.substr(4, 3)))) << record;
    ASSERT_EQ(verse.verse, std::stoul(std::string(record.substr(8, 3)))) << record;
    ASSERT_EQ(verse.text, record.substr(12)) << record;
  }
  EXPECT_EQ(index, verse_count());
}

TEST(Api, VerseIndexesAtAndPastTheEnd) {
  EXPECT_EQ(verse_count(), 31103u);
  EXPECT_EQ(verse_at(0).book_code, "Gen");
  EXPECT_EQ(verse_at(31102).book_code, "Rev");
  // Values that a 16-bit index would have wrapped onto real verses.
  for (const std::size_t index : {std::size_t{31103}, std::size_t{65535}, std::size_t{65536},
                                  std::size_t{65541}, std::size_t{1} << 32, SIZE_MAX})
    EXPECT_THROW(verse_at(index), std::out_of_range) << index;
}

TEST(Api, SearchFindsARarePhrase) {
  const SearchResult result = search_verses("{hairs of your head} NUMBERED");
  EXPECT_TRUE(result.has_terms);
  // Matthew 10:30 and Luke 12:7.
  EXPECT_EQ(result.hits, (std::vector<VerseIndex>{23447, 25466}));
}

TEST(Api, SearchHitsAreTheVersesTheProgramPrints) {
  for (const char* search :
       {"{hairs of your head} numbered", "god world loved", "{god so loved}", "sparrows", "qqqq"}) {
    const SearchResult result = search_verses(search);
    ASSERT_TRUE(result.has_terms) << search;
    std::string expected = std::string("\n\nSEARCH RESULTS for \"") + search + "\":\n\n";
    for (const VerseIndex hit : result.hits) expected += verse_line(hit);
    expected += "\nNumber of search hits: " + std::to_string(result.hits.size()) + "\n\n";
    EXPECT_EQ(run_app({"-s", search}).out, expected) << search;
  }
}

TEST(Api, SearchWithoutTermsHasNoHits) {
  for (const char* search : {"", "  ", ",;:", "- + -"}) {
    const SearchResult result = search_verses(search);
    EXPECT_FALSE(result.has_terms) << search;
    EXPECT_TRUE(result.hits.empty()) << search;
  }
}

TEST(Api, LookupGivesPassagesAndMessagesInOrder) {
  const auto jn = lookup_passages("Jn 3:16");
  ASSERT_EQ(jn.size(), 1u);
  EXPECT_EQ(jn[0].kind, LookupItemKind::Passage);
  EXPECT_EQ(jn[0].first, 26136);
  EXPECT_EQ(jn[0].last, 26136);

  const auto mixed = lookup_passages("xyz 3; John 3:16-18; john 3:16 17");
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[0].kind, LookupItemKind::Message);
  EXPECT_EQ(mixed[0].message, "chunk is not a book or a number: xyz");
  EXPECT_EQ(mixed[1].kind, LookupItemKind::Passage);
  EXPECT_EQ(mixed[1].first, 26136);
  EXPECT_EQ(mixed[1].last, 26138);
  EXPECT_EQ(mixed[2].kind, LookupItemKind::Message);
  EXPECT_EQ(mixed[2].message, "Incorrect reference found in lookup passage: 'john 3:16 17'");
}

TEST(Api, LookupLeavesOutWhatPrintsNothing) {
  // A reversed range and a chapter the book lacks print no verse.
  EXPECT_TRUE(lookup_passages("John 3:18-14").empty());
  EXPECT_TRUE(lookup_passages("Jn 99").empty());
  EXPECT_TRUE(lookup_passages("").empty());
}

TEST(Api, LookupItemsAreWhatTheProgramPrints) {
  for (const char* lookup : {"Ge 2:3-5; Ex 4:11; Lev 1", "1Sa 2:3-5,7,10; 3; 4:2-4,6",
                             "Dan 8:14; 9:21-25; Rev 11:3-5", "jude-rev 1:2", "xyz; jn 3:16 17"}) {
    std::string printed;
    for (const LookupItem& item : lookup_passages(lookup)) {
      if (item.kind == LookupItemKind::Message) {
        printed += item.message + "\n";
      } else {
        for (unsigned i = item.first; i <= item.last; ++i)
          printed += verse_line(static_cast<VerseIndex>(i));
      }
    }
    const auto program = non_empty_lines(run_app({"-l", lookup}).out);
    ASSERT_FALSE(program.empty());
    // The first line is the header.
    const std::vector<std::string> body(program.begin() + 1, program.end());
    EXPECT_EQ(body, non_empty_lines(printed)) << lookup;
  }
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
  for (const std::string_view text : cases) {
    EXPECT_THROW(search_verses(text), std::invalid_argument) << text;
    EXPECT_THROW(lookup_passages(text), std::invalid_argument) << text;
  }
  // The largest code point and a character just below the surrogates are text.
  EXPECT_NO_THROW(search_verses("\xf4\x8f\xbf\xbf \xed\x9f\xbf"));
  EXPECT_NO_THROW(lookup_passages("\xf4\x8f\xbf\xbf"));
}

}  // namespace
}  // namespace lumo::testing
