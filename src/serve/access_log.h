// One line per request on standard error, written with a single write so that
// lines from different threads never interleave.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace lumo::serve {

struct LogEntry {
  std::string_view peer;    // "127.0.0.1:53412"
  std::string_view method;  // as sent, may be empty when the request was unreadable
  std::string_view target;  // raw, as sent
  unsigned version = 11;
  unsigned status = 0;
  std::uint64_t bytes = 0;  // body bytes sent
  std::chrono::nanoseconds duration{};
};

// The line, ending in a line feed. Bytes outside printable ASCII, '"' and
// '\' in the method and target are written as \xHH, so a request cannot
// forge or break log lines.
std::string format_log_line(const LogEntry& entry, std::chrono::system_clock::time_point now);

void write_log_line(const LogEntry& entry);

}  // namespace lumo::serve
