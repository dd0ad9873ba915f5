// The one writer that every byte of the program's output goes through. It
// buffers, checks every write, and treats a failed write as fatal.
#pragma once

#include <sys/types.h>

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

// The system calls a descriptor writer makes. The program uses the real ones;
// tests put in their own to produce short writes, EINTR, EAGAIN or a failing
// close on demand.
struct DescriptorCalls {
  ssize_t (*write)(int fd, const void* data, std::size_t size);
  // Blocks until fd takes more bytes (or, for a descriptor that cannot be
  // watched, for a moment); -1 and errno on error.
  int (*wait_writable)(int fd);
  int (*close)(int fd);
  int (*pipe_size)(int fd);                 // the pipe's capacity, or -1 when fd is no pipe
  void (*grow_pipe)(int fd, int capacity);  // a request the kernel may refuse
};

extern const DescriptorCalls SystemCalls;

inline constexpr std::size_t OutputBufferSize = 64 * 1024;

// A pipe is enlarged to this once the program's output outgrows it.
inline constexpr int LargePipeSize = 1 << 20;

struct Output;  // defined below; only the writer's functions reach its fields

Output descriptor_output(int fd, const DescriptorCalls& calls = SystemCalls);
Output capture_output(std::string& target);
Output count_output();

void write_text(Output& out, std::string_view text);
void write_char(Output& out, char c);
void write_number(Output& out, std::uint64_t value);

// Hands everything buffered to the sink. A failed write to a descriptor is a
// fatal error (exit status 101); a descriptor that is not ready (O_NONBLOCK)
// is waited for.
void flush_output(Output& out);

// Flushes, then closes the descriptor and checks that too: some file systems
// report a failed write only at close. When nothing was written, nothing can
// have been lost, and a failed close is no error.
void finish_output(Output& out);

// Every byte handed to the sink so far.
std::uint64_t output_bytes_written(const Output& out);

struct Output {
  Output(Output&&) = default;
  Output& operator=(Output&&) = default;

 private:
  Output() = default;

  OutputSink sink_ = OutputSink::Descriptor;
  int fd_ = -1;
  const DescriptorCalls* calls_ = &SystemCalls;
  std::string* capture_ = nullptr;
  std::uint64_t bytes_written_ = 0;
  int pipe_size_ = -1;  // -1 once the pipe was grown, or when fd_ is no pipe
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_;

  friend Output descriptor_output(int fd, const DescriptorCalls& calls);
  friend Output capture_output(std::string& target);
  friend Output count_output();
  friend void write_text(Output& out, std::string_view text);
  friend void flush_output(Output& out);
  friend void finish_output(Output& out);
  friend std::uint64_t output_bytes_written(const Output& out);
  friend void emit_output(Output& out, const char* data, std::size_t size);
};

}  // namespace lumo
