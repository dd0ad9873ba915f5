// The canonical written forms of a list of verse ranges: the readable one
// ("John 3:16–18; 4:2", "Psalm 23", "Jude 3") and the OSIS one
// ("John.3.16-John.3.18,John.4.2").
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

// Every range must have first <= last < VerseCount.
std::string readable_reference(std::span<const VerseRange> ranges);
std::string osis_reference(std::span<const VerseRange> ranges);

// "Psalm" for one psalm, the book's name otherwise.
std::string_view book_name_for_chapter(std::size_t book);

}  // namespace lumo
