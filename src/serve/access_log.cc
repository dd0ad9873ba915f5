#include "serve/access_log.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace lumo::serve {

namespace {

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

}  // namespace

std::string format_log_line(const LogEntry& entry, std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line = stamp;
  line += ' ';
  line += entry.peer;
  line += " \"";
  append_escaped(line, entry.method);
  line += ' ';
  append_escaped(line, entry.target);
  line += entry.version == 10 ? " HTTP/1.0\" " : " HTTP/1.1\" ";
  line += std::to_string(entry.status);
  line += ' ';
  line += std::to_string(entry.bytes);
  char duration[32];
  std::snprintf(duration, sizeof duration, " %.6f\n",
                std::chrono::duration<double>(entry.duration).count());
  line += duration;
  return line;
}

void write_log_line(const LogEntry& entry) {
  const std::string line = format_log_line(entry, std::chrono::system_clock::now());
  // A full or closed standard error must not stop the server: the line is
  // dropped.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(2, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace lumo::serve
