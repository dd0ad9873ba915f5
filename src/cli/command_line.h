// The front end: walks the command line left to right and carries out each
// search, lookup, comment and help request as its value is reached.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "writer.h"

namespace lumo {

// The arguments after the program's own path.
std::vector<std::string_view> collect_arguments(int argc, const char* const* argv);

// Why the program cannot take the arguments ("argument 2 is not valid
// UTF-8"), found before anything is printed; nothing when it can.
std::optional<std::string> argument_problem(std::span<const std::string_view> args);

// Carries out every request of the argument list, in order.
void run_command_line(std::span<const std::string_view> args, Writer& out);

}  // namespace lumo
