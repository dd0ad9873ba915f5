// The constant blocks that the build lays out from verses.txt (see
// tools/gen_corpus.cc). The corpus readers, the search's scan and the API's
// printed lines read them directly.
#pragma once

#include <cstdint>
#include <string_view>

#include "corpus/prefault.h"
#include "lumo/types.h"

// The blocks are hidden symbols of the build, never exported from a shared
// library.
extern "C" {
[[gnu::visibility("hidden")]] extern const char lumo_lines[];
#ifndef LUMO_CORPUS_ON_LOAD
// Two tables of VerseCount + 1 offsets: printed lines, search text.
[[gnu::visibility("hidden")]] extern const std::uint32_t lumo_starts[];
[[gnu::visibility("hidden")]] extern const char lumo_folded[];
#endif
}

namespace lumo {

#ifdef LUMO_CORPUS_ON_LOAD
// A build that carries only the printed lines (the WebAssembly one) fills these
// as it starts, in corpus_on_load.cc, with what the generator lays out for
// the others.
extern std::uint32_t LineStartsOnLoad[VerseCount + 1];
extern std::uint32_t FoldedStartsOnLoad[VerseCount + 1];
inline const std::uint32_t* const LineStarts = LineStartsOnLoad;
inline const std::uint32_t* const FoldedStarts = FoldedStartsOnLoad;
#else
inline const std::uint32_t* const LineStarts = lumo_starts;
inline const std::uint32_t* const FoldedStarts = lumo_starts + (VerseCount + 1);
#endif

// The printed verse lines of first..last inclusive, as one block. A large
// block has its pages mapped before the caller reads it.
inline std::string_view verse_lines(VerseIndex first, VerseIndex last) {
  const std::string_view lines{lumo_lines + LineStarts[first],
                               LineStarts[last + 1] - LineStarts[first]};
  if (lines.size() >= LargeReadBytes) prepare_lines();
  return lines;
}

// The search text of every record, back to back: for each record a '|' and
// its lower-cased text, then one closing '|'. FoldedStarts[i] is the offset
// of record i's '|'.
#ifdef LUMO_CORPUS_ON_LOAD
std::string_view folded_corpus();
#else
inline std::string_view folded_corpus() {
  return {lumo_folded, FoldedStarts[VerseCount] + 1};
}
#endif

}  // namespace lumo
