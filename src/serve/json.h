// JSON writing for the answers. Every value goes through RapidJSON's writer,
// which escapes quotes, backslashes and control characters, after a check
// that refuses text that is not UTF-8; the server adds only fixed ASCII
// punctuation between the values it writes, so every answer is valid UTF-8
// JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lumo/lumo.h"

namespace lumo::serve {

// Appends `text` as a JSON string. Throws std::invalid_argument when the text
// is not UTF-8 (no input reaches that: every query was checked on decoding).
void append_json_string(std::string& out, std::string_view text);

void append_json_number(std::string& out, std::uint64_t value);

// A verse as lumo's own routes give it:
// {"index":..,"book":..,"book_id":OSIS,"book_name":..,"chapter":..,"verse":..,"text":..}
void append_verse(std::string& out, const Verse& verse);

// The verses first..last (inclusive, last < verse_count()) as append_verse
// writes them, joined by commas: a view into a table of every verse, made
// once, on first use, so that long answers are copied rather than written
// again (the table takes about 7 MB).
std::string_view verse_objects(std::size_t first, std::size_t last);

// The verse at which an answer filled a piece at a time stops, given `room`
// bytes left in the piece: the last verse j of first..last for which the
// verses first..j-1 and their commas take fewer than `room` bytes (first
// itself at least), as if they were appended one by one while the piece was
// short of its budget.
std::size_t last_verse_within(std::size_t first, std::size_t last, std::size_t room);

// A verse in the shape of the compatible routes, with `book_id` the
// upper-case USFM code and the book's name under `name_key` ("book_name"
// for a reference, "book" for the /data routes).
void append_compat_verse(std::string& out, const Verse& verse, std::string_view name_key);

// {"error":message}
std::string error_json(std::string_view message);

}  // namespace lumo::serve
