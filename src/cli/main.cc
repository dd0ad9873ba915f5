#include <csignal>
#include <stdexcept>

#include "cli/command_line.h"
#include "cli/fatal.h"
#include "cli/output.h"

int main(int argc, char** argv) {
  // A reader that goes away must end the program through the writer's error
  // path (status 101), not through a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const auto args = lumo::collect_arguments(argc, argv);
  lumo::Output out = lumo::descriptor_output(1);
  try {
    lumo::run_command_line(args, out);
  } catch (const std::logic_error& error) {
    // The library found its own built-in data inconsistent.
    lumo::fatal_error(error.what());
  }
  lumo::flush_output(out);
  return 0;
}
