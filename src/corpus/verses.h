// Reads the verse table: the printed line of a verse, and the record codes
// that open every line.
#pragma once

#include <cstddef>
#include <string_view>

#include "corpus/verse_line.h"
#include "lumo/types.h"

namespace lumo {

// The line of verse `index`, split into its fields. Throws std::logic_error
// for an index at or past VerseCount: no input reaches this, only a broken
// caller.
VerseLine verse_line(std::size_t index);

// Exact, case-sensitive match against the 66 record codes; anything else is 0.
BookIndex book_index_of_code(std::string_view code);

// The record code of a book; "TBD" for 0. Throws std::logic_error above 66.
std::string_view record_code_of(unsigned book);

}  // namespace lumo
