#include "corpus/verses.h"

#include <stdexcept>
#include <string>

#include "corpus/books.h"
#include "corpus/corpus_data.h"

namespace lumo {

VerseLine verse_line(std::size_t index) {
  if (index >= VerseCount) throw std::logic_error("verse index beyond the verse table");
  const auto at = static_cast<VerseIndex>(index);
  return split_verse_line(verse_lines(at, at));
}

BookIndex book_index_of_code(std::string_view code) {
  for (BookIndex book = 1; book <= BookCount; ++book)
    if (RecordCodeTable[book] == code) return book;
  return 0;
}

std::string_view record_code_of(unsigned book) {
  if (book > BookCount) throw std::logic_error("book index above 66");
  return RecordCodeTable[book];
}

}  // namespace lumo
