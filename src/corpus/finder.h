// Finds the position of a verse in the verse table from book, chapter, verse.
#pragma once

#include <cstdint>
#include <optional>

#include "corpus/types.h"

namespace lumo {

// A verse position, or std::nullopt for no verse. Chapter 0 asks for the last
// verse of the book (the verse is then ignored), verse 0 for the last verse of
// the chapter; a verse past the chapter's end is clamped to its last verse.
// Book 0, a book above 66 and a chapter the book lacks give no verse.
std::optional<VerseIndex> find_verse_index(BookIndex book, std::uint8_t chapter,
                                           std::uint8_t verse);

}  // namespace lumo
