/*
 * Answers questions about the canon by book number. Each answer first checks that the number lies
 * in 1..BookCount, so any other number gives 0 or an empty view rather than a table read.
 */
#include "recognize/canon.h"

#include "corpus/books.h"
#include "corpus/versification.h"

namespace lumo {

namespace {

bool is_book(std::size_t book) {
  return book >= 1 && book <= BookCount;
}

}  // namespace

std::size_t canon_chapter_count(std::size_t book) {
  return is_book(book) ? BookChapterCounts[book] : 0;
}

std::size_t canon_verse_count(std::size_t book, std::size_t chapter) {
  // A chapter outside 1..count gives 0, and so does a non-book, whose count is 0. The flat table
  // is indexed from the book's first chapter, so chapter 3 reads offset+2.
  if (chapter < 1 || chapter > canon_chapter_count(book)) return 0;
  return ChapterVerseCounts[Layout.book_first_chapter[book] + chapter - 1];
}

std::string_view canon_book_name(std::size_t book) {
  return is_book(book) ? BookTable[book].name : std::string_view();
}

std::string_view canon_heading(std::size_t book) {
  return is_book(book) ? heading_of(BookTable[book]) : std::string_view();
}

std::string_view canon_osis_code(std::size_t book) {
  return is_book(book) ? BookTable[book].osis : std::string_view();
}

}  // namespace lumo
