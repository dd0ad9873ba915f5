/*
 * Helpers the route handlers share: ASCII lowercasing, a bounded decimal parser, a uniform random
 * verse over chosen books, and the search modes and orders joined as an English list.
 */
#include "route_support.h"

#include <random>

namespace lumo::serve {

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::size_t> parse_number(std::string_view text) {
  // At most 9 digits keeps the value under 10^9, so the sum cannot overflow even a 32-bit size_t.
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

namespace {

// "a, b or c"
template <typename Value>
std::string names_of(Span<const Value> values) {
  std::string names;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Three values give a, b or c; two give a or b; one gives just a.
    if (i > 0) names += i + 1 == values.size() ? " or " : ", ";
    names += name_of(values[i]);
  }
  return names;
}

std::mt19937_64& random_engine() {
  // Each thread gets its own engine, seeded once, so draws need no lock.
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

}  // namespace

VerseIndex random_verse(std::span<const BookIndex> chosen) {
  std::size_t total = 0;
  for (const BookIndex b : chosen) total += book_at(b).verses.last - book_at(b).verses.first + 1u;
  std::uniform_int_distribution<std::size_t> pick(0, total - 1);
  // Draws one offset over all chosen verses, then walks the books. With book sizes 50 and 10,
  // offset 55 lands at index 5 of the second book.
  std::size_t n = pick(random_engine());
  for (const BookIndex b : chosen) {
    const VerseRange range = book_at(b).verses;
    const std::size_t size = range.last - range.first + 1u;
    if (n < size) return static_cast<VerseIndex>(range.first + n);
    n -= size;
  }
  return 0;
}

std::string search_mode_names() {
  return names_of(search_modes());
}

std::string search_order_names() {
  return names_of(search_orders());
}

}  // namespace lumo::serve
