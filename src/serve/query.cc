/*
 * Takes a request target apart into a decoded path and an ordered list of decoded query
 * parameters. parse_target splits at the first '?' and decodes the path with '+' kept. It cuts the
 * query at each '&' and each pair at its first '=', and decodes both halves with '+' as a space.
 * One failed decode refuses the whole target, and find_parameter scans the list in order.
 */
#include "query.h"

#include "lumo/lumo.h"

namespace lumo::serve {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> percent_decode(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Two characters must follow the '%': for "a%4" with i at 1, i + 2 is 3, which is not below
      // the size 3, so the text is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (c == '+' && plus_is_space) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  // Checked on the decoded bytes, so a NUL written as %00 is refused just like a raw one.
  if (out.find('\0') != std::string::npos || !valid_utf8(out)) return std::nullopt;
  return out;
}

std::optional<Target> parse_target(std::string_view target) {
  Target result;
  const std::size_t question = target.find('?');
  auto path = percent_decode(target.substr(0, question), false);
  if (!path) return std::nullopt;
  result.path = std::move(*path);
  if (question == std::string_view::npos) return result;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped rather than refused.
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    auto name = percent_decode(pair.substr(0, equals), true);
    // A pair with no '=' gets an empty value, so "?flag" yields the name flag with the value "".
    auto value = percent_decode(
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
    if (!name || !value) return std::nullopt;
    result.parameters.push_back({std::move(*name), std::move(*value)});
  }
  return result;
}

const std::string* find_parameter(const Target& target, std::string_view name) {
  for (const QueryParameter& parameter : target.parameters)
    if (parameter.name == name) return &parameter.value;
  return nullptr;
}

}  // namespace lumo::serve
