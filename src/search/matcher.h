// Finds the verses whose search text holds every term of a search.
#pragma once

#include <vector>

#include "lumo/types.h"
#include "search/parse.h"

namespace lumo {

// The verses whose lower-cased text contains each term as a plain byte
// substring, in ascending order. An empty term is contained in every verse;
// an empty list matches every verse too.
std::vector<VerseIndex> find_search_hits(const SearchTermList& terms);

}  // namespace lumo
