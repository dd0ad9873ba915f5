// The example searches and references that the help text shows. The manual
// page and the shell completions are generated from the same lists, so the
// three cannot disagree.
#pragma once

#include <array>
#include <string_view>

namespace lumo {

struct SearchExample {
  std::string_view search;  // as the user types it
  std::string_view result;  // what it finds, in words
};

// Shown as a two-column table under "SEARCH STRING" and "RESULT".
inline constexpr std::array<SearchExample, 2> SearchExamples = {{
    {"god world loved", "will at least return John 3:16"},
    {"\"mercy endures forever\" LORD",
     "Example of a multi-word phrase in combination with a single word"},
}};

struct LookupExample {
  std::string_view lookup;   // as the user types it
  std::string_view purpose;  // what the form is for
};

inline constexpr std::array<LookupExample, 10> LookupExamples = {{
    {"Malachi", "to display a whole book"},
    {"gen-rev", "the whole bible"},
    {"John 3", "to display a whole chapter"},
    {"Jn 3:16", "to display just a verse"},
    {"John 3-5:2", "to display a range of chapters"},
    {"John 3:14-18", "to display a range of verses in a chapter"},
    {"John 3:16-18,20,22,4:11", "use comma to display multiple verse sections"},
    {"Ge 2:3-5; Ex 4:11; Lev 1", "use semicolon separator to display more than one passage"},
    {"Dan 8:14; 9:21-25; Rev 11:3-5",
     "It is not necessary to type the book name if it's the same as the previous"},
    {"1Sa 2:3-5,7,10; 3; 4:2-4,6", "Example of combination of features"},
}};

}  // namespace lumo
