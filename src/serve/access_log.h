// One line per request on standard error. Workers never write to it: they
// queue their lines, and one thread of its own writes them, so a sink that
// stops reading (a stalled collector, a full pipe) never stops the serving.
// When the queue is full, lines are dropped and counted.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::serve {

struct LogEntry {
  std::string_view peer;    // "127.0.0.1:53412"
  std::string_view method;  // as sent, may be empty when the request was unreadable
  std::string_view target;  // raw, as sent; what arrived when no target could be read
  unsigned version = 11;
  unsigned status = 0;
  std::uint64_t bytes = 0;  // body bytes sent
  std::chrono::nanoseconds duration{};
};

// Appends the line, ending in a line feed. Bytes outside printable ASCII,
// '"' and '\' in the method and target are written as \xHH, so a request
// cannot forge or break log lines.
void append_log_line(std::string& out, const LogEntry& entry,
                     std::chrono::system_clock::time_point now);

// Starts the thread that writes the queued lines to standard error.
void start_log_writer();

// Queues the line of a request, or drops and counts it when the queue is
// full or no writer runs.
void log_request(const LogEntry& entry);

// Queues a line of the server's own, ending in a line feed, among the
// requests' lines; with no writer running, writes what standard error
// takes of it within a short wait, so that a stalled sink never holds the
// caller.
void log_notice(std::string_view line);

// Gives the writer up to `grace` to write what is queued, drops and counts
// the rest, and ends the thread.
void stop_log_writer(std::chrono::milliseconds grace);

}  // namespace lumo::serve
