/*
 * Checks resolve_book, which turns a chunk of text into a BookIndex and gives 0 when nothing
 * matches. It is tested against a fixed list of cases and against the name tables it is built
 * from. Every abbreviation and alias of books 1 to BookCount must resolve to its own book, except
 * two strings that Judges and Jude share. Display names containing spaces must never resolve. A
 * last test pins the tables' shape and the entries the other tests depend on.
 */
#include "lookup/book_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "corpus/books.h"
#include "text/ascii.h"

namespace lumo {
namespace {

TEST(BookNames, ResolverCases) {
  const std::pair<std::string_view, BookIndex> cases[] = {
      {"ge", 1},
      {"gen", 1},
      {"genesis", 1},
      {"ex", 2},
      {"exo", 2},
      {"exod", 2},
      {"exodus", 2},
      {"exd", 2},
      {"jud", 7},
      {"ju", 7},
      {"jude", 65},
      {"judg", 7},
      {"jo", 18},
      {"jn", 43},
      {"jhn", 43},
      {"1jo", 62},
      {"1jn", 62},
      {"1john", 62},
      {"ijohn", 62},
      {"iiijohn", 64},
      {"so", 22},
      {"son", 22},
      {"song", 22},
      {"sos", 22},
      {"can", 22},
      {"ph", 50},
      {"phi", 50},
      {"phm", 57},
      {"philem", 57},
      {"co", 51},
      {"1co", 46},
      {"is", 23},
      {"am", 30},
      {"job", 18},
      {"acts", 44},
      {"mark", 41},
      {"1sa", 9},
      {"1sam", 9},
      {"isamuel", 9},
      {"iisamuel", 10},
      {"2chron", 14},
      {"psalms", 19},
      {"rev", 66},
      {"revelations", 66},
      // Only whole stored strings, in lower case, match.
      {"genes", 0},
      {"john3", 0},
      {"jn3", 0},
      {"psalm119", 0},
      {"", 0},
      {"Gen", 0},
      {"GEN", 0},
      {"gen ", 0},
      {"1", 0},
      {"1 sam", 0},
      {"joh", 0},
      {"g", 0},
      {"genesiss", 0},
      // The sentinel row is never consulted.
      {"undefined", 0},
      {"abcdefg", 0},
      {"deadbeef", 0},
      {"Undefined", 0},
      {"ABCDEFG", 0},
  };
  // Brace initialisation to int refuses any narrowing from BookIndex at compile time, and
  // streaming the chunk names the failing row.
  for (const auto& [chunk, book] : cases) EXPECT_EQ(int{resolve_book(chunk)}, int{book}) << chunk;
}

TEST(BookNames, EveryAbbreviationAndAliasResolvesToItsBook) {
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const std::span<const std::string_view> aliases = aliases_of(book);
    // The abbreviation is stored with capitals, as "Judg" for book 7, so every name is lowered
    // before lookup: "Judg" becomes "judg" and resolves to 7.
    std::vector<std::string_view> names{BookNameTable[book].abbreviation};
    names.insert(names.end(), aliases.begin(), aliases.end());
    for (const std::string_view entry : names) {
      const std::string name = ascii_lower(entry);
      // The two strings that Judges shares with Jude go to the lower index.
      const BookIndex expected = (name == "jud" || name == "ju") ? 7 : book;
      EXPECT_EQ(int{resolve_book(name)}, int{expected}) << name;
    }
  }
}

TEST(BookNames, DisplayNamesWithSpacesNeverResolve) {
  int with_space = 0;
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const std::string_view display = BookTable[book].name;
    if (display.find(' ') == std::string_view::npos) continue;
    ++with_space;
    EXPECT_EQ(int{resolve_book(display)}, 0) << display;
    EXPECT_EQ(int{resolve_book(ascii_lower(display))}, 0) << display;
  }
  // Pins how many display names contain a space, so a table edit that changes this count fails
  // here.
  EXPECT_EQ(with_space, 18);
}

TEST(BookNames, TableShape) {
  std::size_t total = 0;
  // Starts at 0, so the sentinel row must also have a name, an abbreviation and at least one alias
  // without spaces.
  for (BookIndex book = 0; book <= BookCount; ++book) {
    const std::string_view name = BookTable[book].name;
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(BookNameTable[book].abbreviation.empty());
    EXPECT_GE(aliases_of(book).size(), 1u) << name;
    for (const std::string_view alias : aliases_of(book)) {
      EXPECT_FALSE(alias.empty()) << name;
      EXPECT_EQ(alias.find(' '), std::string_view::npos) << name;
    }
    // Each row adds its name and abbreviation plus its aliases, and the sum over rows 0 to
    // BookCount is fixed at 346.
    total += 2 + aliases_of(book).size();
  }
  EXPECT_EQ(total, 346u);
  EXPECT_EQ(BookTable[0].name, "Undefined");
  EXPECT_EQ(BookNameTable[0].abbreviation, "ABCDEFG");
  EXPECT_EQ(aliases_of(0)[0], "deadbeef");
  EXPECT_EQ(BookTable[7].name, "Judges");
  EXPECT_EQ(BookNameTable[7].abbreviation, "Judg");
  // These positions back the shared-string rule in the second test: Judges lists "jud" and "ju"
  // after its first alias, and Jude lists them first.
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
