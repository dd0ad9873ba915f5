// lumo_serve's command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::serve {

struct ServeOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;
  unsigned threads = 0;  // 0: one per core
  std::size_t max_connections = 10000;
  unsigned timeout_seconds = 10;   // to receive a request, and per write
  std::size_t max_verses = 62206;  // the Bible twice
  bool access_log = true;
};

struct OptionsOutcome {
  std::optional<ServeOptions> options;  // nothing when the program should exit
  std::string message;                  // for the user: help, version, or the error
  int status = 0;                       // exit status when options is empty
};

OptionsOutcome parse_options(const std::vector<std::string_view>& args);

}  // namespace lumo::serve
