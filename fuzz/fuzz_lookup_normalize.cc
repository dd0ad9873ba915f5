// A normalised lookup string holds no ASCII capital, no '.', and none of the
// characters turned into spaces; the references joined by ';' give the string
// back, and every chunk with its delimiter gives its reference back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "lookup/normalize.h"
#include "text/unicode.h"

namespace {

char delimiter_char(lumo::Delimiter delimiter) {
  switch (delimiter) {
    case lumo::Delimiter::Space:
      return ' ';
    case lumo::Delimiter::Colon:
      return ':';
    case lumo::Delimiter::Comma:
      return ',';
    case lumo::Delimiter::Dash:
      return '-';
    case lumo::Delimiter::Plus:
      return '+';
    case lumo::Delimiter::Semicolon:
      return ';';
    case lumo::Delimiter::End:
      break;
  }
  return '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view lookup(reinterpret_cast<const char*>(data), size);
  const std::string normalized = lumo::normalize_lookup(lookup);
  constexpr std::string_view Removed = "_()!^$#@<>|\\/&={}`~[].";
  for (char c : normalized) {
    FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    FUZZ_CHECK(Removed.find(c) == std::string_view::npos);
  }

  std::string joined;
  bool first = true;
  for (const std::string_view reference : lumo::split_references(normalized)) {
    if (!first) joined += ';';
    first = false;
    joined.append(reference);
    FUZZ_CHECK(reference.find(';') == std::string_view::npos);

    const std::string_view working = lumo::trim_white_space(reference);
    std::string rebuilt;
    std::string_view rest = working;
    while (!rest.empty()) {
      const lumo::Chunk chunk = lumo::next_chunk(rest);
      FUZZ_CHECK(chunk.text.find_first_of(" +,-:;") == std::string_view::npos);
      FUZZ_CHECK(chunk.delimiter != lumo::Delimiter::End || chunk.rest.empty());
      rebuilt.append(chunk.text);
      if (chunk.delimiter != lumo::Delimiter::End) rebuilt += delimiter_char(chunk.delimiter);
      rest = chunk.rest;
    }
    FUZZ_CHECK(rebuilt == working);
  }
  FUZZ_CHECK(joined == normalized);
  return 0;
}
