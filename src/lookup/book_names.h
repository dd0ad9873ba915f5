// Resolves one chunk of a lookup string to the book it names.
#pragma once

#include <string_view>

#include "corpus/types.h"

namespace lumo {

// The book whose canonical abbreviation or alias, lower-cased, equals the
// whole (already lower-cased) chunk; 0 when none does. Display names are not
// compared. A string listed for two books gives the lower BookIndex.
BookIndex resolve_book(std::string_view chunk);

}  // namespace lumo
