// The search parser against the literal reading of the rule (one removal
// pass per phrase). Inputs run up to 128 KiB, so a parser that is not linear
// shows up as a timeout; the quadratic model runs on the shorter ones.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "models/search_parse_model.h"
#include "search/parse.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view search(reinterpret_cast<const char*>(data), size);
  // The program and the library take UTF-8 only.
  if (!lumo::is_valid_utf8(search)) return 0;
  const lumo::SearchTermList terms = lumo::parse_search_string(search);
  if (size <= 8192) FUZZ_CHECK(terms == lumo::model::parse_search(search));
  return 0;
}
