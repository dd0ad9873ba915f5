// What the recognizer needs to know about the canon besides verse positions
// (which the corpus finder gives) and the forms of book names (book_forms.h):
// book names, OSIS codes, chapter and verse counts.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumo {

// Chapters of a book, 1 to 66; 0 for any other number.
std::size_t canon_chapter_count(std::size_t book);

// Verses of a chapter; 0 when the book has no such chapter.
std::size_t canon_verse_count(std::size_t book, std::size_t chapter);

// "Genesis", "Song of Solomon", "1 John".
std::string_view canon_book_name(std::size_t book);

// What heads a chapter of the book: "Psalm" for Psalms, the name for others.
std::string_view canon_heading(std::size_t book);

// The OSIS book code: "Gen", "Song", "1John".
std::string_view canon_osis_code(std::size_t book);

}  // namespace lumo
