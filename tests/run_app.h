// Runs the real lumo_app binary and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace lumo::testing {

struct AppRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or 128 + signal number
};

// Runs lumo_app with the given arguments (not including argv[0]).
AppRun run_app(const std::vector<std::string>& args);

// Same, with standard output sent to the file at out_path instead of a pipe.
AppRun run_app_to_file(const std::vector<std::string>& args, const std::string& out_path);

// Same, with a reader that closes standard output after the first bytes.
AppRun run_app_closing_after(const std::vector<std::string>& args, std::size_t bytes);

std::string read_file(const std::string& path);

}  // namespace lumo::testing
