// Prints a search as the program shows it: every verse that holds all the
// terms of the search string, then the hit count.
#pragma once

#include <string_view>

#include "cli/output.h"

namespace lumo {

void run_search(Output& out, std::string_view search);

}  // namespace lumo
