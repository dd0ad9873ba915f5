/*
 * Decodes, checks and encodes UTF-8 for the text helpers. decode_utf8 reads one character at a
 * position and reports any malformed sequence as one byte of U+FFFD with valid false, so callers
 * that step by length move past a bad byte. is_valid_utf8 walks a whole string with it.
 * append_utf8 turns a code point back into one to four bytes.
 */
#include "text/utf8.h"

namespace lumo {

DecodedChar decode_utf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Every failure below returns this value, so a bad sequence always costs exactly one byte.
  const DecodedChar bad{0xFFFD, 1, false};
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length;
  char32_t cp;
  char32_t min;
  // Leads 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms. Leads
  // from 0xF5 up are left out because they would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return bad;
  }
  // This check comes before any continuation byte is read. For example, "\xe2\x80" leaves 2 bytes
  // where 3 are needed, so it fails here.
  if (text.size() - pos < length) return bad;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return bad;
    cp = (cp << 6) | (next & 0x3F);
  }
  // min catches overlong forms that the lead byte alone lets through. For example, E0 80 80
  // decodes to 0, which is below 0x800. The last two tests reject surrogates and F4 90 80 80,
  // which decodes to 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
  return {cp, static_cast<std::uint8_t>(length), true};
}

bool is_valid_utf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // ASCII, most of any text, needs no decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const DecodedChar c = decode_utf8(text, pos);
    if (!c.valid) return false;
    pos += c.length;
  }
  return true;
}

// The size of the code point sets the byte count. For example, U+03C2 is below 0x800, so it
// becomes 0xC0|0x0F and 0x80|0x02, which is CF 82.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace lumo
