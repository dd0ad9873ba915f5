// The shared value types of the corpus: positions in the verse table and
// references by book, chapter and verse.
#pragma once

#include <cstdint>

namespace lumo {

// Position of a record in the verse table, 0 to VerseCount - 1.
using VerseIndex = std::uint16_t;
// A book's number, 1 to 66 in canonical order; 0 means no book.
using BookIndex = std::uint8_t;

inline constexpr std::uint32_t VerseCount = 31103;
inline constexpr BookIndex BookCount = 66;
inline constexpr std::uint32_t ChapterCount = 1189;

struct VerseRef {
  BookIndex book = 0;
  std::uint8_t chapter = 0;
  std::uint8_t verse = 0;

  friend bool operator==(const VerseRef&, const VerseRef&) = default;
};

}  // namespace lumo
