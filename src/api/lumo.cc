// The public library interface: a thin layer that collects, as values, what
// the search and the lookup cores report to lumo_app's printing paths.
#include "lumo/lumo.h"

#include <stdexcept>

#include "corpus/records.h"
#include "lookup/lookup.h"
#include "search/matcher.h"
#include "search/parse.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// The program refuses arguments that are not UTF-8 before it reads them; the
// library holds its callers to the same.
void require_utf8(std::string_view text, const char* what) {
  if (!is_valid_utf8(text)) throw std::invalid_argument(std::string(what) + " is not valid UTF-8");
}

// Collects a lookup's events as the values the library hands out.
struct ItemCollector {
  std::vector<LookupItem> items;

  void operator()(const LookupEvent& event) {
    switch (event.kind) {
      case LookupEventKind::Reference:
        break;
      case LookupEventKind::Passage:
        // A range that ends before it starts prints nothing, so it is no item.
        if (event.first <= event.last)
          items.push_back({LookupItemKind::Passage, event.first, event.last, {}});
        break;
      case LookupEventKind::Message:
        items.push_back({LookupItemKind::Message, 0, 0, std::string(event.message)});
        break;
    }
  }
};

}  // namespace

std::size_t verse_count() {
  return VerseCount;
}

Verse verse_at(std::size_t index) {
  if (index >= VerseCount) throw std::out_of_range("verse index past the last verse");
  const VerseLine line = verse_line(index);
  const RecordPrefix prefix = record_prefix(line);
  const VerseRef ref = parse_record_prefix({prefix.data(), prefix.size()});
  return {record_code_of(ref.book), ref.book, ref.chapter, ref.verse, line.text};
}

SearchResult search_verses(std::string_view search) {
  require_utf8(search, "search string");
  const SearchTermList terms = parse_search_string(search);
  if (terms.empty()) return {};
  return {true, find_search_hits(terms)};
}

std::vector<LookupItem> lookup_passages(std::string_view lookup) {
  require_utf8(lookup, "lookup string");
  ItemCollector collector;
  walk_lookup(lookup, collector);
  return std::move(collector.items);
}

}  // namespace lumo
