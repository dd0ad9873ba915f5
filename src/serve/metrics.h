// Counters for the Prometheus text format: requests by route and status,
// a latency histogram, errors by kind, open connections. Lock-free, shared by
// every thread.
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
  Verses,
  Books,
  Random,
  Votd,
  Healthz,
  Metrics,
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

// The metrics in Prometheus' text exposition format, version 0.0.4.
std::string metrics_text();

}  // namespace lumo::serve
