// Fatal errors: a diagnostic on standard error and exit status 101.
#pragma once

#include <string_view>

namespace lumo {

inline constexpr int FatalExitStatus = 101;

// Writes "lumo_app: " and the message to standard error and ends the process
// at once, without flushing standard output.
[[noreturn]] void fatal_error(std::string_view message);

}  // namespace lumo
