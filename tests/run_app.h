// Runs the real lumo_app binary and captures what it prints.
#pragma once

#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo::testing {

struct AppRun {
  std::string out;
  std::string err;
  int status = -1;     // exit status, or 128 + signal number
  int pipe_size = -1;  // capacity of the standard output pipe after the run
};

// The surroundings a parent process can give the program.
struct AppEnvironment {
  const char* out_path = nullptr;              // standard output to this file, not a pipe
  std::size_t read_limit = SIZE_MAX;           // the reader closes the pipe after this many bytes
  rlim_t file_size_limit = RLIM_INFINITY;      // ulimit -f, in bytes
  rlim_t address_space_limit = RLIM_INFINITY;  // ulimit -v, in bytes
  rlim_t open_files_limit = RLIM_INFINITY;     // ulimit -n; left alone when RLIM_INFINITY
  int pipe_size = 0;                           // F_SETPIPE_SZ on the pipe before the start
  bool nonblocking = false;                    // O_NONBLOCK on the program's end of the pipe
  int reader_delay_ms = 0;                     // the reader waits this long before it reads
  bool stdout_closed = false;                  // no descriptor 1 at all
  bool close_fails = false;  // close(1) fails with EIO (a seccomp filter in the child)
};

// Runs lumo_app with the given arguments (not including argv[0]).
AppRun run_app(const std::vector<std::string>& args);

// Same, with standard output sent to the file at out_path instead of a pipe.
AppRun run_app_to_file(const std::vector<std::string>& args, const std::string& out_path);

// Same, with a reader that closes standard output after the first bytes.
AppRun run_app_closing_after(const std::vector<std::string>& args, std::size_t bytes);

AppRun run_app_in(const std::vector<std::string>& args, const AppEnvironment& environment);

// True when a seccomp filter can be installed here (close_fails needs it).
bool can_filter_system_calls();

std::string read_file(const std::string& path);

}  // namespace lumo::testing
