// A string as a JSON string literal, for the tables that gen_docs writes.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Quotes, backslashes and every control character are escaped; other bytes,
// UTF-8 included, are copied, as JSON allows.
inline std::string json_string(std::string_view text) {
  constexpr char Hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += Hex[byte >> 4];
          out += Hex[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace lumo
