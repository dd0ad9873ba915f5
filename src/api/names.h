// The names of the library's enumerations, one table each: the only place
// they are spelt. lumo::name_of() reads them, and the build writes them out
// for the TypeScript declarations and lumo_tables.json (tools/gen_docs.cc).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

template <typename Value>
struct Named {
  Value value;
  std::string_view name;
};

inline constexpr std::array<Named<LookupProblemKind>, 3> LookupProblemNames = {{
    {LookupProblemKind::UnknownChunk, "unknown_chunk"},
    {LookupProblemKind::IncorrectReference, "incorrect_reference"},
    {LookupProblemKind::BrokenState, "broken_state"},
}};

inline constexpr std::array<Named<ReferenceStatus>, 4> ReferenceStatusNames = {{
    {ReferenceStatus::Found, "found"},
    {ReferenceStatus::NoSuchChapter, "no_such_chapter"},
    {ReferenceStatus::NoSuchVerse, "no_such_verse"},
    {ReferenceStatus::BackwardRange, "backward_range"},
}};

inline constexpr std::array<Named<Testament>, 2> TestamentNames = {{
    {Testament::Old, "old"},
    {Testament::New, "new"},
}};

inline constexpr std::array<Named<SearchMode>, 3> SearchModeNames = {{
    {SearchMode::Substring, "substring"},
    {SearchMode::Word, "word"},
    {SearchMode::Forms, "forms"},
}};

inline constexpr std::array<Named<SearchOrder>, 2> SearchOrderNames = {{
    {SearchOrder::Canonical, "canonical"},
    {SearchOrder::Relevance, "relevance"},
}};

// The value's name in its table; "unknown" for a value the table lacks,
// which only a broken caller can hold.
template <typename Value, std::size_t Count>
constexpr std::string_view name_in(const std::array<Named<Value>, Count>& table, Value value) {
  for (const Named<Value>& entry : table)
    if (entry.value == value) return entry.name;
  return "unknown";
}

// The value of the table that bears `name`, if one does.
template <typename Value, std::size_t Count>
constexpr std::optional<Value> value_named(const std::array<Named<Value>, Count>& table,
                                           std::string_view name) {
  for (const Named<Value>& entry : table)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

// The values of a table, in its order.
template <typename Value, std::size_t Count>
constexpr std::array<Value, Count> values_of(const std::array<Named<Value>, Count>& table) {
  std::array<Value, Count> values{};
  for (std::size_t i = 0; i < Count; ++i) values[i] = table[i].value;
  return values;
}

}  // namespace lumo
