// A whole search, printed, against a model built from parts the program does
// not use: the literal parse of the rule, the verse file read from disk and
// lower-cased by ICU, a plain substring test per verse and per term.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/run.h"
#include "cli/writer.h"
#include "fuzz_check.h"
#include "models/search_parse_model.h"
#include "text/utf8.h"
#include "verse_file.h"

namespace {

std::string model_search(std::string_view search) {
  const std::vector<std::string> terms = lumo::model::parse_search(search);
  if (terms.empty()) return "\nNo valid search phrases or words were supplied.\n\n";
  std::string printed;
  std::size_t hits = 0;
  for (const lumo::model::FileVerse& verse : lumo::model::file_verses()) {
    bool holds_all = true;
    for (const std::string& term : terms)
      holds_all = holds_all && verse.folded.find(term) != std::string::npos;
    if (holds_all) {
      printed += verse.printed;
      ++hits;
    }
  }
  return printed + "\nNumber of search hits: " + std::to_string(hits) + "\n\n";
}

}  // namespace

// Reading and lower-casing the verse file takes seconds; done before the
// first input so that it does not count against the timeout.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::model::file_verses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view search(reinterpret_cast<const char*>(data), size);
  if (!lumo::is_valid_utf8(search)) return 0;
  std::string printed;
  lumo::Writer out = lumo::capture_writer(printed);
  lumo::run_search(out, search);
  lumo::flush_writer(out);
  FUZZ_CHECK(printed == model_search(search));
  return 0;
}
