// lumo_app's whole run as a value, for callers in the same process (the web
// bindings): what it would print and how it would end, never ending the
// caller's process.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lumo {

struct CapturedRun {
  std::string output;      // standard output; empty after a fatal error
  int status = 0;          // the exit status: 0, or FatalExitStatus
  std::string diagnostic;  // the line for standard error, without line feed
};

// Runs the arguments after the program's path as lumo_app would.
CapturedRun run_captured(std::span<const std::string_view> args);

}  // namespace lumo
