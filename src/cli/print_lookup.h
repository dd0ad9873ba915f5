// Prints a lookup as the program shows it: an empty line per reference, the
// verse lines of each passage, and each message on a line of its own.
#pragma once

#include <string_view>

#include "cli/output.h"

namespace lumo {

void run_lookup(Output& out, std::string_view lookup);

}  // namespace lumo
