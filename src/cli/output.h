// The one writer that every byte of the program's output goes through. It
// buffers, checks every write, and treats a failed write as fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lumo {

enum class OutputSink : std::uint8_t {
  Descriptor,  // a file descriptor, normally standard output
  Capture,     // appended to a string, for tests and in-process callers
  Count,       // only counted, for benchmarks and fuzzing
};

struct Output {
  OutputSink sink = OutputSink::Descriptor;
  int fd = 1;
  std::string* capture = nullptr;
  std::uint64_t bytes_written = 0;
  std::size_t used = 0;
  std::unique_ptr<char[]> buffer;
};

inline constexpr std::size_t OutputBufferSize = 64 * 1024;

Output descriptor_output(int fd);
Output capture_output(std::string& target);
Output count_output();

void write_text(Output& out, std::string_view text);
void write_char(Output& out, char c);
void write_number(Output& out, std::uint64_t value);

// Hands everything buffered to the sink. A failed or short write to a
// descriptor is a fatal error (exit status 101).
void flush_output(Output& out);

}  // namespace lumo
