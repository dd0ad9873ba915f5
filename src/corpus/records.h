// Access to the verse table and the record operations every reader shares.
// The table is kept once, as the printed verse lines; a record in its stored
// layout is rebuilt from a line on demand.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "corpus/types.h"

namespace lumo {

// The fields of a printed verse line "Gen 1:1 In the beginning ...\n", as
// views into the built-in data; the text has no line feed.
struct VerseLine {
  std::string_view code;
  std::string_view chapter;
  std::string_view verse;
  std::string_view text;
};

// The line of verse `index`. Throws std::logic_error for an index at or past
// VerseCount: no input reaches this, only a broken caller.
VerseLine verse_line(std::size_t index);

// The 12-byte prefix of a line's record, "Gen 001:001|".
using RecordPrefix = std::array<char, 12>;
RecordPrefix record_prefix(const VerseLine& line);

// Record `index` in the stored layout, "Gen 001:001|In the beginning ...",
// without line feed. Throws std::logic_error as verse_line does.
std::string verse_record(std::size_t index);

// The book, chapter and verse of a record, read from its fixed-position
// prefix. A record too short, cut inside a character at a field boundary, or
// with a number field that is not 0 to 255 is an internal consistency failure
// (std::logic_error). An unknown code is no error and gives book 0.
VerseRef parse_record_prefix(std::string_view record);

// Exact, case-sensitive match against the 66 record codes; anything else is 0.
BookIndex book_index_of_code(std::string_view code);

// The record code of a book; "TBD" for 0. Throws std::logic_error above 66.
std::string_view record_code_of(unsigned book);

}  // namespace lumo
