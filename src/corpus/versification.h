// Where every book and chapter starts in the verse table. Derived at compile
// time from the fixed chapter and verse counts, so finding a verse is a couple
// of table reads.
#pragma once

#include <array>
#include <cstdint>

#include "corpus/books.h"
#include "lumo/types.h"

namespace lumo {

struct Versification {
  // Index into ChapterVerseCounts of each book's first chapter; entry 67 is
  // ChapterCount, so a book's chapters end where the next book's begin.
  std::array<std::uint16_t, BookCount + 2> book_first_chapter;
  // VerseIndex of the first verse of every chapter; the last entry is VerseCount.
  std::array<std::uint16_t, ChapterCount + 1> chapter_first_verse;
};

constexpr Versification make_versification() {
  Versification v{};
  std::uint16_t chapter = 0;
  for (int book = 1; book <= BookCount; ++book) {
    v.book_first_chapter[book] = chapter;
    chapter = static_cast<std::uint16_t>(chapter + BookChapterCounts[book]);
  }
  v.book_first_chapter[BookCount + 1] = chapter;
  std::uint32_t verse = 0;
  for (std::uint32_t c = 0; c < ChapterCount; ++c) {
    v.chapter_first_verse[c] = static_cast<std::uint16_t>(verse);
    verse += ChapterVerseCounts[c];
  }
  v.chapter_first_verse[ChapterCount] = static_cast<std::uint16_t>(verse);
  return v;
}

inline constexpr Versification Layout = make_versification();

static_assert(Layout.book_first_chapter[BookCount + 1] == ChapterCount);
static_assert(Layout.chapter_first_verse[ChapterCount] == VerseCount);

}  // namespace lumo
