// The search end to end, through the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "expected_verses.h"
#include "lumo/types.h"
#include "run_app.h"

namespace lumo::testing {
namespace {

// The heading lumo_app prints before each search, with the search string quoted as written.
std::string header(const std::string& search) {
  return "\n\nSEARCH RESULTS for \"" + search + "\":\n\n";
}

// Printed instead of verses and a hit line when the search string parses to no terms.
constexpr std::string_view NoTerms = "\nNo valid search phrases or words were supplied.\n\n";

std::string hit_line(std::size_t count) {
  return "\nNumber of search hits: " + std::to_string(count) + "\n\n";
}

// Runs lumo_app -s with one search and expects a zero exit with nothing on standard error.
AppRun search(const std::string& text) {
  AppRun run = run_app({"-s", text});
  EXPECT_EQ(run.status, 0) << text;
  EXPECT_EQ(run.err, "") << text;
  return run;
}

// The verse lines between the header and the hit line of one search.
std::string verse_lines_of(const AppRun& run, const std::string& text) {
  const std::string head = header(text);
  EXPECT_TRUE(run.out.starts_with(head)) << run.out.substr(0, 200);
  // The last hit line closes the verse lines, so this fits the output of a single search.
  const std::size_t tail = run.out.rfind("\nNumber of search hits: ");
  EXPECT_NE(tail, std::string::npos);
  return run.out.substr(head.size(), tail - head.size());
}

TEST(Search, RareWordsAndPhrasesPrintTheirVerses) {
  // A verse line is the book code, chapter:verse, a space, then the text and a newline.
  const std::string isa_8_1 =
      "Isa 8:1 Moreover the LORD said unto me, Take thee a great roll, and write in it with a "
      "man's pen concerning Mahershalalhashbaz.\n";
  const std::string isa_8_3 =
      "Isa 8:3 And I went unto the prophetess; and she conceived, and bare a son. Then said the "
      "LORD to me, Call his name Mahershalalhashbaz.\n";
  const std::string mar_7_26 =
      "Mar 7:26 The woman was a Greek, a Syrophenician by nation; and she besought him that he "
      "would cast forth the devil out of her daughter.\n";
  const std::string rev_19_3 =
      "Rev 19:3 And again they said, Alleluia.  And her smoke rose up for ever and ever.\n";
  const struct {
    std::string search;
    std::string verses;
    std::size_t count;
  } cases[] = {
      {"Mahershalalhashbaz", isa_8_1 + isa_8_3, 2},
      {"{his NAME Mahershalalhashbaz.}", isa_8_3, 1},
      {"mahershalalhashbaz pen, man's", isa_8_1, 1},
      {"\"syrophenician", "", 0},
      {"Syrophenician", mar_7_26, 1},
      {"{Woman was a Greek}", mar_7_26, 1},
      {"{greek, a syro}", "", 0},
      {"{Alleluia., and}", rev_19_3, 1},
  };
  // Case is ignored and terms may appear in any order. A leading '"' stays part of the term, so
  // "\"syrophenician" finds nothing. Inside braces a comma becomes a space, so "{Alleluia., and}"
  // matches the verse's two spaces while "{greek, a syro}" misses the comma in "Greek, a Syro".
  for (const auto& c : cases)
    EXPECT_EQ(search(c.search).out, header(c.search) + c.verses + hit_line(c.count)) << c.search;
}

TEST(Search, NoHitPrintsZero) {
  // "001" and "gen 001" hold text that occurs in no verse. "{lord  god}" needs two spaces between
  // the words, which no verse has.
  for (const std::string text : {"qqq", "001", "\u00C9", "{lord  god}", "gen 001"})
    EXPECT_EQ(search(text).out, header(text) + hit_line(0)) << text;
}

TEST(Search, NoTermsPrintsTheMessageOnly) {
  // Each of these parses to no terms, so no hit line follows the message.
  for (const std::string text : {"", ",;:", "- + -", "  ", "{abc", "}"})
    EXPECT_EQ(search(text).out, header(text) + std::string(NoTerms)) << text;
}

TEST(Search, EmptyPhrasePrintsEveryVerse) {
  // An empty phrase occurs in every verse, so the output is the whole table, one line per verse.
  const std::string all = printed_verses(0, VerseCount - 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), VerseCount);
  for (const std::string text : {"{}", "{   }"})
    EXPECT_EQ(search(text).out, header(text) + all + hit_line(VerseCount)) << text;
}

TEST(Search, RecordPrefixNeverMatches) {
  // Genesis 1:1's text does not hold "gen", so listing it would mean the record prefix had been
  // searched.
  const AppRun run = search("gen");
  const std::string lines = verse_lines_of(run, "gen");
  EXPECT_FALSE(lines.starts_with("Gen 1:1 "));
  std::size_t count = 0;
  for (std::size_t start = 0; start < lines.size(); ++count) {
    const std::size_t end = lines.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    // "Code C:V " then the text, which must hold the term itself.
    std::string text = lines.substr(start, end - start);
    // Cuts up to the first space found from byte 4, past the code and "C:V". For example, "Jhn
    // 3:16 For" becomes "For".
    text.erase(0, text.find(' ', 4) + 1);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(text.find("gen"), std::string::npos) << lines.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_GT(count, 0u);
  // The hit line must count the verse lines printed.
  EXPECT_TRUE(run.out.ends_with(hit_line(count)));
}

TEST(Search, TermOrderAndRepetitionDoNotMatter) {
  const std::string loved = verse_lines_of(search("god world loved"), "god world loved");
  // Exactly three verses hold all three words.
  EXPECT_EQ(std::count(loved.begin(), loved.end(), '\n'), 3);
  EXPECT_NE(loved.find("Jhn 3:16 For God so loved the world,"), std::string::npos);
  EXPECT_EQ(verse_lines_of(search("loved world god"), "loved world god"), loved);
  EXPECT_EQ(verse_lines_of(search("LOVED {world} god god"), "LOVED {world} god god"), loved);
  // The header is dropped because it repeats the search string as written. What follows must be
  // the same for a repeated term.
  EXPECT_EQ(search("god god").out.substr(header("god god").size()),
            search("god").out.substr(header("god").size()));
}

TEST(Search, SearchesOnOneCommandLineAreIndependent) {
  const AppRun single_first = search("syrophenician");
  const AppRun single_second = search("Mahershalalhashbaz");
  const AppRun both = run_app({"-s", "syrophenician", "--search", "Mahershalalhashbaz"});
  // Two searches in one run print exactly what two separate runs print, one after the other.
  EXPECT_EQ(both.out, single_first.out + single_second.out);
  EXPECT_EQ(both.status, 0);
}

}  // namespace
}  // namespace lumo::testing
