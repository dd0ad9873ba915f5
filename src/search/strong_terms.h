// The words that stand for a Strong's number, for the search's term
// strong:H1696. The Strong's numbers of the words are study data of their
// own; this is the one call the search needs of them.
#pragma once

#include <string_view>

#include "search/word_index.h"

namespace lumo {

// The words of the corpus that carry `number` ("H1696", "G25": a capital H
// or G and no leading zeros), ascending by verse and then by the word's
// ordinal, counting words as search/words.h does. Empty for a number no word
// carries. The views stay valid for the rest of the program. Throws
// MissingDataSet when the numbers are a data set this build leaves out and
// that was not attached.
WordOccurrences strong_occurrences(std::string_view number);

}  // namespace lumo
