// The character classes of references in prose: spaces (ASCII and the odd
// Unicode ones), dashes, and what counts as part of a word. Any bytes are
// accepted; a malformed sequence counts as part of a word.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumo {

// The length of the space character at text[pos], or 0.
std::size_t space_length(std::string_view text, std::size_t pos);

// The length of the dash at text[pos] ('-' or U+2010 to U+2015), or 0.
std::size_t dash_length(std::string_view text, std::size_t pos);

// Whether the character at text[pos] belongs to a word: an ASCII letter or
// digit, or a non-ASCII character outside the blocks of spaces and
// punctuation (Latin-1's, general, CJK and full-width punctuation). False at
// the end of the text.
bool is_word_character(std::string_view text, std::size_t pos);

// Whether the character that ends just before pos belongs to a word.
bool follows_word_character(std::string_view text, std::size_t pos);

// Skips up to `most` space characters from pos.
std::size_t skip_spaces(std::string_view text, std::size_t pos, std::size_t most);

// The most spaces that may stand between two parts of a reference.
inline constexpr std::size_t MaxSpaces = 4;

constexpr bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace lumo
