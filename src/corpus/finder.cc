/*
 * Converts between a verse's position in the verse table and its book, chapter and verse, using
 * only the compile-time Layout tables. Going forward adds a chapter's first-verse offset to the
 * clamped verse number. Going back runs two binary searches: first for the chapter that holds the
 * verse, then for the book that holds the chapter.
 */
#include "corpus/finder.h"

#include <algorithm>

#include "corpus/versification.h"

namespace lumo {

std::optional<VerseIndex> find_verse_index(BookIndex book, std::uint8_t chapter,
                                           std::uint8_t verse) {
  if (book == 0 || book > BookCount) return std::nullopt;
  const std::uint16_t first_chapter = Layout.book_first_chapter[book];
  // The last verse of the book is one before the first verse of the next book's first chapter.
  // Entry 67 of book_first_chapter is ChapterCount, so for book 66 this reads
  // chapter_first_verse[ChapterCount] - 1, which is VerseCount - 1.
  if (chapter == 0) {
    return static_cast<VerseIndex>(Layout.chapter_first_verse[Layout.book_first_chapter[book + 1]] -
                                   1);
  }
  if (chapter > BookChapterCounts[book]) return std::nullopt;
  const std::uint16_t flat = static_cast<std::uint16_t>(first_chapter + chapter - 1);
  const std::uint8_t verses = ChapterVerseCounts[flat];
  const std::uint8_t clamped = (verse == 0 || verse > verses) ? verses : verse;
  return static_cast<VerseIndex>(Layout.chapter_first_verse[flat] + clamped - 1);
}

VersePosition locate_verse(VerseIndex index) {
  // The last chapter that starts at or before the verse, then its book.
  const auto& starts = Layout.chapter_first_verse;
  // The search leaves out the final VerseCount entry, so the chapter found is always a real one,
  // provided index is below VerseCount.
  const auto chapter_at = std::upper_bound(starts.begin(), starts.end() - 1, index) - 1;
  const auto flat = static_cast<std::uint16_t>(chapter_at - starts.begin());
  const auto& books = Layout.book_first_chapter;
  // The range starts at entry 1, so book 0 is never returned. It ends before the ChapterCount
  // sentinel, so book 67 cannot be returned either.
  const auto book_at = std::upper_bound(books.begin() + 1, books.end() - 1, flat) - 1;
  const auto book = static_cast<BookIndex>(book_at - books.begin());
  return {book, static_cast<std::uint8_t>(flat - *book_at + 1),
          static_cast<std::uint8_t>(index - *chapter_at + 1)};
}

// There is no range check here, so the caller must pass a book from 1 to 66.
VerseIndex first_verse_of_book(BookIndex book) {
  return Layout.chapter_first_verse[Layout.book_first_chapter[book]];
}

}  // namespace lumo
