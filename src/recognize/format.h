// The canonical written forms of a list of verse ranges: the readable one
// ("John 3:16–18; 4:2", "Psalm 23", "Jude 3") and the OSIS one
// ("John.3.16-John.3.18,John.4.2").
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

// Writes the readable form of the ranges to `readable` and their OSIS form to
// `osis`, either of which may be null, in one pass that places each verse
// once. Every range must have first <= last < VerseCount.
void write_reference_forms(std::span<const VerseRange> ranges, std::string* readable,
                           std::string* osis);

}  // namespace lumo
