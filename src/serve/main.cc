// lumo_serve: the King James Bible as an HTTP JSON API.
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

#include "options.h"
#include "server.h"

// Ignores SIGPIPE so that writing to a closed socket fails with an error instead of ending the
// process, then either runs the server or prints help, version or a usage error and exits with its
// status.
int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const lumo::serve::OptionsOutcome outcome = lumo::serve::parse_options(args);
  if (!outcome.options) {
    std::fputs(outcome.message.c_str(), outcome.status == 0 ? stdout : stderr);
    return outcome.status;
  }
  return lumo::serve::run_server(*outcome.options);
}
