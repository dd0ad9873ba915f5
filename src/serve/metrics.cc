#include "serve/metrics.h"

#include <array>
#include <atomic>

namespace lumo::serve {

namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(Route::Count_)> RouteNames = {
    "reference", "data",   "search", "lookup",  "references", "verses",
    "books",     "random", "votd",   "healthz", "metrics",    "other"};

constexpr std::array<std::string_view, static_cast<std::size_t>(ErrorKind::Count_)> ErrorNames = {
    "none",         "bad_request",      "not_found", "method_not_allowed", "too_large",
    "uri_too_long", "header_too_large", "timeout",   "write_failed",       "internal"};

// The status codes the server sends; anything else is counted as "other".
constexpr std::array<unsigned, 8> Statuses = {200, 400, 404, 405, 413, 414, 431, 500};

// Upper bounds of the latency buckets in seconds; the last bucket is +Inf.
constexpr std::array<double, 12> LatencyBounds = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                  0.01,   0.025,   0.05,   0.1,   0.5,    2.5};

struct Counters {
  std::array<std::array<std::atomic<std::uint64_t>, Statuses.size() + 1>,
             static_cast<std::size_t>(Route::Count_)>
      requests{};
  std::array<std::atomic<std::uint64_t>, LatencyBounds.size() + 1> latency{};
  std::atomic<std::uint64_t> latency_nanoseconds{0};
  std::array<std::atomic<std::uint64_t>, static_cast<std::size_t>(ErrorKind::Count_)> errors{};
  std::atomic<std::int64_t> connections{0};
};

Counters counters;

std::size_t status_slot(unsigned status) {
  for (std::size_t i = 0; i < Statuses.size(); ++i)
    if (Statuses[i] == status) return i;
  return Statuses.size();
}

void append_line(std::string& out, std::string_view name, std::string_view labels,
                 std::uint64_t value) {
  out += name;
  if (!labels.empty()) {
    out += '{';
    out += labels;
    out += '}';
  }
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

}  // namespace

std::string_view route_name(Route route) {
  return RouteNames[static_cast<std::size_t>(route)];
}
std::string_view error_name(ErrorKind kind) {
  return ErrorNames[static_cast<std::size_t>(kind)];
}

void count_request(Route route, unsigned status, std::chrono::nanoseconds latency) {
  counters.requests[static_cast<std::size_t>(route)][status_slot(status)].fetch_add(
      1, std::memory_order_relaxed);
  const double seconds = std::chrono::duration<double>(latency).count();
  std::size_t bucket = 0;
  while (bucket < LatencyBounds.size() && seconds > LatencyBounds[bucket]) ++bucket;
  counters.latency[bucket].fetch_add(1, std::memory_order_relaxed);
  counters.latency_nanoseconds.fetch_add(static_cast<std::uint64_t>(latency.count()),
                                         std::memory_order_relaxed);
}

void count_error(ErrorKind kind) {
  if (kind == ErrorKind::None) return;
  counters.errors[static_cast<std::size_t>(kind)].fetch_add(1, std::memory_order_relaxed);
}

void count_connection(int change) {
  counters.connections.fetch_add(change, std::memory_order_relaxed);
}

std::string metrics_text() {
  std::string out;
  out += "# HELP lumo_serve_requests_total Requests answered, by route and status.\n";
  out += "# TYPE lumo_serve_requests_total counter\n";
  for (std::size_t r = 0; r < RouteNames.size(); ++r) {
    for (std::size_t s = 0; s <= Statuses.size(); ++s) {
      const std::uint64_t value = counters.requests[r][s].load(std::memory_order_relaxed);
      if (value == 0) continue;
      const std::string status = s < Statuses.size() ? std::to_string(Statuses[s]) : "other";
      append_line(out, "lumo_serve_requests_total",
                  "route=\"" + std::string(RouteNames[r]) + "\",status=\"" + status + "\"", value);
    }
  }
  out +=
      "# HELP lumo_serve_request_duration_seconds Time from a complete request to the end of "
      "its answer.\n";
  out += "# TYPE lumo_serve_request_duration_seconds histogram\n";
  std::uint64_t cumulative = 0;
  for (std::size_t b = 0; b <= LatencyBounds.size(); ++b) {
    cumulative += counters.latency[b].load(std::memory_order_relaxed);
    std::string bound = "+Inf";
    if (b < LatencyBounds.size()) {
      bound = std::to_string(LatencyBounds[b]);
      bound.erase(bound.find_last_not_of('0') + 1);
    }
    append_line(out, "lumo_serve_request_duration_seconds_bucket", "le=\"" + bound + "\"",
                cumulative);
  }
  const double sum_seconds =
      static_cast<double>(counters.latency_nanoseconds.load(std::memory_order_relaxed)) / 1e9;
  out += "lumo_serve_request_duration_seconds_sum " + std::to_string(sum_seconds) + "\n";
  append_line(out, "lumo_serve_request_duration_seconds_count", "", cumulative);
  out += "# HELP lumo_serve_errors_total Refused or failed requests and connections, by kind.\n";
  out += "# TYPE lumo_serve_errors_total counter\n";
  for (std::size_t e = 1; e < ErrorNames.size(); ++e)
    append_line(out, "lumo_serve_errors_total", "kind=\"" + std::string(ErrorNames[e]) + "\"",
                counters.errors[e].load(std::memory_order_relaxed));
  out += "# HELP lumo_serve_open_connections Connections open now.\n";
  out += "# TYPE lumo_serve_open_connections gauge\n";
  const std::int64_t open = counters.connections.load(std::memory_order_relaxed);
  append_line(out, "lumo_serve_open_connections", "",
              open < 0 ? 0 : static_cast<std::uint64_t>(open));
  return out;
}

}  // namespace lumo::serve
