#include "lookup/book_names.h"

#include "text/ascii.h"

namespace lumo {

namespace {

// Every stored name is ASCII, so lower-casing it byte by byte is exact.
bool equals_lowered(std::string_view name, std::string_view chunk) {
  if (name.size() != chunk.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (ascii_lower(name[i]) != chunk[i]) return false;
  return true;
}

}  // namespace

BookIndex resolve_book(std::string_view chunk) {
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const BookNameRow& row = BookNameTable[book];
    if (equals_lowered(row.abbreviation, chunk)) return book;
    for (const std::string_view alias : aliases_of(book))
      if (equals_lowered(alias, chunk)) return book;
  }
  return 0;
}

}  // namespace lumo
