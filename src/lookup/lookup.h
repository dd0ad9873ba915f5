// The reference lookup's entry point: prints the passages of a lookup string
// such as "Ge 2:3-5; Ex 4:11; Lev 1", and messages for references it cannot use.
#pragma once

#include <string_view>

#include "output.h"

namespace lumo {

void run_lookup(Output& out, std::string_view lookup);

}  // namespace lumo
