// UTF-8 decoding and validation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text);

struct DecodedChar {
  char32_t code_point;  // U+FFFD stands in for a malformed sequence
  std::uint8_t length;  // bytes consumed, at least 1
  bool valid;
};

// Decodes the character starting at text[pos]; pos must be < text.size().
// A malformed sequence consumes one byte and comes back with valid == false.
DecodedChar decode_utf8(std::string_view text, std::size_t pos);

void append_utf8(std::string& out, char32_t code_point);

}  // namespace lumo
