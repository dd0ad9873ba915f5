// The browser build's fatal_error: the same diagnostic as the program's, as an
// exception that the bindings hand to JavaScript as an Error.
#include "web_fatal.h"

#include <cstring>

#include "cli/fatal.h"

namespace lumo {

void fatal_error(std::string_view message) {
  throw FatalDiagnostic{"lumo_app: " + std::string(message)};
}

// The writer reaches this only for a descriptor, which the page never writes.
void fatal_system_error(std::string_view message, int error) {
  fatal_error(std::string(message) + ": " + std::strerror(error));
}

}  // namespace lumo
