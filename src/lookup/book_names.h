// The names a lookup accepts for each book: the canonical abbreviation, in
// mixed case as the help shows it, then the lower-case aliases, taken from
// the book table. The resolver compares the lower-cased abbreviation and
// every alias.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "corpus/books.h"
#include "lumo/types.h"

namespace lumo {

struct BookNameRow {
  std::string_view abbreviation;
  std::string_view aliases;  // separated by single spaces
};

namespace detail {

constexpr std::array<BookNameRow, BookCount + 1> make_book_names() {
  std::array<BookNameRow, BookCount + 1> names{};
  for (std::size_t book = 0; book <= BookCount; ++book)
    names[book] = {BookTable[book].abbreviation, BookTable[book].aliases};
  return names;
}

}  // namespace detail

// The lookup's view of the book table, by BookIndex. One alias may stand in
// two rows ("jud" and "ju": Judges and Jude); the resolver takes the lower
// BookIndex. Row 0, the sentinel's, is never compared.
inline constexpr std::array<BookNameRow, BookCount + 1> BookNameTable = detail::make_book_names();

// The book whose canonical abbreviation or alias, lower-cased, equals the
// whole (already lower-cased) chunk; 0 when none does. Display names are not
// compared. A string listed for two books gives the lower BookIndex.
BookIndex resolve_book(std::string_view chunk);

}  // namespace lumo
