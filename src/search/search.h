// The search engine's entry point: every verse that holds all the terms of a
// search string, then the hit count.
#pragma once

#include <string_view>

#include "output.h"

namespace lumo {

void run_search(Output& out, std::string_view search);

}  // namespace lumo
