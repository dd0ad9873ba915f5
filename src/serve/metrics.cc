/*
 * Counts requests, latencies and errors, and renders them in the Prometheus text format. On its
 * first count each thread gets a Counters block of its own, which the registry keeps for the life
 * of the process. count_request and count_error write only to the calling thread's block, using
 * relaxed loads and stores, so no count takes a lock. metrics_text takes the registry's mutex,
 * sums every block into one local Counters, then writes the families in a fixed order. Open
 * connections and dropped log lines are not kept per thread: they are single process-wide atomics
 * changed with fetch_add.
 */
#include "metrics.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace lumo::serve {

namespace {

// Indexed by Route's value, so the names must stay in the enum's order. The array's size is
// Count_, so a name left out would become an empty string_view rather than a compile error.
constexpr std::array<std::string_view, static_cast<std::size_t>(Route::Count_)> RouteNames = {
    "reference", "data", "search",  "lookup",  "references", "lexicon", "verses", "books",
    "random",    "votd", "healthz", "metrics", "index",      "passage", "other"};

// Indexed by ErrorKind's value in the same way. Slot 0, "none", is never written to the output.
constexpr std::array<std::string_view, static_cast<std::size_t>(ErrorKind::Count_)> ErrorNames = {
    "none",         "bad_request",      "not_found", "method_not_allowed", "too_large",
    "uri_too_long", "header_too_large", "timeout",   "write_failed",       "internal"};

// The status codes the server sends; anything else is counted as "other".
constexpr std::array<unsigned, 12> Statuses = {200, 204, 304, 400, 404, 405,
                                               413, 414, 431, 500, 501, 505};

// Upper bounds of the latency buckets in seconds; the last bucket is +Inf.
constexpr std::array<double, 12> LatencyBounds = {0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005,
                                                  0.01,   0.025,   0.05,   0.1,   0.5,    2.5};

// Routes, not counting the Count_ marker itself.
constexpr std::size_t RouteCount = static_cast<std::size_t>(Route::Count_);

using Counter = std::atomic<std::uint64_t>;

// Only its own thread writes a block, so an increment is a load and a
// store; the text reads the blocks of every thread.
struct Counters {
  // One slot per known status plus a last slot for any status not in Statuses, rendered as
  // status="other".
  std::array<std::array<Counter, Statuses.size() + 1>, RouteCount> requests{};
  // Per-bucket counts, not cumulative: a request lands in exactly one slot, the last one being
  // +Inf. The rendering makes them cumulative.
  std::array<std::array<Counter, LatencyBounds.size() + 1>, RouteCount> latency{};
  // The total of the latencies in nanoseconds, rendered as the histogram's _sum in seconds.
  std::array<Counter, RouteCount> latency_nanoseconds{};
  // The None slot stays zero, because count_error returns before counting it.
  std::array<Counter, static_cast<std::size_t>(ErrorKind::Count_)> errors{};
};

// A separate load and store, not an atomic read-modify-write. This is correct only because a
// single thread writes each block, or, in metrics_text, because the block is a local total.
// Readers on other threads may see a slightly older value but never a torn one.
void bump(Counter& counter, std::uint64_t by = 1) {
  counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

// Blocks are held through unique_ptr, so a thread's pointer to its block stays valid when the
// vector grows.
struct Registry {
  std::mutex mutex;
  std::vector<std::unique_ptr<Counters>> blocks;
};

// Never destroyed: threads may count until the process ends.
Registry& registry() {
  // The function-local static is initialized once, even when threads race to make the first call.
  static Registry* made = new Registry;
  return *made;
}

Counters& mine() {
  // Runs once per thread, on its first count, and registers the new block under the mutex. Nothing
  // removes a block, so counts from threads that have ended stay in the totals.
  thread_local Counters* block = [] {
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    all.blocks.push_back(std::make_unique<Counters>());
    return all.blocks.back().get();
  }();
  return *block;
}

// Signed; the rendering clamps a negative reading to 0.
std::atomic<std::int64_t> open_connections{0};
std::atomic<std::uint64_t> log_lines_dropped{0};

// Linear search over the twelve known codes. For example, 304 gives slot 2, and 418 gives slot 12,
// the "other" slot.
std::size_t status_slot(unsigned status) {
  for (std::size_t i = 0; i < Statuses.size(); ++i)
    if (Statuses[i] == status) return i;
  return Statuses.size();
}

// Writes `name{labels} value` and a newline; the braces are left out when there are no labels.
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

// std::to_string prints six decimals, and the trailing zeros are cut: 0.000250 becomes "0.00025"
// and 2.500000 becomes "2.5".
std::string bound_text(std::size_t bucket) {
  if (bucket == LatencyBounds.size()) return "+Inf";
  std::string bound = std::to_string(LatencyBounds[bucket]);
  bound.erase(bound.find_last_not_of('0') + 1);
  return bound;
}

}  // namespace

std::string_view route_name(Route route) {
  return RouteNames[static_cast<std::size_t>(route)];
}
std::string_view error_name(ErrorKind kind) {
  return ErrorNames[static_cast<std::size_t>(kind)];
}

void count_request(Route route, unsigned status, std::chrono::nanoseconds latency) {
  Counters& counters = mine();
  const auto r = static_cast<std::size_t>(route);
  bump(counters.requests[r][status_slot(status)]);
  const double seconds = std::chrono::duration<double>(latency).count();
  // Picks the first bucket whose bound is at least the latency, matching Prometheus' le meaning.
  // For example, 0.0003 s passes 0.0001 and 0.00025 and stops at bucket 2, which is 0.0005;
  // anything above 2.5 s reaches the +Inf bucket, 12.
  std::size_t bucket = 0;
  while (bucket < LatencyBounds.size() && seconds > LatencyBounds[bucket]) ++bucket;
  bump(counters.latency[r][bucket]);
  bump(counters.latency_nanoseconds[r], static_cast<std::uint64_t>(latency.count()));
}

void count_error(ErrorKind kind) {
  // None means nothing went wrong, so it is not counted.
  if (kind == ErrorKind::None) return;
  bump(mine().errors[static_cast<std::size_t>(kind)]);
}

// A negative change lowers the gauge.
void count_connection(int change) {
  open_connections.fetch_add(change, std::memory_order_relaxed);
}

void count_log_lines_dropped(std::uint64_t lines) {
  log_lines_dropped.fetch_add(lines, std::memory_order_relaxed);
}

// Other threads keep counting while the sum is taken, so the totals are not a single-instant
// snapshot; the histogram's count is taken from the same summed buckets, so it stays consistent
// with them.
std::string metrics_text() {
  // The sums of every thread's block.
  Counters total;
  {
    // The mutex guards only the vector of blocks, so a thread registering meanwhile cannot
    // invalidate the iteration.
    Registry& all = registry();
    const std::lock_guard lock(all.mutex);
    for (const auto& block : all.blocks) {
      for (std::size_t r = 0; r < RouteCount; ++r) {
        for (std::size_t s = 0; s <= Statuses.size(); ++s)
          bump(total.requests[r][s], block->requests[r][s].load(std::memory_order_relaxed));
        for (std::size_t b = 0; b <= LatencyBounds.size(); ++b)
          bump(total.latency[r][b], block->latency[r][b].load(std::memory_order_relaxed));
        bump(total.latency_nanoseconds[r],
             block->latency_nanoseconds[r].load(std::memory_order_relaxed));
      }
      for (std::size_t e = 0; e < ErrorNames.size(); ++e)
        bump(total.errors[e], block->errors[e].load(std::memory_order_relaxed));
    }
  }
  std::string out;
  out += "# HELP lumo_serve_requests_total Requests answered, by route and status.\n";
  out += "# TYPE lumo_serve_requests_total counter\n";
  for (std::size_t r = 0; r < RouteCount; ++r) {
    for (std::size_t s = 0; s <= Statuses.size(); ++s) {
      const std::uint64_t value = total.requests[r][s].load(std::memory_order_relaxed);
      // A route and status pair with no requests writes no line. The histogram below, by contrast,
      // is written for every route even when it is empty.
      if (value == 0) continue;
      const std::string status = s < Statuses.size() ? std::to_string(Statuses[s]) : "other";
      append_line(out, "lumo_serve_requests_total",
                  "route=\"" + std::string(RouteNames[r]) + "\",status=\"" + status + "\"", value);
    }
  }
  out +=
      "# HELP lumo_serve_request_duration_seconds Time from a complete request to the end of "
      "its answer, by route.\n";
  out += "# TYPE lumo_serve_request_duration_seconds histogram\n";
  for (std::size_t r = 0; r < RouteCount; ++r) {
    const std::string route = "route=\"" + std::string(RouteNames[r]) + "\"";
    std::uint64_t cumulative = 0;
    for (std::size_t b = 0; b <= LatencyBounds.size(); ++b) {
      cumulative += total.latency[r][b].load(std::memory_order_relaxed);
      append_line(out, "lumo_serve_request_duration_seconds_bucket",
                  route + ",le=\"" + bound_text(b) + "\"", cumulative);
    }
    // Converted from nanoseconds to seconds and written with std::to_string's six decimals.
    const double sum_seconds =
        static_cast<double>(total.latency_nanoseconds[r].load(std::memory_order_relaxed)) / 1e9;
    out += "lumo_serve_request_duration_seconds_sum{" + route + "} " + std::to_string(sum_seconds) +
           "\n";
    append_line(out, "lumo_serve_request_duration_seconds_count", route, cumulative);
  }
  out += "# HELP lumo_serve_errors_total Refused or failed requests and connections, by kind.\n";
  out += "# TYPE lumo_serve_errors_total counter\n";
  // Starts at 1 to skip "none". Every other kind is written, even at zero.
  for (std::size_t e = 1; e < ErrorNames.size(); ++e)
    append_line(out, "lumo_serve_errors_total", "kind=\"" + std::string(ErrorNames[e]) + "\"",
                total.errors[e].load(std::memory_order_relaxed));
  out += "# HELP lumo_serve_open_connections Connections open now.\n";
  out += "# TYPE lumo_serve_open_connections gauge\n";
  const std::int64_t open = open_connections.load(std::memory_order_relaxed);
  // Clamped because append_line takes an unsigned value.
  append_line(out, "lumo_serve_open_connections", "",
              open < 0 ? 0 : static_cast<std::uint64_t>(open));
  out +=
      "# HELP lumo_serve_log_lines_dropped_total Access log lines dropped because standard "
      "error did not take them in time.\n";
  out += "# TYPE lumo_serve_log_lines_dropped_total counter\n";
  append_line(out, "lumo_serve_log_lines_dropped_total", "",
              log_lines_dropped.load(std::memory_order_relaxed));
  return out;
}

}  // namespace lumo::serve
