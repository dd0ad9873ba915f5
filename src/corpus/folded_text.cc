#include "corpus/folded_text.h"

#include <string_view>

#include "text/unicode.h"

namespace lumo {

void find_line_starts(const char* lines, std::uint32_t* starts) {
  std::uint32_t offset = 0;
  for (std::uint32_t i = 0; i < VerseCount; ++i) {
    starts[i] = offset;
    while (lines[offset] != '\n') ++offset;
    ++offset;
  }
  starts[VerseCount] = offset;
}

std::string make_folded_text(const char* lines, const std::uint32_t* line_starts,
                             std::uint32_t* folded_starts) {
  std::string folded;
  // Without their prefixes the texts are shorter than the lines, so unless
  // lower-casing lengthens them this one reservation is all the string needs.
  folded.reserve(line_starts[VerseCount]);
  for (std::uint32_t i = 0; i < VerseCount; ++i) {
    const std::string_view line(lines + line_starts[i], line_starts[i + 1] - line_starts[i] - 1);
    // The text follows the second space: codes, chapters and verses hold none.
    const std::size_t text = line.find(' ', line.find(' ') + 1) + 1;
    folded_starts[i] = static_cast<std::uint32_t>(folded.size());
    // A '|' before the text is neither cased nor case-ignorable, so lower-casing
    // the text alone gives what lower-casing the whole record gives after it.
    folded += '|';
    folded += to_lower_full(line.substr(text));
  }
  folded_starts[VerseCount] = static_cast<std::uint32_t>(folded.size());
  folded += '|';
  return folded;
}

}  // namespace lumo
