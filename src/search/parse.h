// Turns a search string into its terms: the phrases written in curly braces,
// then the words that stand outside braces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Phrases first, in the order of their opening braces, then words in order.
// Duplicates stay. No term holds an ASCII capital, a stripped punctuation mark,
// "{" or "}"; a phrase may be empty.
using SearchTermList = std::vector<std::string>;

// Folds ASCII letters to lower case, turns punctuation that carries no meaning
// in a search into spaces, then extracts phrases and words. Never fails: a
// string without usable terms gives an empty list.
SearchTermList parse_search_string(std::string_view search);

}  // namespace lumo
