// The names of the search's modes and orders, from their tables in
// api/names.h; a file of its own, so that only programs that search by words
// link it.
#include "api/names.h"
#include "lumo/lumo.h"

namespace lumo {

std::string_view name_of(SearchMode mode) {
  return name_in(SearchModeNames, mode);
}

std::string_view name_of(SearchOrder order) {
  return name_in(SearchOrderNames, order);
}

std::optional<SearchMode> search_mode_named(std::string_view name) {
  return value_named(SearchModeNames, name);
}

std::optional<SearchOrder> search_order_named(std::string_view name) {
  return value_named(SearchOrderNames, name);
}

Span<const SearchMode> search_modes() {
  static constexpr auto Modes = values_of(SearchModeNames);
  return Modes;
}

Span<const SearchOrder> search_orders() {
  static constexpr auto Orders = values_of(SearchOrderNames);
  return Orders;
}

}  // namespace lumo
