/*
 * Runs the app with -l lookups and compares its whole standard output against text rebuilt from
 * the verse table. Helpers find record indexes by scanning record prefixes, turn index ranges into
 * printed lines, and build the header and message lines a lookup prints. For every case,
 * expect_lookups checks the output, a zero status and an empty error stream, so messages go to
 * standard output. Cases cover exact lines, every help example, the whole bible, ranges and lists,
 * numbers past the ends, and malformed references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/help_examples.h"
#include "expected_verses.h"
#include "record_layout.h"
#include "run_app.h"

namespace lumo {
namespace {

using testing::AppRun;
using testing::run_app;

// Index of the first or last record whose prefix starts with `prefix`
// ("Jhn 003:016", "Jhn 003:", "Mal"), found by scanning the table.
VerseIndex first_record(std::string_view prefix) {
  // Scans forward so the first match wins; a missing prefix records a failure but still returns 0
  // so the test can go on.
  for (std::uint32_t i = 0; i < VerseCount; ++i)
    if (verse_record(i).starts_with(prefix)) return static_cast<VerseIndex>(i);
  ADD_FAILURE() << "no record starts with " << prefix;
  return 0;
}

VerseIndex last_record(std::string_view prefix) {
  // The test-then-decrement visits VerseCount - 1 down to 0 and stops before the unsigned index
  // wraps.
  for (std::uint32_t i = VerseCount; i-- > 0;)
    if (verse_record(i).starts_with(prefix)) return static_cast<VerseIndex>(i);
  ADD_FAILURE() << "no record starts with " << prefix;
  return 0;
}

// The printed lines from the first record matching `from` to the last
// matching `to`: verses("Jhn 003:016", "Jhn 003:018"), verses("Mal", "Mal").
std::string verses(std::string_view from, std::string_view to) {
  // Both ends are inclusive, so verses("Jhn 003:016", "Jhn 003:018") gives three lines and
  // verses("Mal", "Mal") gives all of Malachi.
  return testing::printed_verses(first_record(from), last_record(to));
}

std::string verses(std::string_view only) {
  return verses(only, only);
}

std::string header(std::string_view lookup) {
  // The lookup is quoted as typed, not normalized; the body after it gives each ';'-separated
  // reference a leading newline, even an empty reference.
  return "\n\nLOOKUP RESULTS for \"" + std::string(lookup) + "\":\n";
}

std::string not_a_book_or_number(std::string_view chunk) {
  return "chunk is not a book or a number: " + std::string(chunk) + "\n";
}

// The quoted text is the normalized reference, lower-cased with spaces beside delimiters dropped,
// so "gen 1, exo" is reported as 'gen 1,exo'.
std::string incorrect(std::string_view raw) {
  return "Incorrect reference found in lookup passage: '" + std::string(raw) + "'\n";
}

struct LookupCase {
  std::string lookup;
  std::string body;  // everything after the header
};

void expect_lookups(const std::vector<LookupCase>& cases) {
  for (const LookupCase& c : cases) {
    const AppRun run = run_app({"-l", c.lookup});
    EXPECT_EQ(run.out, header(c.lookup) + c.body) << c.lookup;
    EXPECT_EQ(run.status, 0) << c.lookup;
    EXPECT_EQ(run.err, "") << c.lookup;
  }
}

// Printed lines drop the leading zeros of the record prefix: the record for "Jhn 003:016" prints
// as "Jhn 3:16".
const std::string John_3_16 =
    "Jhn 3:16 For God so loved the world, that he gave his only begotten Son, that whosoever "
    "believeth in him should not perish, but have everlasting life.\n";

TEST(Lookup, ExactLines) {
  expect_lookups({
      {"JOHN 3:16", "\n" + John_3_16},
      {"John 007:00016",
       "\nJhn 7:16 Jesus answered them, and said, My doctrine is not mine, but "
       "his that sent me.\n"},
      {"Rev 22:21", "\nRev 22:21 The grace of our Lord Jesus Christ be with you all. Amen.\n"},
      {"Ps 117",
       "\nPsa 117:1 O Praise the LORD, all ye nations: praise him, all ye people.\n"
       "Psa 117:2 For his merciful kindness is great toward us: and the truth of the LORD "
       "endureth for ever. Praise ye the LORD.\n"},
      {"John 3:16; Jude 1:25; Gen 1:1",
       "\n" + John_3_16 +
           "\nJud 1:25 To the only wise God our Saviour, be glory and majesty, dominion and "
           "power, both now and ever. Amen.\n"
           "\nGen 1:1 In the beginning God created the heaven and the earth.\n"},
  });
}

// Every lookup the help shows but "gen-rev", which has a test of its own.
std::vector<LookupCase> help_example_cases() {
  // Lists within one reference print back to back; only a ';' adds the blank line, as in the 1Sa
  // example.
  return {
      {"Malachi", "\n" + verses("Mal")},
      {"John 3", "\n" + verses("Jhn 003:")},
      {"Jn 3:16", "\n" + John_3_16},
      {"John 3-5:2", "\n" + verses("Jhn 003:001", "Jhn 005:002")},
      {"John 3:14-18", "\n" + verses("Jhn 003:014", "Jhn 003:018")},
      {"John 3:16-18,20,22,4:11", "\n" + verses("Jhn 003:016", "Jhn 003:018") +
                                      verses("Jhn 003:020") + verses("Jhn 003:022") +
                                      verses("Jhn 004:011")},
      {"Ge 2:3-5; Ex 4:11; Lev 1", "\n" + verses("Gen 002:003", "Gen 002:005") + "\n" +
                                       verses("Exo 004:011") + "\n" + verses("Lev 001:")},
      {"Dan 8:14; 9:21-25; Rev 11:3-5", "\n" + verses("Dan 008:014") + "\n" +
                                            verses("Dan 009:021", "Dan 009:025") + "\n" +
                                            verses("Rev 011:003", "Rev 011:005")},
      {"1Sa 2:3-5,7,10; 3; 4:2-4,6",
       "\n" + verses("1Sa 002:003", "1Sa 002:005") + verses("1Sa 002:007") + verses("1Sa 002:010") +
           "\n" + verses("1Sa 003:") + "\n" + verses("1Sa 004:002", "1Sa 004:004") +
           verses("1Sa 004:006")},
  };
}

TEST(Lookup, HelpExamples) {
  expect_lookups(help_example_cases());
}

TEST(Lookup, HelpShowsNoUncheckedExample) {
  const std::vector<LookupCase> cases = help_example_cases();
  for (const LookupExample& example : LookupExamples) {
    // Each lookup the help shows must be a case above, or gen-rev, so a new help example cannot go
    // untested.
    const bool checked = example.lookup == "gen-rev" ||
                         std::any_of(cases.begin(), cases.end(), [&](const LookupCase& c) {
                           return c.lookup == example.lookup;
                         });
    EXPECT_TRUE(checked) << example.lookup;
  }
}

TEST(Lookup, WholeBibleIsTheCorpusReformatted) {
  const std::string expected = header("gen-rev") + "\n" + testing::corpus_file_as_verse_lines();
  const AppRun run = run_app({"-l", "gen-rev"});
  EXPECT_EQ(run.status, 0);
  // The count is four newlines from the header and the leading newline, plus one for each of the
  // 31103 verse lines.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4 + 31103);
  EXPECT_TRUE(
      run.out.ends_with("\nRev 22:21 The grace of our Lord Jesus Christ be with you all. Amen.\n"));
  EXPECT_TRUE(run.out == expected);  // 4 MB: not worth printing on failure
}

TEST(Lookup, RangesAndLists) {
  expect_lookups({
      {"John 3,5", "\n" + verses("Jhn 003:") + verses("Jhn 005:")},
      {"gen 1:1-exo 2:3", "\n" + verses("Gen 001:001", "Exo 002:003")},
      {"gen-exo 2", "\n" + verses("Gen", "Exo 002:")},
      {"gen-exo", "\n" + verses("Gen", "Exo")},
      {"mal 4-mat 1:2", "\n" + verses("Mal 004:001", "Mat 001:002")},
      {"gen, exo", "\n" + verses("Gen") + verses("Exo")},
      {"gen 50:26-exo", "\n" + verses("Gen 050:026", "Exo")},
      {"jud 1", "\n" + verses("Jdg 001:")},
      {"jude", "\n" + verses("Jud")},
      {"1jn 3", "\n" + verses("1Jn 003:")},
      {"song 2", "\n" + verses("Son 002:")},
      {"(Gen. 1:1)", "\n" + verses("Gen 001:001")},
      {"  John 3 : 16 - 18 , 20",
       "\n" + verses("Jhn 003:016", "Jhn 003:018") + verses("Jhn 003:020")},
      {"john 3:16,16", "\n" + John_3_16 + John_3_16},
  });
}

TEST(Lookup, NumbersGoToTheFinderAsTyped) {
  // Zero and out-of-range numbers reach the finder unchanged: John 0 gives the book's last verse,
  // John 3:0 and 3:99 give chapter 3's last verse, a missing chapter gives nothing, and 3:16 with
  // no book gives nothing.
  expect_lookups({
      {"John 0", "\n" + verses("Jhn 021:025")},
      {"John 3:0", "\n" + verses("Jhn 003:036")},
      {"John 3:99", "\n" + verses("Jhn 003:036")},
      {"John 3:30-99", "\n" + verses("Jhn 003:030", "Jhn 003:036")},
      {"John 99", "\n"},
      {"Jude 2:1", "\n"},
      {"Jude 1-2", "\n"},
      {"jude 2-rev", "\n"},
      {"3:16", "\n"},
      {"john 5-3", "\n"},
      {"exo-gen", "\n"},
      {"john 3:", "\n"},
      {"gen-", "\n"},
      {"john 3:16-", "\n"},
      {"", "\n"},
      {" \t ", "\n"},
  });
}

TEST(Lookup, Messages) {
  // Lower-casing makes the capital sigma ending the word final, so the message shows this form.
  const std::string final_sigma = "\u03bf\u03b4\u03bf\u03c2";
  // A bad chunk stops a reference after earlier verses printed: "gen 1, exo" prints Genesis 1
  // first, and "john 3:16,,18" prints 3:16 and then never reaches 18.
  expect_lookups({
      {"gen 1, exo", "\n" + verses("Gen 001:") + incorrect("gen 1,exo")},
      {"1 John 3", "\n" + incorrect("1 john 3")},
      {"Song of Solomon 2", "\n" + not_a_book_or_number("of")},
      {"John 3:16 17", "\n" + incorrect("john 3:16 17")},
      {"(John 3:16 17)", "\n" + incorrect(" john 3:16 17 ")},
      {"John 3.16", "\n" + not_a_book_or_number("316")},
      {"gen 1:1+3", "\n" + incorrect("gen 1:1+3")},
      {"john 3:16,,18", "\n" + John_3_16 + not_a_book_or_number("")},
      {"gen 1:1; exo:3; 5",
       "\n" + verses("Gen 001:001") + "\n" + incorrect("exo:3") + "\n" + verses("Exo 005:")},
      {"a;;b", "\n" + not_a_book_or_number("a") + "\n\n" + not_a_book_or_number("b")},
      {"gen 1;", "\n" + verses("Gen 001:") + "\n"},
      {"gen-exo,lev", "\n" + incorrect("gen-exo,lev")},
      {"\u039f\u0394\u039f\u03a3 3:16", "\n" + not_a_book_or_number(final_sigma)},
      {"jn3", "\n" + not_a_book_or_number("jn3")},
      {"john 256", "\n" + not_a_book_or_number("256")},
      {"john 3:16-jude,1", "\n" + incorrect("john 3:16-jude,1")},
      {"gen:1", "\n" + incorrect("gen:1")},
      {"john 3 jude", "\n" + incorrect("john 3 jude")},
      {"gen-1", "\n" + incorrect("gen-1")},
      {"john 3:16-18-20", "\n" + incorrect("john 3:16-18-20")},
      {"John 3:16; nope; John 3:16",
       "\n" + John_3_16 + "\n" + not_a_book_or_number("nope") + "\n" + John_3_16},
  });
}

TEST(Lookup, EachLookupStartsWithoutABook) {
  // Each -l starts without a book, so each bare 3:16 after the John lookup prints nothing instead
  // of John 3:16.
  const AppRun run = run_app({"-l", "John 3:15", "-l", "3:16", "-l", "3:16"});
  EXPECT_EQ(run.out, header("John 3:15") + "\n" + verses("Jhn 003:015") + header("3:16") + "\n" +
                         header("3:16") + "\n");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace lumo
