// Access to the verse table and the record operations every reader shares.
#pragma once

#include <string_view>

#include "corpus/types.h"

namespace lumo {

// Record i of the verse table: "Gen 001:001|In the beginning ...", no line feed.
// An index at or past VerseCount is a fatal internal error.
std::string_view verse_record(std::uint32_t index);

// The book, chapter and verse of a record, read from its fixed-position
// prefix. A record too short, cut inside a character at a field boundary, or
// with a number field that is not 0 to 255 is a fatal internal error. An
// unknown code is no error and gives book 0.
VerseRef parse_record_prefix(std::string_view record);

// Exact, case-sensitive match against the 66 record codes; anything else is 0.
BookIndex book_index_of_code(std::string_view code);

// The record code of a book; "TBD" for 0, fatal above 66.
std::string_view record_code_of(unsigned book);

}  // namespace lumo
