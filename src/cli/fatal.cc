#include "cli/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace lumo {

void fatal_error(std::string_view message) {
  std::string line = "lumo_app: ";
  line.append(message);
  line += '\n';
  // Best effort: if standard error is gone too, the exit status still tells.
  [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
  std::_Exit(FatalExitStatus);
}

}  // namespace lumo
