// The browser build's fatal_error: the same diagnostic as the program's, as an
// exception that the bindings hand to JavaScript as an Error.
#include "web_fatal.h"

#include "cli/fatal.h"

namespace lumo {

void fatal_error(std::string_view message) {
  throw FatalDiagnostic{"lumo_app: " + std::string(message)};
}

}  // namespace lumo
