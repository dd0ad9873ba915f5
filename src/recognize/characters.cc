/*
 * Classifies characters in UTF-8 text by looking at the raw bytes at a position. Every probe goes
 * through byte_at, which gives 0 past the end, so no read goes beyond the text and a truncated
 * multibyte sequence simply fails to match.
 */
#include "recognize/characters.h"

#include "text/utf8.h"

namespace lumo {

namespace {

unsigned char byte_at(std::string_view text, std::size_t pos) {
  return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

}  // namespace

std::size_t space_length(std::string_view text, std::size_t pos) {
  const unsigned char first = byte_at(text, pos);
  switch (first) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\f':
    case '\v':
      return 1;
    case 0xC2:  // U+00A0 no-break space
      return byte_at(text, pos + 1) == 0xA0 ? 2 : 0;
    case 0xE2: {
      const unsigned char second = byte_at(text, pos + 1);
      const unsigned char third = byte_at(text, pos + 2);
      // U+2000 to U+200A, U+202F narrow no-break space, U+205F.
      if (second == 0x80 && ((third >= 0x80 && third <= 0x8A) || third == 0xAF)) return 3;
      if (second == 0x81 && third == 0x9F) return 3;
      return 0;
    }
    case 0xE3:  // U+3000 ideographic space
      return byte_at(text, pos + 1) == 0x80 && byte_at(text, pos + 2) == 0x80 ? 3 : 0;
    default:
      return 0;
  }
}

std::size_t dash_length(std::string_view text, std::size_t pos) {
  const unsigned char first = byte_at(text, pos);
  if (first == '-') return 1;
  const unsigned char third = byte_at(text, pos + 2);
  if (first == 0xE2 && byte_at(text, pos + 1) == 0x80 && third >= 0x90 && third <= 0x95) return 3;
  return 0;
}

bool is_word_character(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  const char c = text[pos];
  // ASCII is settled by itself here: letters and digits are word characters, and all other ASCII
  // bytes, including spaces and punctuation, are not.
  if (static_cast<unsigned char>(c) < 0x80) return is_ascii_letter(c) || is_ascii_digit(c);
  const DecodedChar decoded = decode_utf8(text, pos);
  if (!decoded.valid) return true;
  const char32_t cp = decoded.code_point;
  // Latin-1 spaces, punctuation and signs; general punctuation (spaces,
  // dashes, quotation marks); CJK punctuation; full-width ASCII punctuation.
  const bool punctuation = (cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 ||
                           (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) ||
                           (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) ||
                           (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65);
  return !punctuation;
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte. For the bytes 61 C3 A9 ("aé")
// and pos 3, start moves from 2 (A9) to 1 (C3), and é is decoded as a word character.
bool follows_word_character(std::string_view text, std::size_t pos) {
  if (pos == 0) return false;
  std::size_t start = pos - 1;
  // Back to the lead byte of the character, at most three continuation bytes.
  while (start > 0 && pos - start < 4 && (byte_at(text, start) & 0xC0) == 0x80) --start;
  return is_word_character(text, start);
}

// Stops at the first byte that is not a space or after `most` spaces, whichever comes first; with
// no space at pos, or with most equal to 0, pos comes back unchanged.
std::size_t skip_spaces(std::string_view text, std::size_t pos, std::size_t most) {
  for (std::size_t n = 0; n < most; ++n) {
    const std::size_t length = space_length(text, pos);
    if (length == 0) break;
    pos += length;
  }
  return pos;
}

}  // namespace lumo
