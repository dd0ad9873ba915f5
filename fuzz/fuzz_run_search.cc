// The fast matcher agrees with the obvious per-verse check: every hit holds
// every term in its lower-cased text, every other verse lacks one, and the
// hits come in ascending order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/records.h"
#include "fuzz_check.h"
#include "search/matcher.h"
#include "search/parse.h"
#include "text/unicode.h"

namespace {

const std::vector<std::string>& comparison_texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (std::uint32_t i = 0; i < lumo::VerseCount; ++i)
      all.push_back(lumo::to_lower_full(lumo::verse_record(i)).substr(11));
    return all;
  }();
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view search(reinterpret_cast<const char*>(data), size);
  const lumo::SearchTermList terms = lumo::parse_search_string(search);
  if (terms.empty()) return 0;
  const std::vector<lumo::VerseIndex> hits = lumo::find_search_hits(terms);
  std::size_t next_hit = 0;
  for (std::uint32_t i = 0; i < lumo::VerseCount; ++i) {
    bool holds_all = true;
    for (const std::string& term : terms)
      holds_all = holds_all && comparison_texts()[i].find(term) != std::string::npos;
    const bool is_hit = next_hit < hits.size() && hits[next_hit] == i;
    FUZZ_CHECK(holds_all == is_hit);
    if (is_hit) ++next_hit;
  }
  FUZZ_CHECK(next_hit == hits.size());
  return 0;
}
