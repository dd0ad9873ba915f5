// ASCII-only text helpers: the case folding of search strings and book names,
// and byte sets for punctuation that is handled byte by byte.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumo {

constexpr char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A copy with 'A'-'Z' lowered; every other byte unchanged.
inline std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

// A table by byte value that is true for the bytes of chars.
constexpr std::array<bool, 256> byte_set(std::string_view chars) {
  std::array<bool, 256> set{};
  for (const char c : chars) set[static_cast<unsigned char>(c)] = true;
  return set;
}

}  // namespace lumo
