// Reduces a typed lookup string to its canonical form and cuts it into
// references (at ';') and chunks (at ' ', ':', ',', '-', '+', ';').
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Lower-cased with the full Unicode mapping, trimmed of White_Space, with
// bracket-like punctuation turned into spaces, dots deleted, runs of spaces
// shortened and the spaces around ',', ':', ';', '-' and '+' dropped.
std::string normalize_lookup(std::string_view lookup);

// The pieces of a normalised string between semicolons, empty ones kept, as
// views into it. The empty string gives one empty reference.
std::vector<std::string_view> split_references(std::string_view normalized);

// What ended a chunk: End when it ran to the end of the reference.
enum class Delimiter : std::uint8_t { End, Space, Colon, Comma, Dash, Plus, Semicolon };

struct Chunk {
  std::string_view text;
  Delimiter delimiter;
  std::string_view rest;  // the text after the delimiter; empty after End
};

// Takes the next chunk off the remaining working text of a reference.
Chunk next_chunk(std::string_view remaining);

}  // namespace lumo
