#include "captured_run.h"

#include <optional>
#include <stdexcept>

#include "command_line.h"
#include "fatal.h"
#include "writer.h"

namespace lumo {

namespace {

CapturedRun failed(std::string_view message) {
  CapturedRun run;
  run.status = FatalExitStatus;
  run.diagnostic = std::string(FatalPrefix) + std::string(message);
  return run;
}

}  // namespace

CapturedRun run_captured(std::span<const std::string_view> args) {
  if (const std::optional<std::string> problem = argument_problem(args)) return failed(*problem);
  CapturedRun run;
  try {
    Writer out = capture_writer(run.output);
    run_command_line(args, out);
    flush_writer(out);
  } catch (const std::logic_error& error) {
    // The library found its own built-in data inconsistent; the program
    // ends without flushing, so none of its output counts.
    return failed(error.what());
  }
  return run;
}

}  // namespace lumo
