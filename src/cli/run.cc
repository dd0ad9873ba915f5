#include "run.h"

#include <cstddef>

namespace lumo {

void print_verses(Writer& out, VerseRange range) {
  // The lines are laid out back to back in the built-in text, so a range is
  // one block.
  write_text(out, printed_lines(range));
}

void run_search(Writer& out, std::string_view search) {
  const SearchResult found = search_verses(search);
  if (found.terms.empty()) {
    write_text(out, "\nNo valid search phrases or words were supplied.\n\n");
    return;
  }
  const std::vector<VerseIndex>& hits = found.hits;
  // A run of consecutive hits prints exactly as its verses one by one would.
  for (std::size_t first = 0; first < hits.size();) {
    std::size_t last = first;
    while (last + 1 < hits.size() && hits[last + 1] == hits[last] + 1) ++last;
    print_verses(out, {hits[first], hits[last]});
    first = last + 1;
  }
  write_text(out, "\nNumber of search hits: ");
  write_number(out, hits.size());
  write_text(out, "\n\n");
}

void run_lookup(Writer& out, std::string_view lookup) {
  walk_lookup(lookup, [&out](const LookupGroup& group) {
    write_char(out, '\n');
    for (const VerseRange& passage : group.passages) print_verses(out, passage);
    for (const LookupProblem& problem : group.problems) {
      write_text(out, problem.message);
      write_char(out, '\n');
    }
  });
}

}  // namespace lumo
