// The fixed facts of every book: the code that opens its printed lines, its
// OSIS code, its display name and the number of verses in each chapter, one
// row per book. The flat tables the finder and the generator read are derived
// from the rows at compile time, and the verse table is checked against them
// when the program is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

struct BookRow {
  std::string_view code;          // opens every printed line: "Gen", "Jhn"
  std::string_view osis;          // the OSIS book code: "Gen", "John"
  std::string_view name;          // as the help and the page show it
  std::string_view verse_counts;  // verses of chapter 1, 2, ... separated by spaces
};

// Row 0 belongs to BookIndex 0, no book: its code is what a line of an unknown
// book would print, and it has no chapters.
inline constexpr BookRow SentinelBookRow = {"TBD", "", "Undefined", ""};

// By BookIndex.
inline constexpr std::array<BookRow, BookCount + 1> BookTable = {{
    SentinelBookRow,
    {"Gen", "Gen", "Genesis",
     "31 25 24 26 32 22 24 22 29 32 32 20 18 24 21 16 27 33 38 18 34 24 20 67 "
     "34 35 46 22 35 43 55 32 20 31 29 43 36 30 23 23 57 38 34 34 28 34 31 22 "
     "33 26"},
    {"Exo", "Exod", "Exodus",
     "22 25 22 31 23 30 25 32 35 29 10 51 22 31 27 36 16 27 25 26 36 31 33 18 "
     "40 37 21 43 46 38 18 35 23 35 35 38 29 31 43 38"},
    {"Lev", "Lev", "Leviticus",
     "17 16 17 35 19 30 38 36 24 20 47 8 59 57 33 34 16 30 37 27 24 33 44 23 "
     "55 46 34"},
    {"Num", "Num", "Numbers",
     "54 34 51 49 31 27 89 26 23 36 35 16 33 45 41 50 13 32 22 29 35 41 30 25 "
     "18 65 23 31 40 16 54 42 56 29 34 13"},
    {"Deu", "Deut", "Deuteronomy",
     "46 37 29 49 33 25 26 20 29 22 32 32 18 29 23 22 20 22 21 20 23 30 25 22 "
     "19 19 26 68 29 20 30 52 29 12"},
    {"Jos", "Josh", "Joshua",
     "18 24 17 24 15 27 26 35 27 43 23 24 33 15 63 10 18 28 51 9 45 34 16 33"},
    {"Jdg", "Judg", "Judges", "36 23 31 24 31 40 25 35 57 18 40 15 25 20 20 31 13 31 30 48 25"},
    {"Rut", "Ruth", "Ruth", "22 23 18 22"},
    {"1Sa", "1Sam", "1 Samuel",
     "28 36 21 22 12 21 17 22 27 27 15 25 23 52 35 23 58 30 24 42 15 23 29 22 "
     "44 25 12 25 11 31 13"},
    {"2Sa", "2Sam", "2 Samuel",
     "27 32 39 12 25 23 29 18 13 19 27 31 39 33 37 23 29 33 43 26 22 51 39 25"},
    {"1Ki", "1Kgs", "1 Kings", "53 46 28 34 18 38 51 66 28 29 43 33 34 31 34 34 24 46 21 43 29 53"},
    {"2Ki", "2Kgs", "2 Kings",
     "18 25 27 44 27 33 20 29 37 36 21 21 25 29 38 20 41 37 37 21 26 20 37 20 "
     "30"},
    {"1Ch", "1Chr", "1 Chronicles",
     "54 55 24 43 26 81 40 40 44 14 47 40 14 17 29 43 27 17 19 8 30 19 32 31 "
     "31 32 34 21 30"},
    {"2Ch", "2Chr", "2 Chronicles",
     "17 18 17 22 14 42 22 18 31 19 23 16 22 15 19 14 19 34 11 37 20 12 21 27 "
     "28 23 9 27 36 27 21 33 25 33 27 23"},
    {"Ezr", "Ezra", "Ezra", "11 70 13 24 17 22 28 36 15 44"},
    {"Neh", "Neh", "Nehemiah", "11 20 32 23 19 19 73 18 38 39 36 47 31"},
    {"Est", "Esth", "Esther", "22 23 15 17 14 14 10 17 32 3"},
    {"Job", "Job", "Job",
     "22 13 26 21 27 30 21 22 35 22 20 25 28 22 35 22 16 21 29 29 34 30 17 25 "
     "6 14 23 28 25 31 40 22 33 37 16 33 24 41 30 24 34 17"},
    {"Psa", "Ps", "Psalms",
     "6 12 8 8 12 10 17 9 20 18 7 8 6 7 5 11 15 50 14 9 13 31 6 10 22 12 14 9 "
     "11 12 24 11 22 22 28 12 40 22 13 17 13 11 5 26 17 11 9 14 20 23 19 9 6 7 "
     "23 13 11 11 17 12 8 12 11 10 13 20 7 35 36 5 24 20 28 23 10 12 20 72 13 "
     "19 16 8 18 12 13 17 7 18 52 17 16 15 5 23 11 13 12 9 9 5 8 28 22 35 45 "
     "48 43 13 31 7 10 10 9 8 18 19 2 29 176 7 8 9 4 8 5 6 5 6 8 8 3 18 3 3 21 "
     "26 9 8 24 13 10 7 12 15 21 10 20 14 9 6"},
    {"Pro", "Prov", "Proverbs",
     "33 22 35 27 23 35 27 36 18 32 31 28 25 35 33 33 28 24 29 30 31 29 35 34 "
     "28 28 27 28 27 33 31"},
    {"Ecc", "Eccl", "Ecclesiastes", "18 26 22 16 20 12 29 17 18 20 10 14"},
    {"Son", "Song", "Song of Solomon", "17 17 11 16 16 13 13 14"},
    {"Isa", "Isa", "Isaiah",
     "31 22 26 6 30 13 25 22 21 34 16 6 22 32 9 14 14 7 25 6 17 25 18 23 12 21 "
     "13 29 24 33 9 20 24 17 10 22 38 22 8 31 29 25 28 28 25 13 15 22 26 11 23 "
     "15 12 17 13 12 21 14 21 22 11 12 19 12 25 24"},
    {"Jer", "Jer", "Jeremiah",
     "19 37 25 31 31 30 34 22 26 25 23 17 27 22 21 21 27 23 15 18 14 30 40 10 "
     "38 24 22 17 32 24 40 44 26 22 19 32 21 28 18 16 18 22 13 30 5 28 7 47 39 "
     "46 64 34"},
    {"Lam", "Lam", "Lamentations", "22 22 66 22 22"},
    {"Eze", "Ezek", "Ezekiel",
     "28 10 27 17 17 14 27 18 11 22 25 28 23 23 8 63 24 32 14 49 32 31 49 27 "
     "17 21 36 26 21 26 18 32 33 31 15 38 28 23 29 49 26 20 27 31 25 24 23 35"},
    {"Dan", "Dan", "Daniel", "21 49 30 37 31 28 28 27 27 21 45 13"},
    {"Hos", "Hos", "Hosea", "11 23 5 19 15 11 16 14 17 15 12 14 16 9"},
    {"Joe", "Joel", "Joel", "20 32 21"},
    {"Amo", "Amos", "Amos", "15 16 15 13 27 14 17 14 15"},
    {"Oba", "Obad", "Obadiah", "21"},
    {"Jon", "Jonah", "Jonah", "17 10 10 11"},
    {"Mic", "Mic", "Micah", "16 13 12 13 15 16 20"},
    {"Nah", "Nah", "Nahum", "15 13 19"},
    {"Hab", "Hab", "Habakkuk", "17 20 19"},
    {"Zep", "Zeph", "Zephaniah", "18 15 20"},
    {"Hag", "Hag", "Haggai", "15 23"},
    {"Zec", "Zech", "Zechariah", "21 13 10 14 11 15 14 23 17 12 17 14 9 21"},
    {"Mal", "Mal", "Malachi", "14 17 18 6"},
    {"Mat", "Matt", "Matthew",
     "25 23 17 25 48 34 29 34 38 42 30 50 58 36 39 28 27 35 30 34 46 46 39 51 "
     "46 75 66 20"},
    {"Mar", "Mark", "Mark", "45 28 35 41 43 56 37 38 50 52 33 44 37 72 47 20"},
    {"Luk", "Luke", "Luke",
     "80 52 38 44 39 49 50 56 62 42 54 59 35 35 32 31 37 43 48 47 38 71 56 53"},
    {"Jhn", "John", "John", "51 25 36 54 47 71 53 59 41 42 57 50 38 31 27 33 26 40 42 31 25"},
    {"Act", "Acts", "Acts",
     "26 47 26 37 42 15 60 40 43 48 30 25 52 28 41 40 34 28 41 38 40 30 35 27 "
     "27 32 44 31"},
    {"Rom", "Rom", "Romans", "32 29 31 25 21 23 25 39 33 21 36 21 14 23 33 27"},
    {"1Co", "1Cor", "1 Corinthians", "31 16 23 21 13 20 40 13 27 33 34 31 13 40 58 24"},
    {"2Co", "2Cor", "2 Corinthians", "24 17 18 18 21 18 16 24 15 18 33 21 14"},
    {"Gal", "Gal", "Galatians", "24 21 29 31 26 18"},
    {"Eph", "Eph", "Ephesians", "23 22 21 32 33 24"},
    {"Php", "Phil", "Philippians", "30 30 21 23"},
    {"Col", "Col", "Colossians", "29 23 25 18"},
    {"1Th", "1Thess", "1 Thessalonians", "10 20 13 18 28"},
    {"2Th", "2Thess", "2 Thessalonians", "12 17 18"},
    {"1Ti", "1Tim", "1 Timothy", "20 15 16 16 25 21"},
    {"2Ti", "2Tim", "2 Timothy", "18 26 17 22"},
    {"Tit", "Titus", "Titus", "16 15 15"},
    {"Phm", "Phlm", "Philemon", "25"},
    {"Heb", "Heb", "Hebrews", "14 18 19 16 14 20 28 13 28 39 40 29 25"},
    {"Jam", "Jas", "James", "27 26 18 17 20"},
    {"1Pe", "1Pet", "1 Peter", "25 25 22 19 14"},
    {"2Pe", "2Pet", "2 Peter", "21 22 18"},
    {"1Jn", "1John", "1 John", "10 29 24 21 21"},
    {"2Jn", "2John", "2 John", "13"},
    {"3Jn", "3John", "3 John", "15"},
    {"Jud", "Jude", "Jude", "25"},
    {"Rev", "Rev", "Revelation",
     "20 29 22 11 14 17 17 13 21 11 19 17 18 20 8 21 18 24 21 15 27 21"},
}};

namespace detail {

// Calls take(n) for each number of a row's verse counts.
template <typename Take>
constexpr void for_each_count(std::string_view counts, Take take) {
  unsigned value = 0;
  bool any = false;
  for (const char c : counts) {
    if (c == ' ') {
      if (any) take(value);
      value = 0;
      any = false;
    } else {
      value = value * 10 + static_cast<unsigned>(c - '0');
      any = true;
    }
  }
  if (any) take(value);
}

constexpr std::array<std::uint8_t, BookCount + 1> make_chapter_counts() {
  std::array<std::uint8_t, BookCount + 1> counts{};
  for (std::size_t book = 0; book <= BookCount; ++book)
    for_each_count(BookTable[book].verse_counts, [&](unsigned) { ++counts[book]; });
  return counts;
}

constexpr std::array<std::uint8_t, ChapterCount> make_verse_counts() {
  std::array<std::uint8_t, ChapterCount> counts{};
  std::size_t next = 0;
  for (std::size_t book = 1; book <= BookCount; ++book)
    for_each_count(BookTable[book].verse_counts,
                   [&](unsigned n) { counts[next++] = static_cast<std::uint8_t>(n); });
  return counts;
}

constexpr std::array<std::string_view, BookCount + 1> make_record_codes() {
  std::array<std::string_view, BookCount + 1> codes{};
  for (std::size_t book = 0; book <= BookCount; ++book) codes[book] = BookTable[book].code;
  return codes;
}

}  // namespace detail

// The code that opens each book's printed lines, by BookIndex; row 0 is "TBD".
inline constexpr std::array<std::string_view, BookCount + 1> RecordCodeTable =
    detail::make_record_codes();

// Number of chapters of each book, by BookIndex.
inline constexpr std::array<std::uint8_t, BookCount + 1> BookChapterCounts =
    detail::make_chapter_counts();

// Verses in every chapter, all books back to back in canonical order.
inline constexpr std::array<std::uint8_t, ChapterCount> ChapterVerseCounts =
    detail::make_verse_counts();

namespace detail {
constexpr std::size_t total_chapters() {
  std::size_t total = 0;
  for (const std::uint8_t n : BookChapterCounts) total += n;
  return total;
}
constexpr std::size_t total_verses() {
  std::size_t total = 0;
  for (const std::uint8_t n : ChapterVerseCounts) total += n;
  return total;
}
}  // namespace detail

static_assert(detail::total_chapters() == ChapterCount, "the rows name every chapter once");
static_assert(detail::total_verses() == VerseCount, "the rows count every verse once");

}  // namespace lumo
