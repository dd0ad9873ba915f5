// The public book table, laid out at compile time from the book table's rows,
// so books() hands out constant data.
#include "corpus/books.h"

#include <array>
#include <stdexcept>

#include "corpus/versification.h"
#include "lumo/lumo.h"

namespace lumo {

namespace {

// BookTable rows are read by book index 1 to 66, and each book goes into slot index - 1 of the
// array.
constexpr std::array<Book, BookCount> make_books() {
  std::array<Book, BookCount> table{};
  for (BookIndex index = 1; index <= BookCount; ++index) {
    const BookRow& row = BookTable[index];
    const std::size_t first_chapter = Layout.book_first_chapter[index];
    // The first chapter of the next book, so the range is end-exclusive; Layout needs an entry at
    // index 67 for Revelation.
    const std::size_t end_chapter = Layout.book_first_chapter[index + 1];
    Book& book = table[index - 1];
    book.index = index;
    book.name = row.name;
    book.code = row.code;
    book.osis = row.osis;
    book.abbreviation = row.abbreviation;
    book.aliases = aliases_of(index);
    book.verse_counts = std::span<const std::uint8_t>(ChapterVerseCounts)
                            .subspan(first_chapter, end_chapter - first_chapter);
    // The last verse is the one before the next book's first verse.
    book.verses = {static_cast<VerseIndex>(Layout.chapter_first_verse[first_chapter]),
                   static_cast<VerseIndex>(Layout.chapter_first_verse[end_chapter] - 1)};
  }
  return table;
}

// Built during compilation, so books() needs no run-time setup.
constexpr std::array<Book, BookCount> Books = make_books();

}  // namespace

std::span<const Book> books() {
  return Books;
}

const Book& book_at(std::size_t index) {
  // Index 0 and anything past 66 throw; index 1 gives Books[0], Genesis.
  if (index < 1 || index > BookCount) throw std::out_of_range("book index not in 1..66");
  return Books[index - 1];
}

}  // namespace lumo
