// The command-line options and their exact spellings. The front end matches
// arguments against this table, and the manual page and shell completions are
// generated from it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lumo {

enum class Option : std::uint8_t { None, Search, Lookup, Comment, Help };

struct OptionSpelling {
  Option option;
  std::string_view short_form;
  std::string_view long_form;
};

inline constexpr std::array<OptionSpelling, 4> OptionSpellings = {{
    {Option::Search, "-s", "--search"},
    {Option::Lookup, "-l", "--lookup"},
    {Option::Comment, "-c", "--comment"},
    {Option::Help, "-h", "--help"},
}};

constexpr OptionSpelling spelling_of(Option option) {
  for (const OptionSpelling& spelling : OptionSpellings)
    if (spelling.option == option) return spelling;
  return {Option::None, "", ""};
}

}  // namespace lumo
