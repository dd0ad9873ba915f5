#include <gtest/gtest.h>

#include <string_view>

#include "lumo/lumo.h"

namespace lumo {
namespace {

// The book each name gives, 0 for none.
TEST(FindBook, NamesOfEveryKind) {
  const std::pair<std::string_view, std::size_t> cases[] = {
      // Names and the lookup's forms, in any case.
      {"John", 43},
      {"john", 43},
      {"JOHN", 43},
      {"Jn", 43},
      {"Song of Solomon", 22},
      {"song of  solomon", 22},
      {"Psalms", 19},
      {"psalm", 19},
      {"Philem", 57},
      // Codes: USFM, OSIS, lumo_app's.
      {"SNG", 22},
      {"sng", 22},
      {"EZK", 26},
      {"1KI", 11},
      {"1Thess", 52},
      {"Phlm", 57},
      {"Mar", 41},
      {"Php", 50},
      // A code wins over a form that stands for another book: "Jud" is
      // Jude's code, though the lookup reads "jud" as Judges.
      {"JUD", 65},
      {"jud", 65},
      {"Jdg", 7},
      {"ju", 7},
      // Numbered books, with the ordinal in every form.
      {"1 John", 62},
      {"1John", 62},
      {"1Jn", 62},
      {"1 jn", 62},
      {"I John", 62},
      {"II John", 63},
      {"iii john", 64},
      {"First John", 62},
      {"Second Kings", 12},
      {"3rd John", 64},
      {"1st Samuel", 9},
      // The recognizer's further forms, weak ones included.
      {"Song of Songs", 22},
      {"Qoh", 21},
      {"Pss", 19},
      {"Joh", 43},
      {"1 Thes", 52},
      {"Is", 23},
      {"Job", 18},
      {"Gen.", 1},
      // Spaces around the name.
      {"  Gen ", 1},
      // No book.
      {"", 0},
      {"   ", 0},
      {"Jhon", 0},
      {"John 3", 0},
      {"John.", 43},
      {"John..", 0},
      {"4 John", 0},
      {"1", 0},
      {"Gen1", 0},
      {"Genesiss", 0},
      {"Song of", 0},
      {"1 Jn 3", 0},
      {"TBD", 0},
      {"Undefined", 0},
      {"deadbeef", 0},
      {"Jean", 0},
  };
  for (const auto& [name, index] : cases) {
    const Book* book = find_book(name);
    EXPECT_EQ(book != nullptr ? book->index : 0, index) << '"' << name << '"';
    if (book != nullptr) {
      EXPECT_EQ(book, &book_at(index));
    }
  }
}

TEST(FindBook, EveryBooksNameAndCodesFindIt) {
  for (const Book& book : books()) {
    for (const std::string_view name : {book.name, book.code, book.osis, book.usfm()}) {
      const Book* found = find_book(name);
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(found->index, book.index) << name;
    }
  }
}

}  // namespace
}  // namespace lumo
