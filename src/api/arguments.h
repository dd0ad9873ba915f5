// Checks the public calls make of their callers' arguments before any engine
// reads them.
#pragma once

#include <string_view>

namespace lumo {

// The program refuses arguments that are not UTF-8 before it reads them; the
// library holds its callers to the same. Throws std::invalid_argument naming
// `what` ("search string") when `text` is not valid UTF-8.
void require_utf8(std::string_view text, const char* what);

}  // namespace lumo
