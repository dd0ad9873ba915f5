// The layout of a printed verse line, "Gen 1:1 In the beginning ...\n": the
// book's three-byte code, a space, chapter and verse in plain digits joined
// by ':', a space, the text and a line feed. The corpus generator writes the
// lines in this layout and the library reads them back through it.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

inline constexpr std::size_t VerseLineCodeSize = 3;

// The fields of one line, as views into it; the text has no line feed.
struct VerseLine {
  std::string_view code;
  std::string_view chapter;
  std::string_view verse;
  std::string_view text;
};

inline std::string format_verse_line(std::string_view code, unsigned chapter, unsigned verse,
                                     std::string_view text) {
  std::string line(code);
  line += ' ';
  line += std::to_string(chapter);
  line += ':';
  line += std::to_string(verse);
  line += ' ';
  line += text;
  line += '\n';
  return line;
}

// Splits a line the generator wrote; the line feed may be there or not.
inline VerseLine split_verse_line(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  const std::size_t colon = line.find(':', VerseLineCodeSize + 1);
  const std::size_t space = line.find(' ', colon);
  return {line.substr(0, VerseLineCodeSize),
          line.substr(VerseLineCodeSize + 1, colon - VerseLineCodeSize - 1),
          line.substr(colon + 1, space - colon - 1), line.substr(space + 1)};
}

}  // namespace lumo
