/*
 * Returns the printed line of one verse from the built-in data, split into code, chapter, verse
 * and text.
 */
#include "corpus/verses.h"

#include <stdexcept>

#include "corpus/corpus_data.h"

namespace lumo {

VerseLine verse_line(std::size_t index) {
  if (index >= VerseCount) throw std::logic_error("verse index beyond the verse table");
  const auto at = static_cast<VerseIndex>(index);
  return split_verse_line(verse_lines(at, at));
}

}  // namespace lumo
