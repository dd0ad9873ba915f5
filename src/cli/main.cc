#include <csignal>
#include <new>
#include <stdexcept>

#include "command_line.h"
#include "fatal.h"
#include "writer.h"

int main(int argc, char** argv) {
  // A reader that goes away, or a file-size limit reached, must end the
  // program through the writer's error path (status 101), not by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  std::set_new_handler(lumo::out_of_memory);
  const auto args = lumo::collect_arguments(argc, argv);
  if (const auto problem = lumo::argument_problem(args)) lumo::fatal_error(*problem);
  lumo::Writer out = lumo::descriptor_writer(1);
  try {
    lumo::run_command_line(args, out);
  } catch (const std::logic_error& error) {
    // The library found its own built-in data inconsistent.
    lumo::fatal_error(error.what());
  }
  lumo::finish_writer(out);
  return 0;
}
