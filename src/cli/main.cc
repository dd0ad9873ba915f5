#include <csignal>

#include "cli/command_line.h"
#include "cli/output.h"

int main(int argc, char** argv) {
  // A reader that goes away must end the program through the writer's error
  // path (status 101), not through a signal.
  std::signal(SIGPIPE, SIG_IGN);
  const auto args = lumo::collect_arguments(argc, argv);
  lumo::Output out = lumo::descriptor_output(1);
  lumo::run_command_line(args, out);
  lumo::flush_output(out);
  return 0;
}
