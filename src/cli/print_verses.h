// Prints ranges of verses as verse lines: "Gen 1:1 In the beginning ...\n".
#pragma once

#include "cli/output.h"
#include "corpus/types.h"

namespace lumo {

// Prints the lines of first..last inclusive in table order; nothing when
// first > last. An index at or past VerseCount is a fatal internal error.
void print_verses(Output& out, VerseIndex first, VerseIndex last);

}  // namespace lumo
