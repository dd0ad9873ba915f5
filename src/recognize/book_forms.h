// The forms people write book names in, gathered from the book table: lumo's
// own names (the help's display names, the lookup's abbreviations and
// aliases), the OSIS codes, the SBL and Catholic abbreviations and further
// forms ("Song of Songs").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

// How much evidence a form needs before it counts as a book. Forms that are
// also everyday English words are weak.
enum class FormStrength : std::uint8_t {
  Any,          // any case, followed by a chapter
  Capitalised,  // written with a capital, followed by a chapter ("Job 3")
  // Written with a capital, followed by chapter:verse ("Is 53:5"), or by a
  // chapter where the context settles it ("see Lam 3", "Ps 23; Lam 3").
  CapitalisedWithVerse,
};

struct BookForm {
  // The ordinal ('0' for none, '1' to '3') then the lower-case words joined
  // by one space: "0genesis", "1john", "0song of solomon".
  std::string key;
  BookIndex book = 0;
  FormStrength strength = FormStrength::Any;
};

// The most words a form has ("song of solomon").
inline constexpr std::size_t MaxFormWords = 3;
// The longest word of any form; a longer word names no book.
inline constexpr std::size_t MaxFormWordLength = 16;

// The form with this key, or nullptr.
const BookForm* find_book_form(std::string_view key);

// Whether a form of more words starts with the words of this key and a
// space: "0song" opens "0song of solomon".
bool opens_longer_form(std::string_view key);

}  // namespace lumo
