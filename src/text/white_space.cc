#include "text/unicode.h"
#include "text/utf8.h"

namespace lumo {

bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {

// Length of the White_Space character that ends text, or 0.
std::size_t trailing_white_space(std::string_view text) {
  // A White_Space character is at most three bytes long in UTF-8.
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const std::size_t start = text.size() - length;
    const DecodedChar c = decode_utf8(text, start);
    if (c.valid && c.length == length) return is_white_space(c.code_point) ? length : 0;
  }
  return 0;
}

}  // namespace

std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    const DecodedChar c = decode_utf8(text, 0);
    if (!c.valid || !is_white_space(c.code_point)) break;
    text.remove_prefix(c.length);
  }
  while (const std::size_t length = trailing_white_space(text)) text.remove_suffix(length);
  return text;
}

}  // namespace lumo
