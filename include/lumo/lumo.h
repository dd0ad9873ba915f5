// The lumo library: the King James Bible built in as constant data, with the
// search and the reference lookup of lumo_app, giving values where lumo_app
// prints text. lumo_app runs on the same functions, so both give the same
// verses. Everything here may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The library's version; a release that changes this header in a way that
// breaks callers raises the major number.
#define LUMO_VERSION_MAJOR 1
#define LUMO_VERSION_MINOR 1
#define LUMO_VERSION_PATCH 0

// Marks the functions a shared build of the library exports; nothing else is.
#if defined(__GNUC__)
#define LUMO_API __attribute__((visibility("default")))
#else
#define LUMO_API
#endif

namespace lumo {

// Position of a verse in canonical order: 0 is Genesis 1:1 and
// verse_count() - 1 is Revelation 22:21. A passage is a range of positions.
using VerseIndex = std::uint16_t;

// The number of verses in the corpus, 31,103.
LUMO_API std::size_t verse_count();

// One verse. The views point into the built-in data and stay valid for the
// whole life of the program.
struct Verse {
  std::string_view book_code;  // "Gen" ... "Rev", as lumo_app prints it
  unsigned book = 0;           // 1 (Genesis) to 66 (Revelation)
  unsigned chapter = 0;
  unsigned verse = 0;
  std::string_view text;
};

// Throws std::out_of_range for an index at or past verse_count(). The index is
// a std::size_t so that no value a caller passes can wrap to another verse.
LUMO_API Verse verse_at(std::size_t index);

struct SearchResult {
  bool has_terms = false;        // false when the string held no word or phrase
  std::vector<VerseIndex> hits;  // ascending; empty when has_terms is false
};

// Every verse that holds all the words and {phrases} of the search string,
// compared without regard to case. Throws std::invalid_argument when the
// string is not valid UTF-8.
LUMO_API SearchResult search_verses(std::string_view search);

enum class LookupItemKind : std::uint8_t {
  Passage,  // the verses first..last inclusive, first <= last
  Message,  // a reference that could not be used
};

struct LookupItem {
  LookupItemKind kind = LookupItemKind::Passage;
  VerseIndex first = 0;
  VerseIndex last = 0;
  std::string message;  // for a Message: the line lumo_app prints, without line feed
};

// The passages and messages of a lookup string such as
// "Ge 2:3-5; Ex 4:11; Lev 1", in the order lumo_app prints them. Throws
// std::invalid_argument when the string is not valid UTF-8.
LUMO_API std::vector<LookupItem> lookup_passages(std::string_view lookup);

}  // namespace lumo
