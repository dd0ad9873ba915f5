// The committed corpus file, rewritten the way verse lines are printed: an
// expectation made from the source text, independent of the built-in data.
#pragma once

#include <string>

namespace lumo::testing {

// Every record of verses.txt as "Gen 1:1 text\n", in file order.
std::string corpus_file_as_verse_lines();

}  // namespace lumo::testing
