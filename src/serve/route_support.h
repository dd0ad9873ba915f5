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

// A verse drawn uniformly from the verses of the chosen books.
VerseIndex random_verse(std::span<const BookIndex> chosen);

// "substring, word or forms", "canonical or relevance": the names the
// library gives the search's modes and orders, as a sentence lists them.
std::string search_mode_names();
std::string search_order_names();

}  // namespace lumo::serve
