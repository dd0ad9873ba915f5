// The tables that the WebAssembly build leaves out of its data and lays out
// as the module starts: the offsets of the printed lines, and the search text
// with its offsets. Carrying the text once halves what a browser downloads.
#include <cstdint>
#include <string>
#include <string_view>

#include "corpus/corpus_data.h"
#include "corpus/folded_text.h"

namespace lumo {

std::uint32_t LineStartsOnLoad[VerseCount + 1];
std::uint32_t FoldedStartsOnLoad[VerseCount + 1];

namespace {

std::string lay_out_corpus() {
  find_line_starts(lumo_lines, LineStartsOnLoad);
  return make_folded_text(lumo_lines, LineStartsOnLoad, FoldedStartsOnLoad);
}

// Defined after the tables it fills, so it runs after their (static) zeroing.
const std::string FoldedText = lay_out_corpus();

}  // namespace

std::string_view folded_corpus() {
  return FoldedText;
}

}  // namespace lumo
