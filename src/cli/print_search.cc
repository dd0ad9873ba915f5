/*
 * Parses the search string, finds the verses holding every term, and prints each run of
 * consecutive verse indexes as one range, then the hit count; a string with no term prints a
 * notice instead.
 */
#include "cli/print_search.h"

#include <cstddef>
#include <vector>

#include "cli/print_verses.h"
#include "search/matcher.h"
#include "search/parse.h"

namespace lumo {

void run_search(Output& out, std::string_view search) {
  const SearchTermList terms = parse_search_string(search);
  if (terms.empty()) {
    write_text(out, "\nNo valid search phrases or words were supplied.\n\n");
    return;
  }
  const std::vector<VerseIndex> hits = find_search_hits(terms);
  // A run of consecutive hits prints exactly as its verses one by one would.
  for (std::size_t first = 0; first < hits.size();) {
    // Example: hits 5, 6, 7, 10 print as the ranges 5..7 and 10..10, and the count printed is 4.
    std::size_t last = first;
    while (last + 1 < hits.size() && hits[last + 1] == hits[last] + 1) ++last;
    print_verses(out, hits[first], hits[last]);
    first = last + 1;
  }
  write_text(out, "\nNumber of search hits: ");
  write_number(out, hits.size());
  write_text(out, "\n\n");
}

}  // namespace lumo
