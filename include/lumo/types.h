// The vocabulary of the lumo library: positions of verses and books and the
// fixed sizes of the corpus. The library's engines use these same types, so a
// value passes between a caller and the engines unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace lumo {

// Position of a verse in canonical order: 0 is Genesis 1:1 and
// VerseCount - 1 is Revelation 22:21.
using VerseIndex = std::uint16_t;

// A book's number, 1 (Genesis) to 66 (Revelation) in canonical order; 0 means
// no book.
using BookIndex = std::uint8_t;

inline constexpr std::size_t VerseCount = 31103;
inline constexpr BookIndex BookCount = 66;
inline constexpr std::size_t ChapterCount = 1189;

// The verses first..last inclusive.
struct VerseRange {
  VerseIndex first = 0;
  VerseIndex last = 0;

  friend bool operator==(const VerseRange& a, const VerseRange& b) {
    return a.first == b.first && a.last == b.last;
  }
  friend bool operator!=(const VerseRange& a, const VerseRange& b) { return !(a == b); }
};

// The part of the canon a book belongs to.
enum class Testament : std::uint8_t {
  Old,  // Genesis to Malachi
  New,  // Matthew to Revelation
};

// Why a reference of a lookup could not be used.
enum class LookupProblemKind : std::uint8_t {
  UnknownChunk,        // a piece is neither a book name nor a number
  IncorrectReference,  // the pieces do not form a reference
  BrokenState,         // the lookup's own state was invalid: a fault of the library
};

// Whether a reference found in prose names verses, and if not, why not.
enum class ReferenceStatus : std::uint8_t {
  Found,          // every part of the reference names verses
  NoSuchChapter,  // a part names a chapter the book lacks: "Ps 151"
  NoSuchVerse,    // a part names a verse the chapter lacks: "Jude 26", "Ps 23:7"
  BackwardRange,  // a part ends before it starts: "Gen 1:5-3"
};

// How the search by words compares a term with a verse.
enum class SearchMode : std::uint8_t {
  Substring,  // letters anywhere, as search_verses and lumo_app compare them
  Word,       // whole words
  Forms,      // whole words, each with every form of it the KJV uses
};

// The order of the search's verses.
enum class SearchOrder : std::uint8_t {
  Canonical,  // Genesis to Revelation
  Relevance,  // rare words and verses dense in the terms first (BM25)
};

// Thrown by a call that needs a data set (the word index of search) that this
// build leaves out and that was not attached: see attach_data_set.
struct [[gnu::visibility("default")]] MissingDataSet : std::runtime_error {
  explicit MissingDataSet(const std::string& set)
      : std::runtime_error("the data set '" + set + "' is not attached"), name(set) {}

  std::string name;  // "words"
};

}  // namespace lumo
