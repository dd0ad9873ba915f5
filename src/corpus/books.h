// The fixed book tables: record codes, book names with their aliases, and the
// number of verses in every chapter. The verse table is checked against these
// at build time, and the finder derives its chapter offsets from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "corpus/types.h"

namespace lumo {

// Three-character code that opens every record, by BookIndex; row 0 is "TBD".
inline constexpr std::array<std::string_view, BookCount + 1> RecordCodeTable = {
    "TBD", "Gen", "Exo", "Lev", "Num", "Deu", "Jos", "Jdg", "Rut", "1Sa", "2Sa", "1Ki",
    "2Ki", "1Ch", "2Ch", "Ezr", "Neh", "Est", "Job", "Psa", "Pro", "Ecc", "Son", "Isa",
    "Jer", "Lam", "Eze", "Dan", "Hos", "Joe", "Amo", "Oba", "Jon", "Mic", "Nah", "Hab",
    "Zep", "Hag", "Zec", "Mal", "Mat", "Mar", "Luk", "Jhn", "Act", "Rom", "1Co", "2Co",
    "Gal", "Eph", "Php", "Col", "1Th", "2Th", "1Ti", "2Ti", "Tit", "Phm", "Heb", "Jam",
    "1Pe", "2Pe", "1Jn", "2Jn", "3Jn", "Jud", "Rev",
};

// The aliases of one book, in table order. Only the names given are ever
// visited, so an unused slot can never be taken for an empty name.
struct AliasList {
  std::array<std::string_view, 7> slots{};
  std::size_t count = 0;

  constexpr AliasList(std::initializer_list<std::string_view> names) {
    // More names than slots stops the build here.
    for (const std::string_view name : names) slots[count++] = name;
  }
  constexpr const std::string_view* begin() const { return slots.data(); }
  constexpr const std::string_view* end() const { return slots.data() + count; }
  constexpr std::size_t size() const { return count; }
  constexpr std::string_view operator[](std::size_t i) const { return slots[i]; }
};

// A book's names: the display name the help shows (never matched by a
// lookup), the canonical abbreviation in mixed case, then the lower-case
// aliases.
struct BookNameRow {
  std::string_view display;
  std::string_view abbreviation;
  AliasList aliases;
};

// By BookIndex. Row 0 is a sentinel that no lookup consults.
inline constexpr std::array<BookNameRow, BookCount + 1> BookNameTable = {{
    {"Undefined", "ABCDEFG", {"deadbeef"}},
    {"Genesis", "Gen", {"ge", "genesis"}},
    {"Exodus", "Ex", {"exo", "exod", "exodus", "exd"}},
    {"Leviticus", "Lev", {"leviticus", "le", "levi", "lv"}},
    {"Numbers", "Num", {"numbers", "nu", "numb", "number"}},
    {"Deuteronomy", "Deu", {"deuteronomy", "deut", "de", "dt"}},
    {"Joshua", "Jos", {"joshua", "josh"}},
    {"Judges", "Judg", {"judges", "jud", "ju", "jdg"}},
    {"Ruth", "Ruth", {"ru", "rut"}},
    {"1 Samuel", "1Sa", {"1sam", "1samuel", "isamuel"}},
    {"2 Samuel", "2Sa", {"2sam", "2samuel", "iisamuel"}},
    {"1 Kings", "1Ki", {"1king", "1kings", "ikings"}},
    {"2 Kings", "2Ki", {"2king", "2kings", "iikings"}},
    {"1 Chronicles", "1Chr", {"1ch", "1chron", "1chronicles", "ichronicles"}},
    {"2 Chronicles", "2Chr", {"2ch", "2chron", "2chronicles", "iichronicles"}},
    {"Ezra", "Ezr", {"ezra"}},
    {"Nehemiah", "Neh", {"nehemiah", "ne", "nehamiah"}},
    {"Esther", "Es", {"esther", "est", "esth"}},
    {"Job", "Job", {"jo", "jb"}},
    {"Psalms", "Ps", {"psalms", "psa", "psalm", "psm"}},
    {"Proverbs", "Prov", {"proverbs", "pr", "pro", "proverb", "prv", "prvbs"}},
    {"Ecclesiastes", "Ec", {"ecclesiastes", "eccl", "ecc", "eccles", "ecl"}},
    {"Song of Solomon", "Song", {"so", "son", "songs", "sos", "can", "cant", "canticles"}},
    {"Isaiah", "Isa", {"isaiah", "is"}},
    {"Jeremiah", "Jer", {"jerimiah", "jeremiah", "je", "jere"}},
    {"Lamentations", "Lam", {"lamentations", "la", "lamentation"}},
    {"Ezekiel", "Ezek", {"ezekiel", "eze", "ezk"}},
    {"Daniel", "Dan", {"daniel", "dn", "dl", "da"}},
    {"Hosea", "Hos", {"hosea", "ho"}},
    {"Joel", "Joel", {"joe", "jl"}},
    {"Amos", "Amos", {"am", "amo"}},
    {"Obadiah", "Obad", {"obadiah", "oba", "ob"}},
    {"Jonah", "Jon", {"jonah", "jnh"}},
    {"Micah", "Mic", {"micah", "mi"}},
    {"Nahum", "Nah", {"nahum", "na"}},
    {"Habakkuk", "Hab", {"habakkuk", "ha", "habakuk"}},
    {"Zephaniah", "Zeph", {"zephaniah", "zep"}},
    {"Haggai", "Hag", {"haggia", "hg", "haggai"}},
    {"Zechariah", "Zech", {"zechariah", "zch", "zec"}},
    {"Malachi", "Mal", {"malachi"}},
    {"Matthew", "Matt", {"matthew", "mt", "mat"}},
    {"Mark", "Mark", {"mrk", "mk", "mr"}},
    {"Luke", "Luke", {"lu", "lke", "luk", "lk"}},
    {"John", "John", {"jn", "jhn"}},
    {"Acts", "Acts", {"ac", "act"}},
    {"Romans", "Rom", {"romans", "ro", "rm", "roman"}},
    {"1 Corinthians", "1Cor", {"1co", "1corinthians", "icorinthians"}},
    {"2 Corinthians", "2Cor", {"2co", "2corinthians", "iicorinthians"}},
    {"Galatians", "Gal", {"galatians", "galatian", "ga", "gala", "galat"}},
    {"Ephesians", "Eph", {"ephesians", "ep", "ephes", "ephe", "ephs"}},
    {"Philippians", "Phil", {"philippians", "phi", "ph", "php", "philip"}},
    {"Colossians", "Col", {"colossians", "co", "colossian", "colos", "coloss"}},
    {"1 Thessalonians", "1Th", {"1thess", "1thessalonians", "ithessalonians"}},
    {"2 Thessalonians", "2Th", {"2thess", "2thessalonians", "iithessalonians"}},
    {"1 Timothy", "1Tim", {"1ti", "1timothy", "itimothy"}},
    {"2 Timothy", "2Tim", {"2ti", "2timothy", "iitimothy"}},
    {"Titus", "Titus", {"tit"}},
    {"Philemon", "Philem", {"philemon", "phlmn", "phm", "phile"}},
    {"Hebrews", "Heb", {"hebrews", "he", "hebrew"}},
    {"James", "James", {"jam", "ja", "jas", "jms", "jame", "jm"}},
    {"1 Peter", "1Pet", {"1pe", "1peter", "ipeter"}},
    {"2 Peter", "2Pet", {"2pe", "2peter", "iipeter"}},
    {"1 John", "1Jn", {"1john", "1jo", "ijohn"}},
    {"2 John", "2Jn", {"2john", "2jo", "iijohn"}},
    {"3 John", "3Jn", {"3john", "3jo", "iiijohn"}},
    {"Jude", "Jude", {"jud", "ju"}},
    {"Revelation", "Rev", {"revelation", "re", "revelations", "rv"}},
}};

// Number of chapters of each book, by BookIndex.
inline constexpr std::array<std::uint8_t, BookCount + 1> BookChapterCounts = {
    0,  50, 40, 27, 36, 34, 24, 21, 4, 31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31, 12, 8,
    66, 52, 5,  48, 12, 14, 3,  9,  1, 4,  7,  3,  3,  3,  2,  14, 4,  28, 16, 24,  21, 28, 16,
    16, 13, 6,  6,  4,  4,  5,  3,  6, 4,  3,  1,  13, 5,  5,  3,  5,  1,  1,  1,   22,
};

// Verses in every chapter, all books back to back in canonical order.
// clang-format off
inline constexpr std::array<std::uint8_t, ChapterCount> ChapterVerseCounts = {
    /* Gen */ 31, 25, 24, 26, 32, 22, 24, 22, 29, 32, 32, 20, 18, 24, 21, 16, 27, 33, 38, 18,
              34, 24, 20, 67, 34, 35, 46, 22, 35, 43, 55, 32, 20, 31, 29, 43, 36, 30, 23, 23,
              57, 38, 34, 34, 28, 34, 31, 22, 33, 26,
    /* Exo */ 22, 25, 22, 31, 23, 30, 25, 32, 35, 29, 10, 51, 22, 31, 27, 36, 16, 27, 25, 26,
              36, 31, 33, 18, 40, 37, 21, 43, 46, 38, 18, 35, 23, 35, 35, 38, 29, 31, 43, 38,
    /* Lev */ 17, 16, 17, 35, 19, 30, 38, 36, 24, 20, 47, 8, 59, 57, 33, 34, 16, 30, 37, 27,
              24, 33, 44, 23, 55, 46, 34,
    /* Num */ 54, 34, 51, 49, 31, 27, 89, 26, 23, 36, 35, 16, 33, 45, 41, 50, 13, 32, 22, 29,
              35, 41, 30, 25, 18, 65, 23, 31, 40, 16, 54, 42, 56, 29, 34, 13,
    /* Deu */ 46, 37, 29, 49, 33, 25, 26, 20, 29, 22, 32, 32, 18, 29, 23, 22, 20, 22, 21, 20,
              23, 30, 25, 22, 19, 19, 26, 68, 29, 20, 30, 52, 29, 12,
    /* Jos */ 18, 24, 17, 24, 15, 27, 26, 35, 27, 43, 23, 24, 33, 15, 63, 10, 18, 28, 51, 9,
              45, 34, 16, 33,
    /* Jdg */ 36, 23, 31, 24, 31, 40, 25, 35, 57, 18, 40, 15, 25, 20, 20, 31, 13, 31, 30, 48,
              25,
    /* Rut */ 22, 23, 18, 22,
    /* 1Sa */ 28, 36, 21, 22, 12, 21, 17, 22, 27, 27, 15, 25, 23, 52, 35, 23, 58, 30, 24, 42,
              15, 23, 29, 22, 44, 25, 12, 25, 11, 31, 13,
    /* 2Sa */ 27, 32, 39, 12, 25, 23, 29, 18, 13, 19, 27, 31, 39, 33, 37, 23, 29, 33, 43, 26,
              22, 51, 39, 25,
    /* 1Ki */ 53, 46, 28, 34, 18, 38, 51, 66, 28, 29, 43, 33, 34, 31, 34, 34, 24, 46, 21, 43,
              29, 53,
    /* 2Ki */ 18, 25, 27, 44, 27, 33, 20, 29, 37, 36, 21, 21, 25, 29, 38, 20, 41, 37, 37, 21,
              26, 20, 37, 20, 30,
    /* 1Ch */ 54, 55, 24, 43, 26, 81, 40, 40, 44, 14, 47, 40, 14, 17, 29, 43, 27, 17, 19, 8,
              30, 19, 32, 31, 31, 32, 34, 21, 30,
    /* 2Ch */ 17, 18, 17, 22, 14, 42, 22, 18, 31, 19, 23, 16, 22, 15, 19, 14, 19, 34, 11, 37,
              20, 12, 21, 27, 28, 23, 9, 27, 36, 27, 21, 33, 25, 33, 27, 23,
    /* Ezr */ 11, 70, 13, 24, 17, 22, 28, 36, 15, 44,
    /* Neh */ 11, 20, 32, 23, 19, 19, 73, 18, 38, 39, 36, 47, 31,
    /* Est */ 22, 23, 15, 17, 14, 14, 10, 17, 32, 3,
    /* Job */ 22, 13, 26, 21, 27, 30, 21, 22, 35, 22, 20, 25, 28, 22, 35, 22, 16, 21, 29, 29,
              34, 30, 17, 25, 6, 14, 23, 28, 25, 31, 40, 22, 33, 37, 16, 33, 24, 41, 30, 24,
              34, 17,
    /* Psa */ 6, 12, 8, 8, 12, 10, 17, 9, 20, 18, 7, 8, 6, 7, 5, 11, 15, 50, 14, 9,
              13, 31, 6, 10, 22, 12, 14, 9, 11, 12, 24, 11, 22, 22, 28, 12, 40, 22, 13, 17,
              13, 11, 5, 26, 17, 11, 9, 14, 20, 23, 19, 9, 6, 7, 23, 13, 11, 11, 17, 12,
              8, 12, 11, 10, 13, 20, 7, 35, 36, 5, 24, 20, 28, 23, 10, 12, 20, 72, 13, 19,
              16, 8, 18, 12, 13, 17, 7, 18, 52, 17, 16, 15, 5, 23, 11, 13, 12, 9, 9, 5,
              8, 28, 22, 35, 45, 48, 43, 13, 31, 7, 10, 10, 9, 8, 18, 19, 2, 29, 176, 7,
              8, 9, 4, 8, 5, 6, 5, 6, 8, 8, 3, 18, 3, 3, 21, 26, 9, 8, 24, 13,
              10, 7, 12, 15, 21, 10, 20, 14, 9, 6,
    /* Pro */ 33, 22, 35, 27, 23, 35, 27, 36, 18, 32, 31, 28, 25, 35, 33, 33, 28, 24, 29, 30,
              31, 29, 35, 34, 28, 28, 27, 28, 27, 33, 31,
    /* Ecc */ 18, 26, 22, 16, 20, 12, 29, 17, 18, 20, 10, 14,
    /* Son */ 17, 17, 11, 16, 16, 13, 13, 14,
    /* Isa */ 31, 22, 26, 6, 30, 13, 25, 22, 21, 34, 16, 6, 22, 32, 9, 14, 14, 7, 25, 6,
              17, 25, 18, 23, 12, 21, 13, 29, 24, 33, 9, 20, 24, 17, 10, 22, 38, 22, 8, 31,
              29, 25, 28, 28, 25, 13, 15, 22, 26, 11, 23, 15, 12, 17, 13, 12, 21, 14, 21, 22,
              11, 12, 19, 12, 25, 24,
    /* Jer */ 19, 37, 25, 31, 31, 30, 34, 22, 26, 25, 23, 17, 27, 22, 21, 21, 27, 23, 15, 18,
              14, 30, 40, 10, 38, 24, 22, 17, 32, 24, 40, 44, 26, 22, 19, 32, 21, 28, 18, 16,
              18, 22, 13, 30, 5, 28, 7, 47, 39, 46, 64, 34,
    /* Lam */ 22, 22, 66, 22, 22,
    /* Eze */ 28, 10, 27, 17, 17, 14, 27, 18, 11, 22, 25, 28, 23, 23, 8, 63, 24, 32, 14, 49,
              32, 31, 49, 27, 17, 21, 36, 26, 21, 26, 18, 32, 33, 31, 15, 38, 28, 23, 29, 49,
              26, 20, 27, 31, 25, 24, 23, 35,
    /* Dan */ 21, 49, 30, 37, 31, 28, 28, 27, 27, 21, 45, 13,
    /* Hos */ 11, 23, 5, 19, 15, 11, 16, 14, 17, 15, 12, 14, 16, 9,
    /* Joe */ 20, 32, 21,
    /* Amo */ 15, 16, 15, 13, 27, 14, 17, 14, 15,
    /* Oba */ 21,
    /* Jon */ 17, 10, 10, 11,
    /* Mic */ 16, 13, 12, 13, 15, 16, 20,
    /* Nah */ 15, 13, 19,
    /* Hab */ 17, 20, 19,
    /* Zep */ 18, 15, 20,
    /* Hag */ 15, 23,
    /* Zec */ 21, 13, 10, 14, 11, 15, 14, 23, 17, 12, 17, 14, 9, 21,
    /* Mal */ 14, 17, 18, 6,
    /* Mat */ 25, 23, 17, 25, 48, 34, 29, 34, 38, 42, 30, 50, 58, 36, 39, 28, 27, 35, 30, 34,
              46, 46, 39, 51, 46, 75, 66, 20,
    /* Mar */ 45, 28, 35, 41, 43, 56, 37, 38, 50, 52, 33, 44, 37, 72, 47, 20,
    /* Luk */ 80, 52, 38, 44, 39, 49, 50, 56, 62, 42, 54, 59, 35, 35, 32, 31, 37, 43, 48, 47,
              38, 71, 56, 53,
    /* Jhn */ 51, 25, 36, 54, 47, 71, 53, 59, 41, 42, 57, 50, 38, 31, 27, 33, 26, 40, 42, 31,
              25,
    /* Act */ 26, 47, 26, 37, 42, 15, 60, 40, 43, 48, 30, 25, 52, 28, 41, 40, 34, 28, 41, 38,
              40, 30, 35, 27, 27, 32, 44, 31,
    /* Rom */ 32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 23, 33, 27,
    /* 1Co */ 31, 16, 23, 21, 13, 20, 40, 13, 27, 33, 34, 31, 13, 40, 58, 24,
    /* 2Co */ 24, 17, 18, 18, 21, 18, 16, 24, 15, 18, 33, 21, 14,
    /* Gal */ 24, 21, 29, 31, 26, 18,
    /* Eph */ 23, 22, 21, 32, 33, 24,
    /* Php */ 30, 30, 21, 23,
    /* Col */ 29, 23, 25, 18,
    /* 1Th */ 10, 20, 13, 18, 28,
    /* 2Th */ 12, 17, 18,
    /* 1Ti */ 20, 15, 16, 16, 25, 21,
    /* 2Ti */ 18, 26, 17, 22,
    /* Tit */ 16, 15, 15,
    /* Phm */ 25,
    /* Heb */ 14, 18, 19, 16, 14, 20, 28, 13, 28, 39, 40, 29, 25,
    /* Jam */ 27, 26, 18, 17, 20,
    /* 1Pe */ 25, 25, 22, 19, 14,
    /* 2Pe */ 21, 22, 18,
    /* 1Jn */ 10, 29, 24, 21, 21,
    /* 2Jn */ 13,
    /* 3Jn */ 15,
    /* Jud */ 25,
    /* Rev */ 20, 29, 22, 11, 14, 17, 17, 13, 21, 11, 19, 17, 18, 20, 8, 21, 18, 24, 21, 15,
              27, 21,
};
// clang-format on

}  // namespace lumo
