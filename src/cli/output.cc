/*
 * Buffers program output and hands each full or flushed block to a sink: a descriptor, an appended
 * string, or a counter alone. descriptor_output allocates every writer's buffer; capture_output
 * and count_output reuse it with fd -1 and then switch the sink. The write_ functions fill the
 * buffer, flush_output drains it through emit, and emit counts every byte it hands on.
 */
#include "cli/output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "cli/fatal.h"

namespace lumo {

namespace {

// Loops because write may take only part of the block; EINTR is retried, while any other error or
// a zero-byte write ends the program through fatal_error.
void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      fatal_error(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
    if (n == 0) fatal_error("cannot write to standard output: nothing was written");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void emit(Output& out, const char* data, std::size_t size) {
  switch (out.sink) {
    case OutputSink::Descriptor:
      write_all(out.fd, data, size);
      break;
    case OutputSink::Capture:
      out.capture->append(data, size);
      break;
    case OutputSink::Count:
      break;
  }
  out.bytes_written += size;
}

}  // namespace

Output descriptor_output(int fd) {
  // A bigger pipe lets a large result go out without waiting on the reader.
  if (fd >= 0) ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
  Output out;
  out.fd = fd;
  out.buffer = std::make_unique<char[]>(OutputBufferSize);
  return out;
}

Output capture_output(std::string& target) {
  Output out = descriptor_output(-1);
  out.sink = OutputSink::Capture;
  out.capture = &target;
  return out;
}

Output count_output() {
  Output out = descriptor_output(-1);
  out.sink = OutputSink::Count;
  return out;
}

void flush_output(Output& out) {
  if (out.used == 0) return;
  const std::size_t used = out.used;
  out.used = 0;
  emit(out, out.buffer.get(), used);
}

void write_text(Output& out, std::string_view text) {
  // Example with 60000 bytes used: a 10000-byte text exceeds the 5536 bytes left, so the buffer is
  // flushed and the text copied in; a 70000-byte text goes straight to emit after the flush.
  if (text.size() > OutputBufferSize - out.used) {
    flush_output(out);
    // Large blocks (a whole book of verses) go out in one call, unbuffered.
    if (text.size() >= OutputBufferSize) {
      emit(out, text.data(), text.size());
      return;
    }
  }
  std::memcpy(out.buffer.get() + out.used, text.data(), text.size());
  out.used += text.size();
}

void write_char(Output& out, char c) {
  write_text(out, std::string_view(&c, 1));
}

void write_number(Output& out, std::uint64_t value) {
  // Twenty bytes hold the longest uint64_t in decimal, so to_chars cannot run out of room.
  char digits[20];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  write_text(out, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace lumo
