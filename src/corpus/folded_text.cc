#include "corpus/folded_text.h"

#include <cstring>
#include <string_view>

#include "corpus/verse_line.h"
#include "text/ascii.h"
#include "text/unicode.h"

namespace lumo {

namespace {

constexpr std::size_t LongestLine = 1 << 16;

// Appends the full lower-case mapping of text. Plain ASCII, all of the KJV,
// takes loops the compiler turns into vector code, since the WebAssembly
// module lowers 4 MB as it starts; for ASCII the mapping lowers 'A'-'Z' and
// nothing else.
void append_lower(std::string& out, std::string_view text) {
  const char* const in = text.data();
  const std::size_t size = text.size();
  unsigned char high = 0;
  for (std::size_t i = 0; i < size; ++i) high |= static_cast<unsigned char>(in[i]);
  if (high >= 0x80) {
    out += to_lower_full(text);
    return;
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  char* const lowered = out.data() + start;
  for (std::size_t i = 0; i < size; ++i) lowered[i] = ascii_lower(in[i]);
}

}  // namespace

void find_line_starts(const char* lines, std::uint32_t* starts) {
  const char* line = lines;
  for (std::uint32_t i = 0; i < VerseCount; ++i) {
    starts[i] = static_cast<std::uint32_t>(line - lines);
    // memchr stops at the line feed, so a bound past the block is never
    // reached; no verse line comes near it.
    line = static_cast<const char*>(std::memchr(line, '\n', LongestLine)) + 1;
  }
  starts[VerseCount] = static_cast<std::uint32_t>(line - lines);
}

std::string make_folded_text(const char* lines, const std::uint32_t* line_starts,
                             std::uint32_t* folded_starts) {
  std::string folded;
  // Without their prefixes the texts are shorter than the lines, so unless
  // lower-casing lengthens them this one reservation is all the string needs.
  folded.reserve(line_starts[VerseCount]);
  for (std::uint32_t i = 0; i < VerseCount; ++i) {
    const std::string_view text =
        split_verse_line({lines + line_starts[i], line_starts[i + 1] - line_starts[i]}).text;
    folded_starts[i] = static_cast<std::uint32_t>(folded.size());
    // A '|' before the text is neither cased nor case-ignorable, so lower-casing
    // the text alone gives what lower-casing the whole record gives after it.
    folded += '|';
    append_lower(folded, text);
  }
  folded_starts[VerseCount] = static_cast<std::uint32_t>(folded.size());
  folded += '|';
  return folded;
}

}  // namespace lumo
