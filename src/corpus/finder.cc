#include "corpus/finder.h"

#include "corpus/versification.h"

namespace lumo {

std::optional<VerseIndex> find_verse_index(BookIndex book, std::uint8_t chapter,
                                           std::uint8_t verse) {
  if (book == 0 || book > BookCount) return std::nullopt;
  const std::uint16_t first_chapter = Layout.book_first_chapter[book];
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

}  // namespace lumo
