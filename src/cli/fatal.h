// Fatal errors: a diagnostic on standard error and exit status 101. Nothing
// on these paths allocates, so they work when memory has run out too.
#pragma once

#include <string_view>

namespace lumo {

inline constexpr int FatalExitStatus = 101;

// Opens every diagnostic line.
inline constexpr std::string_view FatalPrefix = "lumo_app: ";

// Writes FatalPrefix and the message to standard error and ends the process
// at once, without flushing standard output.
[[noreturn]] void fatal_error(std::string_view message);

// The same, with ": " and the description of the system error number added.
[[noreturn]] void fatal_system_error(std::string_view message, int error);

// Writes "lumo_app: out of memory" and aborts (the abnormal-termination
// status); installed as the handler of failed allocations.
[[noreturn]] void out_of_memory();

}  // namespace lumo
