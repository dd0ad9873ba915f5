// Verse lines as tests expect them: from the printer for a range, or from the
// committed corpus file, independent of the built-in data.
#pragma once

#include <string>

#include "lumo/types.h"

namespace lumo::testing {

// What print_verses writes for first..last.
std::string printed_verses(VerseIndex first, VerseIndex last);

// Every record of verses.txt as "Gen 1:1 text\n", in file order.
std::string corpus_file_as_verse_lines();

}  // namespace lumo::testing
