/*
 * Checks the help text printed by both help options against a saved copy. It also checks that the
 * help repeats in place among other options, and that its closing book list matches the book
 * table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "lumo/lumo.h"
#include "run_app.h"

namespace lumo::testing {
namespace {

const std::string& expected_help() {
  static const std::string help = read_file(LUMO_TEST_DATA "/help.txt");
  return help;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Help, BothFormsPrintTheSameText) {
  // Pins the saved copy at 105 lines, so an empty or cut-off copy fails here instead of also
  // matching output cut off the same way.
  ASSERT_EQ(lines_of(expected_help()).size(), 105u);
  for (const char* option : {"--help", "-h"}) {
    const AppRun run = run_app({option});
    EXPECT_EQ(run.out, expected_help()) << option;
    EXPECT_EQ(run.status, 0);
  }
}

TEST(Help, GivenTwicePrintsTwiceInPlace) {
  const AppRun run = run_app({"-c", "a", "--help", "-c", "b", "-h"});
  // Options run in order and a help option does not end the run: each comment is echoed before the
  // help that follows it.
  EXPECT_EQ(run.out,
            "\nComment: \"a\"\n\n" + expected_help() + "\nComment: \"b\"\n\n" + expected_help());
}

TEST(Help, BookListFollowsTheNameTable) {
  const auto lines = lines_of(run_app({"-h"}).out);
  // The book list follows its heading, one line a book, and ends the help.
  const auto heading = std::find(lines.begin(), lines.end(),
                                 "Supported names of books in the bible when looking up passages:");
  ASSERT_NE(heading, lines.end());
  // The heading plus one line per book must be the last lines, so nothing may follow the list.
  ASSERT_EQ(lines.end() - heading, 1 + static_cast<std::ptrdiff_t>(books().size()));
  for (const Book& book : books()) {
    // Book indexes count from 1, so each book's line sits that many lines after the heading.
    const std::string& line = *(heading + book.index);
    // The canonical abbreviation always starts at column 21.
    EXPECT_EQ(line.substr(0, 3 + book.name.size() + 1), "   " + std::string(book.name) + ":");
    EXPECT_EQ(line.substr(21, book.abbreviation.size()), book.abbreviation) << line;
    EXPECT_EQ(line[20], ' ');
    std::string rest(book.abbreviation);
    for (const std::string_view alias : book.aliases) rest += ", " + std::string(alias);
    // The rest of the line is the abbreviation followed by each alias, joined by ", ".
    EXPECT_EQ(line.substr(21), rest);
  }
}

}  // namespace
}  // namespace lumo::testing
