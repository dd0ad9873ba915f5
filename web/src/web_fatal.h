// In the page and in Node there is no process to end: what the program would
// report on standard error before exiting with status 101 travels as this
// exception to the JavaScript caller instead.
#pragma once

#include <string>

namespace lumo {

struct FatalDiagnostic {
  std::string line;  // "lumo_app: " and the message, without line feed
};

}  // namespace lumo
