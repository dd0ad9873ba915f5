// Reads the verse table: the printed line of a verse.
#pragma once

#include <cstddef>

#include "corpus/verse_line.h"
#include "lumo/types.h"

namespace lumo {

// The line of verse `index`, split into its fields. Throws std::logic_error
// for an index at or past VerseCount: no input reaches this, only a broken
// caller.
VerseLine verse_line(std::size_t index);

}  // namespace lumo
