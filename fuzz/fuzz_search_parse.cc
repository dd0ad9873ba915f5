// Every search term is free of ASCII capitals, strip-set characters and
// braces; word terms hold no white space and no term has it at its ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "search/parse.h"
#include "text/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view search(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view Stripped = ",;:_^$#@<>|/\\&+-=`~][{}";
  for (const std::string& term : lumo::parse_search_string(search)) {
    for (char c : term) {
      FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
      FUZZ_CHECK(Stripped.find(c) == std::string_view::npos);
    }
    FUZZ_CHECK(lumo::trim_white_space(term) == term);
  }
  return 0;
}
