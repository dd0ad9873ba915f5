// Small readers shared by the routes of both families.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumo/lumo.h"

namespace lumo::serve {

std::string lower_ascii(std::string_view text);

// A decimal number of at most 9 digits, without sign or leading '+'.
std::optional<std::size_t> parse_number(std::string_view text);

// A book named by its USFM or OSIS code, lumo's code, its name or any alias a
// lookup takes, without regard to ASCII case; 0 when none matches.
BookIndex find_book(std::string_view name);

// A verse drawn uniformly from the verses of the chosen books.
VerseIndex random_verse(std::span<const BookIndex> chosen);

}  // namespace lumo::serve
