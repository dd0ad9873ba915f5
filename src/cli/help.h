// The help text printed for --help and -h: usage, both syntaxes with
// examples, and every book name a lookup accepts.
#pragma once

#include "writer.h"

namespace lumo {

void print_help(Writer& out);

}  // namespace lumo
