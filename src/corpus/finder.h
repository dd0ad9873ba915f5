// Finds a verse's position in the verse table from its book, chapter and
// verse, and the other way round.
#pragma once

#include <cstdint>
#include <optional>

#include "lumo/types.h"

namespace lumo {

// A verse position, or std::nullopt for no verse. Chapter 0 asks for the last
// verse of the book (the verse is then ignored), verse 0 for the last verse of
// the chapter; a verse past the chapter's end is clamped to its last verse.
// Book 0, a book above 66 and a chapter the book lacks give no verse.
std::optional<VerseIndex> find_verse_index(BookIndex book, std::uint8_t chapter,
                                           std::uint8_t verse);

// Where a verse stands: its book, chapter and verse.
struct VersePosition {
  BookIndex book = 0;
  std::uint8_t chapter = 0;
  std::uint8_t verse = 0;
};

// The position of verse `index`; the index must be below VerseCount.
VersePosition locate_verse(VerseIndex index);

// The first verse of a book, 1 to 66.
VerseIndex first_verse_of_book(BookIndex book);

}  // namespace lumo
