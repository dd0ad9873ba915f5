// The front end: walks the command line left to right and carries out each
// search, lookup, comment and help request as its value is reached.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/writer.h"

namespace lumo {

// The arguments after the program's own path. An argument that is not valid
// UTF-8 is a fatal error, reported before anything is printed.
std::vector<std::string_view> collect_arguments(int argc, const char* const* argv);

// Carries out every request of the argument list, in order.
void run_command_line(std::span<const std::string_view> args, Writer& out);

}  // namespace lumo
