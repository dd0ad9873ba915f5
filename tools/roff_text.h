// Text set in roff, for the manual pages that gen_docs and gen_serve_docs write.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Text for a roff text line or macro argument: hyphens become minus signs so
// that they can be copied, and the ASCII quotes and accents stay ASCII.
inline std::string roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\e";
        break;
      case '-':
        out += "\\-";
        break;
      case '\'':
        out += "\\(aq";
        break;
      case '"':
        out += "\\(dq";
        break;
      case '`':
        out += "\\(ga";
        break;
      case '^':
        out += "\\(ha";
        break;
      case '~':
        out += "\\(ti";
        break;
      default:
        out += c;
    }
  }
  // A text line must not start with a control character.
  if (!out.empty() && out.front() == '.') out.insert(0, "\\&");
  return out;
}

}  // namespace lumo
