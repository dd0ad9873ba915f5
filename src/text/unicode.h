// Unicode helpers shared by search and lookup: the full lower-case mapping and
// the White_Space property. The case mapping comes from tables generated from
// ICU at build time; White_Space is a hand-written list of its 25 code
// points, which the tests compare with ICU for every code point.
// Either way the program needs no Unicode library at run time.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// The default full lower-case mapping (root locale), with the Final_Sigma
// context rule for U+03A3. Bytes that are not valid UTF-8 are copied unchanged.
std::string to_lower_full(std::string_view text);

// True for the characters with the Unicode White_Space property.
bool is_white_space(char32_t c);

// Removes White_Space characters from both ends.
std::string_view trim_white_space(std::string_view text);

}  // namespace lumo
