// Counters for the Prometheus text format: requests by route and status,
// a latency histogram per route, errors by kind, open connections, log lines
// dropped. Each thread counts in a block of its own, so counting never
// contends; the text adds the blocks up.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::serve {

enum class Route : unsigned char {
  Reference,
  Data,
  Search,
  Lookup,
  References,
  Lexicon,
  Verses,
  Books,
  Random,
  Votd,
  Healthz,
  Metrics,
  Index,
  Passage,
  Other,
  Count_,
};

enum class ErrorKind : unsigned char {
  None,
  BadRequest,        // 400: malformed request or query
  NotFound,          // 404
  MethodNotAllowed,  // 405
  TooLarge,          // 413: the answer would exceed the cap
  UriTooLong,        // 414
  HeaderTooLarge,    // 431
  Timeout,           // a connection idle or too slow
  WriteFailed,       // the client went away during an answer
  Internal,          // 500: a route failed
  Count_,
};

std::string_view route_name(Route route);
std::string_view error_name(ErrorKind kind);

void count_request(Route route, unsigned status, std::chrono::nanoseconds latency);
void count_error(ErrorKind kind);
void count_connection(int change);
void count_log_lines_dropped(std::uint64_t lines);

// The metrics in Prometheus' text exposition format, version 0.0.4.
std::string metrics_text();

}  // namespace lumo::serve
