#include "cli/print_verses.h"

#include "cli/fatal.h"
#include "corpus/corpus_data.h"

namespace lumo {

// Every line is a pure function of constant data, so the build lays them all
// out back to back and a range is one contiguous block.
void print_verses(Output& out, VerseIndex first, VerseIndex last) {
  if (first > last) return;
  if (last >= VerseCount) fatal_error("verse range beyond the verse table");
  write_text(out, verse_lines(first, last));
}

}  // namespace lumo
