// The book table: every fact of every book, one row per book, written once.
// Its codes and names, the names the lookup and the recognizer read, the
// heading of a chapter, the number of verses in each chapter. Everything else
// is derived from it: the flat tables the finder, the lookup and the
// generators read, at compile time here and in the engines; the manual
// pages, the completions and the exported lumo_tables.json, by the build
// (tools/gen_docs.cc). The verse table is checked against the verse counts
// when the program is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

// Where a row's list holds several forms they are separated by ", "; the
// lookup's aliases alone are separated by single spaces, as the help prints
// them.
struct BookRow {
  // make_record_codes copies this field of every row, row 0's included, into RecordCodeTable by
  // BookIndex.
  std::string_view code = {};  // opens every printed line: "Gen", "Jhn"
  // Not always the same as code: Exodus is "Exod" here and "Exo" in code, John is "John" against
  // "Jhn".
  std::string_view osis = {};  // the OSIS book code: "Gen", "John"
  // Upper case, but not code upper-cased: Song of Solomon is "SNG" against "Son", Ezekiel "EZK"
  // against "Eze", Nahum "NAM" against "Nah".
  std::string_view usfm = {};  // the USFM book code: "GEN", "SNG"
  // heading_of falls back to this whenever heading is empty, so for most rows it is also the
  // chapter heading.
  std::string_view name = {};  // as the help and the page show it
  // A row that leaves it out, as the sentinel row does, takes Old.
  Testament testament = Testament::Old;
  // Set in the Psalms row alone in this table; heading_of reads it.
  std::string_view heading = {};       // a chapter's heading, when not the name: "Psalm"
  // Often differs from code: Esther is "Es" here and "Est" in code, 1 Chronicles "1Chr" against
  // "1Ch".
  std::string_view abbreviation = {};  // the lookup's canonical name, as the help prints it
  // Single spaces only, none leading or trailing: count_aliases sizes the alias array from the
  // number of spaces, and make_alias_index fills it by splitting at each space, so both must see
  // the same names. An empty list gives the book no aliases at all.
  std::string_view aliases = {};       // the lookup's other names, lower case
  std::string_view sbl = {};           // the SBL Handbook's abbreviation: "1 Kgs"
  // Frequently not the same as sbl: Genesis is "Gn" here against "Gen", 1 Thessalonians "1 Thes"
  // against "1 Thess".
  std::string_view catholic = {};      // the Catholic editions' abbreviation: "1 Kgs", "Gn"
  // A ", "-separated list read through for_each_form; the Ecclesiastes row holds two forms, "Qoh"
  // and "Qoheleth".
  std::string_view forms = {};         // other forms people write: "Song of Songs"
  // Forms that are everyday English words, and the evidence they need to
  // count as the book in prose: a capital and a chapter ("Job 3"), or a
  // capital and chapter:verse ("Is 53:5"; a chapter is enough after a citing
  // word or beside another reference of the sentence: "see Lam 3").
  std::string_view needs_capital = {};
  // The same ", "-separated shape as needs_capital, in lower case; its forms need not be among the
  // row's aliases, as "sg" in the Song of Solomon row shows.
  std::string_view needs_verse = {};
  // Each number must stay below 256, because make_verse_counts narrows it to uint8_t, and so must
  // the count of numbers, which make_chapter_counts keeps in a uint8_t as the chapter count. Every
  // character other than a space is read as a digit. Example: Ruth's "22 23 18 22" gives 4
  // chapters and 85 verses.
  std::string_view verse_counts = {};  // verses of chapter 1, 2, ... separated by spaces
};

// Row 0 belongs to BookIndex 0, no book: its code is what a line of an unknown
// book would print, it has no chapters, and no lookup consults its names.
inline constexpr BookRow SentinelBookRow = {
    .code = "TBD", .name = "Undefined", .abbreviation = "ABCDEFG", .aliases = "deadbeef"};

// By BookIndex: every fact of a book is written here once. The lookup's names
// are lumo_app's and must not change.
inline constexpr std::array<BookRow, BookCount + 1> BookTable = {{
    SentinelBookRow,
    {.code = "Gen",
     .osis = "Gen",
     .usfm = "GEN",
     .name = "Genesis",
     .testament = Testament::Old,
     .abbreviation = "Gen",
     .aliases = "ge genesis",
     .sbl = "Gen",
     .catholic = "Gn",
     .needs_verse = "ge",
     .verse_counts = "31 25 24 26 32 22 24 22 29 32 32 20 18 24 21 16 27 33 38 18 34 24 20 67 34 "
                     "35 46 22 35 43 55 32 20 31 29 43 36 30 23 23 57 38 34 34 28 34 31 22 33 26"},
    {.code = "Exo",
     .osis = "Exod",
     .usfm = "EXO",
     .name = "Exodus",
     .testament = Testament::Old,
     .abbreviation = "Ex",
     .aliases = "exo exod exodus exd",
     .sbl = "Exod",
     .catholic = "Ex",
     .needs_verse = "ex",
     .verse_counts = "22 25 22 31 23 30 25 32 35 29 10 51 22 31 27 36 16 27 25 26 36 31 33 18 40 "
                     "37 21 43 46 38 18 35 23 35 35 38 29 31 43 38"},
    {.code = "Lev",
     .osis = "Lev",
     .usfm = "LEV",
     .name = "Leviticus",
     .testament = Testament::Old,
     .abbreviation = "Lev",
     .aliases = "leviticus le levi lv",
     .sbl = "Lev",
     .catholic = "Lv",
     .needs_verse = "le",
     .verse_counts =
         "17 16 17 35 19 30 38 36 24 20 47 8 59 57 33 34 16 30 37 27 24 33 44 23 55 46 34"},
    {.code = "Num",
     .osis = "Num",
     .usfm = "NUM",
     .name = "Numbers",
     .testament = Testament::Old,
     .abbreviation = "Num",
     .aliases = "numbers nu numb number",
     .sbl = "Num",
     .catholic = "Nm",
     .needs_capital = "numbers",
     .needs_verse = "nu, numb, number",
     .verse_counts = "54 34 51 49 31 27 89 26 23 36 35 16 33 45 41 50 13 32 22 29 35 41 30 25 18 "
                     "65 23 31 40 16 54 42 56 29 34 13"},
    {.code = "Deu",
     .osis = "Deut",
     .usfm = "DEU",
     .name = "Deuteronomy",
     .testament = Testament::Old,
     .abbreviation = "Deu",
     .aliases = "deuteronomy deut de dt",
     .sbl = "Deut",
     .catholic = "Dt",
     .needs_verse = "de",
     .verse_counts = "46 37 29 49 33 25 26 20 29 22 32 32 18 29 23 22 20 22 21 20 23 30 25 22 19 "
                     "19 26 68 29 20 30 52 29 12"},
    {.code = "Jos",
     .osis = "Josh",
     .usfm = "JOS",
     .name = "Joshua",
     .testament = Testament::Old,
     .abbreviation = "Jos",
     .aliases = "joshua josh",
     .sbl = "Josh",
     .catholic = "Jos",
     .verse_counts = "18 24 17 24 15 27 26 35 27 43 23 24 33 15 63 10 18 28 51 9 45 34 16 33"},
    {.code = "Jdg",
     .osis = "Judg",
     .usfm = "JDG",
     .name = "Judges",
     .testament = Testament::Old,
     .abbreviation = "Judg",
     .aliases = "judges jud ju jdg",
     .sbl = "Judg",
     .catholic = "Jgs",
     .needs_capital = "judges",
     .needs_verse = "ju",
     .verse_counts = "36 23 31 24 31 40 25 35 57 18 40 15 25 20 20 31 13 31 30 48 25"},
    {.code = "Rut",
     .osis = "Ruth",
     .usfm = "RUT",
     .name = "Ruth",
     .testament = Testament::Old,
     .abbreviation = "Ruth",
     .aliases = "ru rut",
     .sbl = "Ruth",
     .catholic = "Ru",
     .needs_verse = "ru, rut",
     .verse_counts = "22 23 18 22"},
    {.code = "1Sa",
     .osis = "1Sam",
     .usfm = "1SA",
     .name = "1 Samuel",
     .testament = Testament::Old,
     .abbreviation = "1Sa",
     .aliases = "1sam 1samuel isamuel",
     .sbl = "1 Sam",
     .catholic = "1 Sm",
     .verse_counts = "28 36 21 22 12 21 17 22 27 27 15 25 23 52 35 23 58 30 24 42 15 23 29 22 44 "
                     "25 12 25 11 31 13"},
    {.code = "2Sa",
     .osis = "2Sam",
     .usfm = "2SA",
     .name = "2 Samuel",
     .testament = Testament::Old,
     .abbreviation = "2Sa",
     .aliases = "2sam 2samuel iisamuel",
     .sbl = "2 Sam",
     .catholic = "2 Sm",
     .verse_counts = "27 32 39 12 25 23 29 18 13 19 27 31 39 33 37 23 29 33 43 26 22 51 39 25"},
    {.code = "1Ki",
     .osis = "1Kgs",
     .usfm = "1KI",
     .name = "1 Kings",
     .testament = Testament::Old,
     .abbreviation = "1Ki",
     .aliases = "1king 1kings ikings",
     .sbl = "1 Kgs",
     .catholic = "1 Kgs",
     .verse_counts = "53 46 28 34 18 38 51 66 28 29 43 33 34 31 34 34 24 46 21 43 29 53"},
    {.code = "2Ki",
     .osis = "2Kgs",
     .usfm = "2KI",
     .name = "2 Kings",
     .testament = Testament::Old,
     .abbreviation = "2Ki",
     .aliases = "2king 2kings iikings",
     .sbl = "2 Kgs",
     .catholic = "2 Kgs",
     .verse_counts = "18 25 27 44 27 33 20 29 37 36 21 21 25 29 38 20 41 37 37 21 26 20 37 20 30"},
    {.code = "1Ch",
     .osis = "1Chr",
     .usfm = "1CH",
     .name = "1 Chronicles",
     .testament = Testament::Old,
     .abbreviation = "1Chr",
     .aliases = "1ch 1chron 1chronicles ichronicles",
     .sbl = "1 Chr",
     .catholic = "1 Chr",
     .verse_counts =
         "54 55 24 43 26 81 40 40 44 14 47 40 14 17 29 43 27 17 19 8 30 19 32 31 31 32 34 21 30"},
    {.code = "2Ch",
     .osis = "2Chr",
     .usfm = "2CH",
     .name = "2 Chronicles",
     .testament = Testament::Old,
     .abbreviation = "2Chr",
     .aliases = "2ch 2chron 2chronicles iichronicles",
     .sbl = "2 Chr",
     .catholic = "2 Chr",
     .verse_counts = "17 18 17 22 14 42 22 18 31 19 23 16 22 15 19 14 19 34 11 37 20 12 21 27 28 "
                     "23 9 27 36 27 21 33 25 33 27 23"},
    {.code = "Ezr",
     .osis = "Ezra",
     .usfm = "EZR",
     .name = "Ezra",
     .testament = Testament::Old,
     .abbreviation = "Ezr",
     .aliases = "ezra",
     .sbl = "Ezra",
     .catholic = "Ezr",
     .verse_counts = "11 70 13 24 17 22 28 36 15 44"},
    {.code = "Neh",
     .osis = "Neh",
     .usfm = "NEH",
     .name = "Nehemiah",
     .testament = Testament::Old,
     .abbreviation = "Neh",
     .aliases = "nehemiah ne nehamiah",
     .sbl = "Neh",
     .catholic = "Neh",
     .needs_verse = "ne",
     .verse_counts = "11 20 32 23 19 19 73 18 38 39 36 47 31"},
    {.code = "Est",
     .osis = "Esth",
     .usfm = "EST",
     .name = "Esther",
     .testament = Testament::Old,
     .abbreviation = "Es",
     .aliases = "esther est esth",
     .sbl = "Esth",
     .catholic = "Est",
     .needs_verse = "es, est",
     .verse_counts = "22 23 15 17 14 14 10 17 32 3"},
    {.code = "Job",
     .osis = "Job",
     .usfm = "JOB",
     .name = "Job",
     .testament = Testament::Old,
     .abbreviation = "Job",
     .aliases = "jo jb",
     .sbl = "Job",
     .catholic = "Jb",
     .needs_capital = "job",
     .needs_verse = "jo, jb",
     .verse_counts = "22 13 26 21 27 30 21 22 35 22 20 25 28 22 35 22 16 21 29 29 34 30 17 25 6 14 "
                     "23 28 25 31 40 22 33 37 16 33 24 41 30 24 34 17"},
    {.code = "Psa",
     .osis = "Ps",
     .usfm = "PSA",
     .name = "Psalms",
     .testament = Testament::Old,
     .heading = "Psalm",
     .abbreviation = "Ps",
     .aliases = "psalms psa psalm psm",
     .sbl = "Ps",
     .catholic = "Ps",
     .forms = "Pss",
     .verse_counts =
         "6 12 8 8 12 10 17 9 20 18 7 8 6 7 5 11 15 50 14 9 13 31 6 10 22 12 14 9 11 12 24 11 22 "
         "22 28 12 40 22 13 17 13 11 5 26 17 11 9 14 20 23 19 9 6 7 23 13 11 11 17 12 8 12 11 10 "
         "13 20 7 35 36 5 24 20 28 23 10 12 20 72 13 19 16 8 18 12 13 17 7 18 52 17 16 15 5 23 11 "
         "13 12 9 9 5 8 28 22 35 45 48 43 13 31 7 10 10 9 8 18 19 2 29 176 7 8 9 4 8 5 6 5 6 8 8 3 "
         "18 3 3 21 26 9 8 24 13 10 7 12 15 21 10 20 14 9 6"},
    {.code = "Pro",
     .osis = "Prov",
     .usfm = "PRO",
     .name = "Proverbs",
     .testament = Testament::Old,
     .abbreviation = "Prov",
     .aliases = "proverbs pr pro proverb prv prvbs",
     .sbl = "Prov",
     .catholic = "Prv",
     .needs_verse = "pr, pro",
     .verse_counts = "33 22 35 27 23 35 27 36 18 32 31 28 25 35 33 33 28 24 29 30 31 29 35 34 28 "
                     "28 27 28 27 33 31"},
    {.code = "Ecc",
     .osis = "Eccl",
     .usfm = "ECC",
     .name = "Ecclesiastes",
     .testament = Testament::Old,
     .abbreviation = "Ec",
     .aliases = "ecclesiastes eccl ecc eccles ecl",
     .sbl = "Eccl",
     .catholic = "Eccl",
     .forms = "Qoh, Qoheleth",
     .needs_verse = "ec",
     .verse_counts = "18 26 22 16 20 12 29 17 18 20 10 14"},
    {.code = "Son",
     .osis = "Song",
     .usfm = "SNG",
     .name = "Song of Solomon",
     .testament = Testament::Old,
     .abbreviation = "Song",
     .aliases = "so son songs sos can cant canticles",
     .sbl = "Song",
     .catholic = "Sg",
     .forms = "Song of Songs",
     .needs_capital = "song, songs",
     .needs_verse = "can, cant, so, son, sos, sg",
     .verse_counts = "17 17 11 16 16 13 13 14"},
    {.code = "Isa",
     .osis = "Isa",
     .usfm = "ISA",
     .name = "Isaiah",
     .testament = Testament::Old,
     .abbreviation = "Isa",
     .aliases = "isaiah is",
     .sbl = "Isa",
     .catholic = "Is",
     .needs_verse = "is",
     .verse_counts = "31 22 26 6 30 13 25 22 21 34 16 6 22 32 9 14 14 7 25 6 17 25 18 23 12 21 13 "
                     "29 24 33 9 20 24 17 10 22 38 22 8 31 29 25 28 28 25 13 15 22 26 11 23 15 12 "
                     "17 13 12 21 14 21 22 11 12 19 12 25 24"},
    {.code = "Jer",
     .osis = "Jer",
     .usfm = "JER",
     .name = "Jeremiah",
     .testament = Testament::Old,
     .abbreviation = "Jer",
     .aliases = "jerimiah jeremiah je jere",
     .sbl = "Jer",
     .catholic = "Jer",
     .needs_verse = "je",
     .verse_counts =
         "19 37 25 31 31 30 34 22 26 25 23 17 27 22 21 21 27 23 15 18 14 30 40 10 38 24 22 17 32 "
         "24 40 44 26 22 19 32 21 28 18 16 18 22 13 30 5 28 7 47 39 46 64 34"},
    {.code = "Lam",
     .osis = "Lam",
     .usfm = "LAM",
     .name = "Lamentations",
     .testament = Testament::Old,
     .abbreviation = "Lam",
     .aliases = "lamentations la lamentation",
     .sbl = "Lam",
     .catholic = "Lam",
     .needs_verse = "la, lam",
     .verse_counts = "22 22 66 22 22"},
    {.code = "Eze",
     .osis = "Ezek",
     .usfm = "EZK",
     .name = "Ezekiel",
     .testament = Testament::Old,
     .abbreviation = "Ezek",
     .aliases = "ezekiel eze ezk",
     .sbl = "Ezek",
     .catholic = "Ez",
     .verse_counts = "28 10 27 17 17 14 27 18 11 22 25 28 23 23 8 63 24 32 14 49 32 31 49 27 17 21 "
                     "36 26 21 26 18 32 33 31 15 38 28 23 29 49 26 20 27 31 25 24 23 35"},
    {.code = "Dan",
     .osis = "Dan",
     .usfm = "DAN",
     .name = "Daniel",
     .testament = Testament::Old,
     .abbreviation = "Dan",
     .aliases = "daniel dn dl da",
     .sbl = "Dan",
     .catholic = "Dn",
     .needs_verse = "da, dl",
     .verse_counts = "21 49 30 37 31 28 28 27 27 21 45 13"},
    {.code = "Hos",
     .osis = "Hos",
     .usfm = "HOS",
     .name = "Hosea",
     .testament = Testament::Old,
     .abbreviation = "Hos",
     .aliases = "hosea ho",
     .sbl = "Hos",
     .catholic = "Hos",
     .needs_verse = "ho",
     .verse_counts = "11 23 5 19 15 11 16 14 17 15 12 14 16 9"},
    {.code = "Joe",
     .osis = "Joel",
     .usfm = "JOL",
     .name = "Joel",
     .testament = Testament::Old,
     .abbreviation = "Joel",
     .aliases = "joe jl",
     .sbl = "Joel",
     .catholic = "Jl",
     .needs_verse = "joe, jl",
     .verse_counts = "20 32 21"},
    {.code = "Amo",
     .osis = "Amos",
     .usfm = "AMO",
     .name = "Amos",
     .testament = Testament::Old,
     .abbreviation = "Amos",
     .aliases = "am amo",
     .sbl = "Amos",
     .catholic = "Am",
     .needs_verse = "am",
     .verse_counts = "15 16 15 13 27 14 17 14 15"},
    {.code = "Oba",
     .osis = "Obad",
     .usfm = "OBA",
     .name = "Obadiah",
     .testament = Testament::Old,
     .abbreviation = "Obad",
     .aliases = "obadiah oba ob",
     .sbl = "Obad",
     .catholic = "Ob",
     .needs_verse = "ob",
     .verse_counts = "21"},
    {.code = "Jon",
     .osis = "Jonah",
     .usfm = "JON",
     .name = "Jonah",
     .testament = Testament::Old,
     .abbreviation = "Jon",
     .aliases = "jonah jnh",
     .sbl = "Jonah",
     .catholic = "Jon",
     .needs_capital = "jon",
     .verse_counts = "17 10 10 11"},
    {.code = "Mic",
     .osis = "Mic",
     .usfm = "MIC",
     .name = "Micah",
     .testament = Testament::Old,
     .abbreviation = "Mic",
     .aliases = "micah mi",
     .sbl = "Mic",
     .catholic = "Mi",
     .needs_verse = "mi, mic",
     .verse_counts = "16 13 12 13 15 16 20"},
    {.code = "Nah",
     .osis = "Nah",
     .usfm = "NAM",
     .name = "Nahum",
     .testament = Testament::Old,
     .abbreviation = "Nah",
     .aliases = "nahum na",
     .sbl = "Nah",
     .catholic = "Na",
     .needs_verse = "na, nah",
     .verse_counts = "15 13 19"},
    {.code = "Hab",
     .osis = "Hab",
     .usfm = "HAB",
     .name = "Habakkuk",
     .testament = Testament::Old,
     .abbreviation = "Hab",
     .aliases = "habakkuk ha habakuk",
     .sbl = "Hab",
     .catholic = "Hb",
     .needs_verse = "ha, hb",
     .verse_counts = "17 20 19"},
    {.code = "Zep",
     .osis = "Zeph",
     .usfm = "ZEP",
     .name = "Zephaniah",
     .testament = Testament::Old,
     .abbreviation = "Zeph",
     .aliases = "zephaniah zep",
     .sbl = "Zeph",
     .catholic = "Zep",
     .verse_counts = "18 15 20"},
    {.code = "Hag",
     .osis = "Hag",
     .usfm = "HAG",
     .name = "Haggai",
     .testament = Testament::Old,
     .abbreviation = "Hag",
     .aliases = "haggia hg haggai",
     .sbl = "Hag",
     .catholic = "Hg",
     .needs_verse = "hag, hg",
     .verse_counts = "15 23"},
    {.code = "Zec",
     .osis = "Zech",
     .usfm = "ZEC",
     .name = "Zechariah",
     .testament = Testament::Old,
     .abbreviation = "Zech",
     .aliases = "zechariah zch zec",
     .sbl = "Zech",
     .catholic = "Zec",
     .verse_counts = "21 13 10 14 11 15 14 23 17 12 17 14 9 21"},
    {.code = "Mal",
     .osis = "Mal",
     .usfm = "MAL",
     .name = "Malachi",
     .testament = Testament::Old,
     .abbreviation = "Mal",
     .aliases = "malachi",
     .sbl = "Mal",
     .catholic = "Mal",
     .verse_counts = "14 17 18 6"},
    {.code = "Mat",
     .osis = "Matt",
     .usfm = "MAT",
     .name = "Matthew",
     .testament = Testament::New,
     .abbreviation = "Matt",
     .aliases = "matthew mt mat",
     .sbl = "Matt",
     .catholic = "Mt",
     .needs_verse = "mat",
     .verse_counts =
         "25 23 17 25 48 34 29 34 38 42 30 50 58 36 39 28 27 35 30 34 46 46 39 51 46 75 66 20"},
    {.code = "Mar",
     .osis = "Mark",
     .usfm = "MRK",
     .name = "Mark",
     .testament = Testament::New,
     .abbreviation = "Mark",
     .aliases = "mrk mk mr",
     .sbl = "Mark",
     .catholic = "Mk",
     .needs_capital = "mark",
     .needs_verse = "mr",
     .verse_counts = "45 28 35 41 43 56 37 38 50 52 33 44 37 72 47 20"},
    {.code = "Luk",
     .osis = "Luke",
     .usfm = "LUK",
     .name = "Luke",
     .testament = Testament::New,
     .abbreviation = "Luke",
     .aliases = "lu lke luk lk",
     .sbl = "Luke",
     .catholic = "Lk",
     .needs_verse = "lu",
     .verse_counts = "80 52 38 44 39 49 50 56 62 42 54 59 35 35 32 31 37 43 48 47 38 71 56 53"},
    {.code = "Jhn",
     .osis = "John",
     .usfm = "JHN",
     .name = "John",
     .testament = Testament::New,
     .abbreviation = "John",
     .aliases = "jn jhn",
     .sbl = "John",
     .catholic = "Jn",
     .forms = "Joh",
     .verse_counts = "51 25 36 54 47 71 53 59 41 42 57 50 38 31 27 33 26 40 42 31 25"},
    {.code = "Act",
     .osis = "Acts",
     .usfm = "ACT",
     .name = "Acts",
     .testament = Testament::New,
     .abbreviation = "Acts",
     .aliases = "ac act",
     .sbl = "Acts",
     .catholic = "Acts",
     .needs_capital = "acts",
     .needs_verse = "ac, act",
     .verse_counts =
         "26 47 26 37 42 15 60 40 43 48 30 25 52 28 41 40 34 28 41 38 40 30 35 27 27 32 44 31"},
    {.code = "Rom",
     .osis = "Rom",
     .usfm = "ROM",
     .name = "Romans",
     .testament = Testament::New,
     .abbreviation = "Rom",
     .aliases = "romans ro rm roman",
     .sbl = "Rom",
     .catholic = "Rom",
     .needs_verse = "ro",
     .verse_counts = "32 29 31 25 21 23 25 39 33 21 36 21 14 23 33 27"},
    {.code = "1Co",
     .osis = "1Cor",
     .usfm = "1CO",
     .name = "1 Corinthians",
     .testament = Testament::New,
     .abbreviation = "1Cor",
     .aliases = "1co 1corinthians icorinthians",
     .sbl = "1 Cor",
     .catholic = "1 Cor",
     .verse_counts = "31 16 23 21 13 20 40 13 27 33 34 31 13 40 58 24"},
    {.code = "2Co",
     .osis = "2Cor",
     .usfm = "2CO",
     .name = "2 Corinthians",
     .testament = Testament::New,
     .abbreviation = "2Cor",
     .aliases = "2co 2corinthians iicorinthians",
     .sbl = "2 Cor",
     .catholic = "2 Cor",
     .verse_counts = "24 17 18 18 21 18 16 24 15 18 33 21 14"},
    {.code = "Gal",
     .osis = "Gal",
     .usfm = "GAL",
     .name = "Galatians",
     .testament = Testament::New,
     .abbreviation = "Gal",
     .aliases = "galatians galatian ga gala galat",
     .sbl = "Gal",
     .catholic = "Gal",
     .needs_verse = "ga",
     .verse_counts = "24 21 29 31 26 18"},
    {.code = "Eph",
     .osis = "Eph",
     .usfm = "EPH",
     .name = "Ephesians",
     .testament = Testament::New,
     .abbreviation = "Eph",
     .aliases = "ephesians ep ephes ephe ephs",
     .sbl = "Eph",
     .catholic = "Eph",
     .needs_verse = "ep",
     .verse_counts = "23 22 21 32 33 24"},
    {.code = "Php",
     .osis = "Phil",
     .usfm = "PHP",
     .name = "Philippians",
     .testament = Testament::New,
     .abbreviation = "Phil",
     .aliases = "philippians phi ph php philip",
     .sbl = "Phil",
     .catholic = "Phil",
     .needs_verse = "ph, phi",
     .verse_counts = "30 30 21 23"},
    {.code = "Col",
     .osis = "Col",
     .usfm = "COL",
     .name = "Colossians",
     .testament = Testament::New,
     .abbreviation = "Col",
     .aliases = "colossians co colossian colos coloss",
     .sbl = "Col",
     .catholic = "Col",
     .needs_verse = "co",
     .verse_counts = "29 23 25 18"},
    {.code = "1Th",
     .osis = "1Thess",
     .usfm = "1TH",
     .name = "1 Thessalonians",
     .testament = Testament::New,
     .abbreviation = "1Th",
     .aliases = "1thess 1thessalonians ithessalonians",
     .sbl = "1 Thess",
     .catholic = "1 Thes",
     .verse_counts = "10 20 13 18 28"},
    {.code = "2Th",
     .osis = "2Thess",
     .usfm = "2TH",
     .name = "2 Thessalonians",
     .testament = Testament::New,
     .abbreviation = "2Th",
     .aliases = "2thess 2thessalonians iithessalonians",
     .sbl = "2 Thess",
     .catholic = "2 Thes",
     .verse_counts = "12 17 18"},
    {.code = "1Ti",
     .osis = "1Tim",
     .usfm = "1TI",
     .name = "1 Timothy",
     .testament = Testament::New,
     .abbreviation = "1Tim",
     .aliases = "1ti 1timothy itimothy",
     .sbl = "1 Tim",
     .catholic = "1 Tm",
     .verse_counts = "20 15 16 16 25 21"},
    {.code = "2Ti",
     .osis = "2Tim",
     .usfm = "2TI",
     .name = "2 Timothy",
     .testament = Testament::New,
     .abbreviation = "2Tim",
     .aliases = "2ti 2timothy iitimothy",
     .sbl = "2 Tim",
     .catholic = "2 Tm",
     .verse_counts = "18 26 17 22"},
    {.code = "Tit",
     .osis = "Titus",
     .usfm = "TIT",
     .name = "Titus",
     .testament = Testament::New,
     .abbreviation = "Titus",
     .aliases = "tit",
     .sbl = "Titus",
     .catholic = "Ti",
     .needs_verse = "tit, ti",
     .verse_counts = "16 15 15"},
    {.code = "Phm",
     .osis = "Phlm",
     .usfm = "PHM",
     .name = "Philemon",
     .testament = Testament::New,
     .abbreviation = "Philem",
     .aliases = "philemon phlmn phm phile",
     .sbl = "Phlm",
     .catholic = "Phlm",
     .verse_counts = "25"},
    {.code = "Heb",
     .osis = "Heb",
     .usfm = "HEB",
     .name = "Hebrews",
     .testament = Testament::New,
     .abbreviation = "Heb",
     .aliases = "hebrews he hebrew",
     .sbl = "Heb",
     .catholic = "Heb",
     .needs_verse = "he",
     .verse_counts = "14 18 19 16 14 20 28 13 28 39 40 29 25"},
    {.code = "Jam",
     .osis = "Jas",
     .usfm = "JAS",
     .name = "James",
     .testament = Testament::New,
     .abbreviation = "James",
     .aliases = "jam ja jas jms jame jm",
     .sbl = "Jas",
     .catholic = "Jas",
     .needs_verse = "ja, jam",
     .verse_counts = "27 26 18 17 20"},
    {.code = "1Pe",
     .osis = "1Pet",
     .usfm = "1PE",
     .name = "1 Peter",
     .testament = Testament::New,
     .abbreviation = "1Pet",
     .aliases = "1pe 1peter ipeter",
     .sbl = "1 Pet",
     .catholic = "1 Pt",
     .verse_counts = "25 25 22 19 14"},
    {.code = "2Pe",
     .osis = "2Pet",
     .usfm = "2PE",
     .name = "2 Peter",
     .testament = Testament::New,
     .abbreviation = "2Pet",
     .aliases = "2pe 2peter iipeter",
     .sbl = "2 Pet",
     .catholic = "2 Pt",
     .verse_counts = "21 22 18"},
    {.code = "1Jn",
     .osis = "1John",
     .usfm = "1JN",
     .name = "1 John",
     .testament = Testament::New,
     .abbreviation = "1Jn",
     .aliases = "1john 1jo ijohn",
     .sbl = "1 John",
     .catholic = "1 Jn",
     .forms = "1 Jhn",
     .verse_counts = "10 29 24 21 21"},
    {.code = "2Jn",
     .osis = "2John",
     .usfm = "2JN",
     .name = "2 John",
     .testament = Testament::New,
     .abbreviation = "2Jn",
     .aliases = "2john 2jo iijohn",
     .sbl = "2 John",
     .catholic = "2 Jn",
     .forms = "2 Jhn",
     .verse_counts = "13"},
    {.code = "3Jn",
     .osis = "3John",
     .usfm = "3JN",
     .name = "3 John",
     .testament = Testament::New,
     .abbreviation = "3Jn",
     .aliases = "3john 3jo iiijohn",
     .sbl = "3 John",
     .catholic = "3 Jn",
     .forms = "3 Jhn",
     .verse_counts = "15"},
    {.code = "Jud",
     .osis = "Jude",
     .usfm = "JUD",
     .name = "Jude",
     .testament = Testament::New,
     .abbreviation = "Jude",
     .aliases = "jud ju",
     .sbl = "Jude",
     .catholic = "Jude",
     .verse_counts = "25"},
    {.code = "Rev",
     .osis = "Rev",
     .usfm = "REV",
     .name = "Revelation",
     .testament = Testament::New,
     .abbreviation = "Rev",
     .aliases = "revelation re revelations rv",
     .sbl = "Rev",
     .catholic = "Rv",
     .needs_verse = "re",
     .verse_counts = "20 29 22 11 14 17 17 13 21 11 19 17 18 20 8 21 18 24 21 15 27 21"},
}};

// Calls take(form) for each form of one of a row's lists of forms.
template <typename Take>
constexpr void for_each_form(std::string_view list, Take take) {
  // Example: "Qoh, Qoheleth" calls take("Qoh") and then take("Qoheleth"); a list with no ", "
  // gives one call with all of it, and an empty list gives none.
  while (!list.empty()) {
    const std::size_t comma = list.find(", ");
    // When find returns npos, substr(0, npos) takes the whole remaining list as the last form.
    take(list.substr(0, comma));
    // Skips the two characters of ", "; after the last form the list becomes empty and the loop
    // ends.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 2);
  }
}

// The words that head a chapter of the book: "Psalm" in "Psalm 23", else
// the name.
constexpr std::string_view heading_of(const BookRow& row) {
  // Example: the Psalms row returns "Psalm" while its name is "Psalms"; Genesis, with an empty
  // heading, returns "Genesis".
  return row.heading.empty() ? row.name : row.heading;
}

namespace detail {

// Calls take(n) for each number of a row's verse counts.
template <typename Take>
constexpr void for_each_count(std::string_view counts, Take take) {
  // Builds each number digit by digit and hands it on at a space; any keeps a leading space, or
  // two spaces in a row, from handing on a 0 that no chapter has.
  unsigned value = 0;
  bool any = false;
  for (const char c : counts) {
    // A space closes the number built so far and starts the next one from zero.
    if (c == ' ') {
      if (any) take(value);
      value = 0;
      any = false;
    } else {
      // There is no check for digits: any character other than a space is taken as one. Example:
      // "176" runs value through 1, 17 and 176.
      value = value * 10 + static_cast<unsigned>(c - '0');
      any = true;
    }
  }
  // The last number has no space after it, so it is handed on here; an empty string hands on
  // nothing.
  if (any) take(value);
}

// Counts the numbers in each row's verse_counts, which is that book's chapter count; row 0 has
// none and gets 0. A book of 256 chapters or more would wrap in the uint8_t.
constexpr std::array<std::uint8_t, BookCount + 1> make_chapter_counts() {
  std::array<std::uint8_t, BookCount + 1> counts{};
  // Inclusive bound: the array has BookCount + 1 slots, one for row 0 and one for each book.
  for (std::size_t book = 0; book <= BookCount; ++book)
    for_each_count(BookTable[book].verse_counts, [&](unsigned) { ++counts[book]; });
  return counts;
}

// Writes every chapter's verse count in one run, book after book, so each book's chapters follow
// the last chapter of the book before it; row 0 is skipped, having no chapters. More numbers than
// ChapterCount would index past the array, which ends constant evaluation and stops the build.
constexpr std::array<std::uint8_t, ChapterCount> make_verse_counts() {
  std::array<std::uint8_t, ChapterCount> counts{};
  // Never reset between books: Genesis's row holds 50 numbers, so Exodus chapter 1 lands at index
  // 50.
  std::size_t next = 0;
  for (std::size_t book = 1; book <= BookCount; ++book)
    for_each_count(BookTable[book].verse_counts,
                   [&](unsigned n) { counts[next++] = static_cast<std::uint8_t>(n); });
  return counts;
}

// One entry per row, row 0 included, so RecordCodeTable can be indexed by any BookIndex from 0 up
// to BookCount.
constexpr std::array<std::string_view, BookCount + 1> make_record_codes() {
  std::array<std::string_view, BookCount + 1> codes{};
  for (std::size_t book = 0; book <= BookCount; ++book) codes[book] = BookTable[book].code;
  return codes;
}

}  // namespace detail

// The code that opens each book's printed lines, by BookIndex; row 0 is "TBD".
// Not the lookup's abbreviation, which often differs ("Jhn" and "John").
inline constexpr std::array<std::string_view, BookCount + 1> RecordCodeTable =
    detail::make_record_codes();

// Number of chapters of each book, by BookIndex.
inline constexpr std::array<std::uint8_t, BookCount + 1> BookChapterCounts =
    detail::make_chapter_counts();

// Verses in every chapter, all books back to back in canonical order.
inline constexpr std::array<std::uint8_t, ChapterCount> ChapterVerseCounts =
    detail::make_verse_counts();

namespace detail {
// Summed in size_t, so adding the per-book uint8_t counts cannot overflow.
constexpr std::size_t total_chapters() {
  std::size_t total = 0;
  for (const std::uint8_t n : BookChapterCounts) total += n;
  return total;
}
// Adds every chapter's verse count; the size_t total goes far beyond what any single uint8_t entry
// can hold.
constexpr std::size_t total_verses() {
  std::size_t total = 0;
  for (const std::uint8_t n : ChapterVerseCounts) total += n;
  return total;
}
}  // namespace detail

// Fewer numbers than ChapterCount leave zeros at the end of ChapterVerseCounts and leave
// BookChapterCounts short, so a chapter dropped from any row's verse_counts makes this sum fall
// short and stops the build.
static_assert(detail::total_chapters() == ChapterCount, "the rows name every chapter once");
// A single mistyped verse count moves the sum off VerseCount; Ruth's four chapters add 85 to it.
static_assert(detail::total_verses() == VerseCount, "the rows count every verse once");

namespace detail {

// Spaces plus one, or 0 for an empty list. Example: "ge genesis" has one space and gives 2.
constexpr std::size_t count_aliases(std::string_view aliases) {
  std::size_t count = aliases.empty() ? 0 : 1;
  for (const char c : aliases) count += c == ' ' ? 1 : 0;
  return count;
}

// Covers row 0 as well, since aliases_of answers for BookIndex 0 too; the result sizes
// AliasIndex::names.
constexpr std::size_t total_aliases() {
  std::size_t total = 0;
  for (const BookRow& row : BookTable) total += count_aliases(row.aliases);
  return total;
}

// Every row's aliases flattened into names in table order, with starts marking where each row
// begins; starts holds BookCount + 2 entries so that the last book also has an end bound.
struct AliasIndex {
  // Sized by total_aliases at compile time, so it holds exactly the names the split yields as long
  // as the lists keep single spaces.
  std::array<std::string_view, total_aliases()> names{};
  // uint16_t limits the total number of aliases to 65535; make_alias_index narrows each position
  // to it.
  std::array<std::uint16_t, BookCount + 2> starts{};  // row i's aliases: starts[i]..starts[i+1]
};

// starts[book] is the number of names taken before row book. Example: row 0 has one alias, so
// starts[0] = 0 and starts[1] = 1; Genesis's "ge genesis" fills names[1] and names[2], and
// starts[2] = 3.
constexpr AliasIndex make_alias_index() {
  AliasIndex index{};
  std::size_t next = 0;
  for (std::size_t book = 0; book <= BookCount; ++book) {
    // Recorded before the row's names are added, so an empty alias list makes starts[book] equal
    // to starts[book + 1].
    index.starts[book] = static_cast<std::uint16_t>(next);
    std::string_view rest = BookTable[book].aliases;
    while (!rest.empty()) {
      // Splits at each single space; with no space left, the rest is the row's final name.
      const std::size_t space = rest.find(' ');
      index.names[next++] = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  // The end bound of the last book's aliases, equal to the total number of names.
  index.starts[BookCount + 1] = static_cast<std::uint16_t>(next);
  return index;
}

// Built once at compile time; aliases_of reads it without any work at run time.
inline constexpr AliasIndex Aliases = make_alias_index();

}  // namespace detail

// The lookup's aliases of a book, one by one, in table order; row 0's for
// BookIndex 0.
constexpr std::span<const std::string_view> aliases_of(BookIndex book) {
  // Takes the names from starts[book] up to starts[book + 1]. Example: BookIndex 1, Genesis, gives
  // a span of "ge" and "genesis"; a row with an empty alias list gives an empty span. book must
  // not exceed BookCount, since starts has no entry past BookCount + 1.
  return std::span<const std::string_view>(detail::Aliases.names)
      .subspan(detail::Aliases.starts[book],
               detail::Aliases.starts[book + 1] - detail::Aliases.starts[book]);
}

}  // namespace lumo
