// The words that stand for a Strong's number, for the search's term
// strong:H1696. The numbers are study data of their own (lumo/study.h), read
// outside the search; this is the one call the search needs of them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo {

// Each place a number stands: the words first..last (ordinals, counted as
// search/words.h counts them) of a verse. One word of the study data
// ("LORD's") may be two of the search ("LORD", "s"), and a number may stand
// under several words ("the world").
struct StrongWords {
  std::vector<VerseIndex> verses;  // ascending
  std::vector<std::uint8_t> firsts;
  std::vector<std::uint8_t> lasts;
};

// The places of `number` ("H1696", "G25": a capital H or G and no leading
// zeros); none for a number no word carries. Throws MissingDataSet in a
// build that leaves the numbers out.
StrongWords strong_words(std::string_view number);

}  // namespace lumo
