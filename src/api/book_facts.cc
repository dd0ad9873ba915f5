// The facts of a book that lumo::Book gives by function, read from the book
// table by the book's index.
#include "corpus/books.h"
#include "lumo/lumo.h"

namespace lumo {

std::string_view Book::usfm() const {
  return BookTable[index].usfm;
}

Testament Book::testament() const {
  return BookTable[index].testament;
}

std::string_view Book::heading() const {
  return heading_of(BookTable[index]);
}

}  // namespace lumo
