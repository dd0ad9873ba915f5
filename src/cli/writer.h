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

enum class WriterSink : std::uint8_t {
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

inline constexpr std::size_t WriterBufferSize = 64 * 1024;

// A pipe is enlarged to this once the program's output outgrows it.
inline constexpr int LargePipeSize = 1 << 20;

struct Writer;  // defined below; only the writer's functions reach its fields

Writer descriptor_writer(int fd, const DescriptorCalls& calls = SystemCalls);
Writer capture_writer(std::string& target);
Writer count_writer();

void write_text(Writer& out, std::string_view text);
void write_char(Writer& out, char c);
void write_number(Writer& out, std::uint64_t value);

// Hands everything buffered to the sink. A failed write to a descriptor is a
// fatal error (exit status 101); a descriptor that is not ready (O_NONBLOCK)
// is waited for.
void flush_writer(Writer& out);

// Flushes, then closes the descriptor and checks that too: some file systems
// report a failed write only at close. When nothing was written, nothing can
// have been lost, and a failed close is no error.
void finish_writer(Writer& out);

// Every byte handed to the sink so far.
std::uint64_t writer_bytes_written(const Writer& out);

struct Writer {
  Writer(Writer&&) = default;
  Writer& operator=(Writer&&) = default;

 private:
  Writer() = default;

  WriterSink sink_ = WriterSink::Descriptor;
  int fd_ = -1;
  const DescriptorCalls* calls_ = &SystemCalls;
  std::string* capture_ = nullptr;
  std::uint64_t bytes_written_ = 0;
  int pipe_size_ = -1;  // -1 once the pipe was grown, or when fd_ is no pipe
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_;

  friend Writer descriptor_writer(int fd, const DescriptorCalls& calls);
  friend Writer capture_writer(std::string& target);
  friend Writer count_writer();
  friend void write_text(Writer& out, std::string_view text);
  friend void flush_writer(Writer& out);
  friend void finish_writer(Writer& out);
  friend std::uint64_t writer_bytes_written(const Writer& out);
  friend void emit_bytes(Writer& out, const char* data, std::size_t size);
};

}  // namespace lumo
