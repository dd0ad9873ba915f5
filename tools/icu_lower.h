// ICU's root-locale full lower-casing of UTF-8 text: the reference that the
// corpus generator builds the search text from and that the tests check the
// program's own lower-casing against.
#pragma once

#include <string>
#include <string_view>

namespace lumo {

// Throws std::runtime_error when ICU reports an error (for example for text
// that is not valid UTF-8).
std::string icu_lower(std::string_view text);

}  // namespace lumo
