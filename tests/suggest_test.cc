#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/lumo.h"

namespace lumo {
namespace {

std::string names_of(const std::vector<const Book*>& books) {
  std::string names;
  for (const Book* book : books) {
    if (!names.empty()) names += ", ";
    names += book->name;
  }
  return names;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) {
    if (!out.empty()) out += " | ";
    out += text;
  }
  return out;
}

// The books each slip suggests, best first; "" for none.
TEST(SuggestBooks, MisspeltNames) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      // Swapped, doubled, dropped and changed letters.
      {"Jhon", "John, Jonah"},
      // A slip of a name before one of a code: "jonh" is one from "josh" too.
      {"Jonh", "John, Jonah, Joshua"},
      {"Juda", "Jude, Judges"},
      {"Genisis", "Genesis"},
      {"Mathew", "Matthew"},
      {"Phillipians", "Philippians"},
      {"Philipians", "Philippians"},
      {"Revalation", "Revelation"},
      {"Ecclesiates", "Ecclesiastes"},
      {"Deutronomy", "Deuteronomy"},
      {"Levitcus", "Leviticus"},
      {"Isiah", "Isaiah"},
      {"Psalsm", "Psalms"},
      {"Colosians", "Colossians"},
      {"Habbakuk", "Habakkuk"},
      {"Galations", "Galatians"},
      {"Jobe", "Job, Joel"},
      {"Zephenaiah", "Zephaniah"},
      {"Romasn", "Romans"},
      // Any case, spaces and a full stop.
      {"JHON", "John, Jonah"},
      {"  genisis. ", "Genesis"},
      // Numbered books keep their number, in each way of writing it.
      {"1 Jhon", "1 John"},
      {"2 Jhon", "2 John"},
      {"First Corinthans", "1 Corinthians"},
      {"II Kigns", "2 Kings"},
      {"3rd Jhon", "3 John"},
      {"1Thesalonians", "1 Thessalonians"},
      {"Song of Salomon", "Song of Solomon"},
      // A name that names a book needs no suggestion.
      {"John", ""},
      {"Revelations", ""},
      {"Roman", ""},
      {"Jn", ""},
      {"1 John", ""},
      // Garbage, and names too short to tell a slip from another word.
      {"", ""},
      {"xyz", ""},
      {"Qwertyuiop", ""},
      {"Jx", ""},
      {"Hello", ""},
      {"the", ""},
      {"12", ""},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(names_of(suggest_books(name)), expected) << '"' << name << '"';
}

TEST(SuggestBooks, AtMostThreeAndOnlyTheNearest) {
  // Every numbered John is one slip from "4 John"; the rest are farther.
  EXPECT_EQ(names_of(suggest_books("4 John")), "1 John, 2 John, 3 John");
  for (const std::string_view name : {"Jhon", "Jmaes", "Romasn", "Ezekeil"}) {
    const std::vector<const Book*> books = suggest_books(name);
    EXPECT_GE(books.size(), 1u) << name;
    EXPECT_LE(books.size(), 3u) << name;
  }
}

TEST(SuggestBooks, RefusesInvalidUtf8) {
  EXPECT_THROW(suggest_books("Jh\xC3n"), std::invalid_argument);
  EXPECT_THROW(suggest_references("Jh\xC3n 3:16"), std::invalid_argument);
}

// The whole reference with its book put right; "" for none.
TEST(SuggestReferences, KeepTheChapterAndVerse) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      // Jonah 3 has 10 verses: only John's names one.
      {"Jhon 3:16", "John 3:16"},
      {"Jhon 4:11", "John 4:11 | Jonah 4:11"},
      {"Mathew 5:3-12", "Matthew 5:3-12"},
      {"1 Jhon 4:8", "1 John 4:8"},
      {"Genisis 1", "Genesis 1"},
      {"Jhon3:16", "John 3:16"},
      {"  Revalation 22:21 ", "Revelation 22:21"},
      {"Genisis", "Genesis"},
      // Where no book has the chapter, the reader is still shown where to
      // look, and will be told why it names nothing.
      {"Jhon 30", "John 30 | Jonah 30"},
      // Found books, garbage, and numbers alone.
      {"John 3:16", ""},
      {"xyz 3:16", ""},
      {"3:16", ""},
      {"", ""},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(joined(suggest_references(text)), expected) << '"' << text << '"';
}

}  // namespace
}  // namespace lumo
