// A slow, literal reading of the search-string rule, written apart from the
// parser: eight passes over a copy of the string, exactly as the rule lists
// them, with the phrase removal done one phrase at a time. Used by the tests
// and the fuzz targets as the independent answer. Valid UTF-8 input only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo::model {

// The White_Space characters, as UTF-8 byte strings.
inline const std::vector<std::string> WhiteSpace = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

// Length of the white-space character at text[pos], or 0.
inline std::size_t white_space_at(std::string_view text, std::size_t pos) {
  for (const std::string& w : WhiteSpace)
    if (text.substr(pos, w.size()) == w) return w.size();
  return 0;
}

// Bytes in the UTF-8 character that starts with this byte.
inline std::size_t char_length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

inline std::string trim(std::string text) {
  while (!text.empty() && white_space_at(text, 0) > 0) text.erase(0, white_space_at(text, 0));
  bool trimmed = true;
  while (trimmed) {
    trimmed = false;
    for (const std::string& w : WhiteSpace) {
      if (text.size() >= w.size() && text.compare(text.size() - w.size(), w.size(), w) == 0) {
        text.erase(text.size() - w.size());
        trimmed = true;
      }
    }
  }
  return text;
}

inline std::vector<std::string> parse_search(std::string_view search) {
  // 1. ASCII letters to lower case.
  std::string text(search);
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  // 2. One pass per stripped character.
  for (const char stripped : std::string_view(",;:_^$#@<>|/\\&+-=`~][")) {
    for (char& c : text)
      if (c == stripped) c = ' ';
  }
  // 3. Trim.
  text = trim(text);
  // 4. Cut at every "{", drop the first piece, a phrase per piece with a "}".
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == '{') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  std::vector<std::string> phrases;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::size_t close = pieces[i].find('}');
    if (close != std::string::npos) phrases.push_back(pieces[i].substr(0, close));
  }
  // 5. Remove every "{phrase}", phrase after phrase, each on the text the
  // previous removal left.
  for (const std::string& phrase : phrases) {
    const std::string braced = "{" + phrase + "}";
    std::string rest;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text.compare(i, braced.size(), braced) == 0) {
        i += braced.size();
      } else {
        rest += text[i++];
      }
    }
    text = rest;
  }
  // 6. Brace filter.
  std::string filtered;
  int depth = 0;
  for (const char c : text) {
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      filtered += c;
    }
  }
  // 7. Words between runs of white space.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < filtered.size();) {
    if (const std::size_t w = white_space_at(filtered, i)) {
      if (!words.back().empty()) words.emplace_back();
      i += w;
    } else {
      const std::size_t n = char_length(filtered[i]);
      words.back() += filtered.substr(i, n);
      i += n;
    }
  }
  if (words.back().empty()) words.pop_back();
  // 8. Trimmed phrases, then words.
  std::vector<std::string> terms;
  for (const std::string& phrase : phrases) terms.push_back(trim(phrase));
  terms.insert(terms.end(), words.begin(), words.end());
  return terms;
}

}  // namespace lumo::model
