// Where the terms of a search by letters (the command line's rule) stand in
// a verse: every occurrence of each term in the verse's lower-cased text.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "lumo/types.h"
#include "search/parse.h"
#include "search/spans.h"

namespace lumo {

// Every occurrence of every term, overlapping ones too, unsorted; an empty
// term has none. The corpus is ASCII, so offsets in the lower-cased text are
// offsets in the verse's text.
void add_substring_spans(const SearchTermList& terms, VerseIndex verse,
                         std::vector<ByteSpan>& spans);

// How often `term` occurs in the verse, overlapping occurrences too.
std::size_t substring_matches_of_term(std::string_view term, VerseIndex verse);

}  // namespace lumo
