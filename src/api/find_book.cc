// Finds a book by any name people or programs give it: the book table's
// codes first, then every form the recognizer reads.
#include "corpus/books.h"
#include "lumo/lumo.h"
#include "recognize/recognize.h"
#include "text/ascii.h"

namespace lumo {

namespace {

bool equals_folded(std::string_view code, std::string_view name) {
  if (code.size() != name.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i)
    if (ascii_lower(code[i]) != ascii_lower(name[i])) return false;
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

const Book* find_book(std::string_view name) {
  name = trimmed(name);
  // A code names one book, where a form may stand for two: "JUD" is Jude's
  // USFM code and lumo_app's, while the lookup reads "jud" as Judges.
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const BookRow& row = BookTable[book];
    if (equals_folded(row.usfm, name) || equals_folded(row.osis, name) ||
        equals_folded(row.code, name))
      return &book_at(book);
  }
  const BookIndex book = book_named(name);
  return book != 0 ? &book_at(book) : nullptr;
}

}  // namespace lumo
