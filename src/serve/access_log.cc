#include "access_log.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

#include "metrics.h"

namespace lumo::serve {

namespace {

// The most bytes of lines waiting for the writer: some seconds of a busy
// server's lines, little memory.
constexpr std::size_t QueueLimit = 256 * 1024;
// A write to a pipe of at most this much never blocks once poll() says the
// pipe can take some.
constexpr std::size_t WriteSize = PIPE_BUF;
// How long the writer waits for the sink before it looks whether to stop.
constexpr int PollMilliseconds = 100;

void append_escaped(std::string& out, std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e || c == '"' || c == '\\') {
      out += "\\x";
      out += Hex[byte >> 4];
      out += Hex[byte & 15];
    } else {
      out += c;
    }
  }
}

std::size_t count_lines(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct LogQueue {
  std::mutex mutex;
  std::condition_variable wake;
  std::string lines;
  bool running = false;
  bool stopping = false;
  std::chrono::steady_clock::time_point give_up;
  std::thread writer;
};

LogQueue& queue() {
  static LogQueue* made = new LogQueue;  // never destroyed: workers may log until exit
  return *made;
}

// Writes the start of `text` to standard error without blocking for long:
// the bytes written, 0 when the sink took nothing within a poll, -1 when it
// never will (closed, or its reader gone).
ssize_t write_some(std::string_view text) {
  pollfd sink{2, POLLOUT, 0};
  const int ready = ::poll(&sink, 1, PollMilliseconds);
  if (ready < 0) return 0;
  if (ready == 0) return 0;
  if ((sink.revents & (POLLERR | POLLNVAL)) != 0) return -1;
  const ssize_t n = ::write(2, text.data(), std::min(text.size(), WriteSize));
  if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
  return n;
}

void write_lines() {
  LogQueue& q = queue();
  std::string batch;
  std::size_t done = 0;
  std::unique_lock lock(q.mutex);
  for (;;) {
    if (done == batch.size()) {
      batch.clear();
      done = 0;
      q.wake.wait(lock, [&q] { return !q.lines.empty() || q.stopping; });
      if (q.lines.empty()) return;
      batch.swap(q.lines);
    }
    if (q.stopping && std::chrono::steady_clock::now() >= q.give_up) {
      count_log_lines_dropped(count_lines(std::string_view(batch).substr(done)) +
                              count_lines(q.lines));
      q.lines.clear();
      return;
    }
    lock.unlock();
    const ssize_t wrote = write_some(std::string_view(batch).substr(done));
    if (wrote < 0) {
      count_log_lines_dropped(count_lines(std::string_view(batch).substr(done)));
      done = batch.size();
    } else {
      done += static_cast<std::size_t>(wrote);
    }
    lock.lock();
  }
}

}  // namespace

void append_log_line(std::string& out, const LogEntry& entry,
                     std::chrono::system_clock::time_point now) {
  // The stamp changes once a second; each thread keeps its last one.
  thread_local std::time_t stamp_second = -1;
  thread_local char stamp[32];
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  if (seconds != stamp_second) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    stamp_second = seconds;
  }
  out += stamp;
  out += ' ';
  out += entry.peer;
  out += " \"";
  append_escaped(out, entry.method);
  out += ' ';
  append_escaped(out, entry.target);
  out += entry.version == 10 ? " HTTP/1.0\" " : " HTTP/1.1\" ";
  char numbers[64];
  const int n = std::snprintf(numbers, sizeof numbers, "%u %llu %.6f\n", entry.status,
                              static_cast<unsigned long long>(entry.bytes),
                              std::chrono::duration<double>(entry.duration).count());
  out.append(numbers, static_cast<std::size_t>(n));
}

void start_log_writer() {
  LogQueue& q = queue();
  const std::lock_guard lock(q.mutex);
  if (q.running) return;
  q.running = true;
  q.stopping = false;
  q.writer = std::thread(write_lines);
}

namespace {

// Queues a whole line; false when it was dropped, or no writer runs.
bool queue_line(std::string_view line) {
  LogQueue& q = queue();
  {
    const std::lock_guard lock(q.mutex);
    if (!q.running || q.stopping || q.lines.size() + line.size() > QueueLimit) return false;
    const bool was_empty = q.lines.empty();
    q.lines += line;
    if (!was_empty) return true;
  }
  q.wake.notify_one();
  return true;
}

}  // namespace

void log_request(const LogEntry& entry) {
  thread_local std::string line;
  line.clear();
  append_log_line(line, entry, std::chrono::system_clock::now());
  if (!queue_line(line)) count_log_lines_dropped(1);
}

void log_notice(std::string_view line) {
  if (queue_line(line)) return;
  write_some(line);
}

void stop_log_writer(std::chrono::milliseconds grace) {
  LogQueue& q = queue();
  {
    const std::lock_guard lock(q.mutex);
    if (!q.running) return;
    q.stopping = true;
    q.give_up = std::chrono::steady_clock::now() + grace;
  }
  q.wake.notify_one();
  q.writer.join();
  const std::lock_guard lock(q.mutex);
  q.running = false;
}

}  // namespace lumo::serve
