// The search text made from the printed verse lines, for builds that carry
// only the lines and lay the rest out when they start.
#pragma once

#include <cstdint>
#include <string>

#include "lumo/types.h"

namespace lumo {

// Fills starts[0..VerseCount] with the offset of each of the VerseCount lines
// that begin at lines, each ending in '\n', and the offset just past the last.
void find_line_starts(const char* lines, std::uint32_t* starts);

// The search text of every record, in the layout the corpus generator writes:
// for each verse a '|' and its lower-cased text (the line without its
// "Book chapter:verse " prefix and line feed), then one closing '|'. Fills
// folded_starts[i] with the offset of verse i's '|', for i in 0..VerseCount.
std::string make_folded_text(const char* lines, const std::uint32_t* line_starts,
                             std::uint32_t* folded_starts);

}  // namespace lumo
