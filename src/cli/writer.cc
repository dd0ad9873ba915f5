#include "writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "fatal.h"

namespace lumo {

namespace {

constexpr std::string_view WriteFailed = "cannot write to standard output";

// poll() refuses more descriptors than the open-files limit allows, so under
// a limit of 0 (a parent's sandbox) it fails with EINVAL even for one that is
// already open. select() has no such check and serves any descriptor below
// FD_SETSIZE; past that, a short pause before the next try.
int wait_until_writable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  if (::poll(&ready, 1, -1) >= 0) return 0;
  if (errno != EINVAL) return -1;
  if (fd < FD_SETSIZE) {
    fd_set writable;
    FD_ZERO(&writable);
    FD_SET(fd, &writable);
    return ::select(fd + 1, nullptr, &writable, nullptr, nullptr) < 0 ? -1 : 0;
  }
  const timespec pause{0, 1'000'000};
  return ::nanosleep(&pause, nullptr);
}

int pipe_capacity(int fd) {
  return ::fcntl(fd, F_GETPIPE_SZ);
}

void grow_pipe_to(int fd, int capacity) {
  ::fcntl(fd, F_SETPIPE_SZ, capacity);
}

void write_all(int fd, const DescriptorCalls& calls, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = calls.write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A descriptor left in non-blocking mode (by the parent, or by another
      // program on the same terminal) is not broken: wait until it drains.
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        while (calls.wait_writable(fd) < 0)
          if (errno != EINTR) fatal_system_error(WriteFailed, errno);
        continue;
      }
      fatal_system_error(WriteFailed, errno);
    }
    if (n == 0) fatal_error("cannot write to standard output: nothing was written");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

const DescriptorCalls SystemCalls = {::write, wait_until_writable, ::close, pipe_capacity,
                                     grow_pipe_to};

void emit_bytes(Writer& out, const char* data, std::size_t size) {
  switch (out.sink_) {
    case WriterSink::Descriptor:
      // The parent chose the pipe's size; it is enlarged only when this
      // output would not fit, so that a large result need not wait for the
      // reader at every 64 KiB.
      if (out.pipe_size_ > 0 && out.bytes_written_ + size > std::uint64_t(out.pipe_size_)) {
        if (out.pipe_size_ < LargePipeSize) out.calls_->grow_pipe(out.fd_, LargePipeSize);
        out.pipe_size_ = -1;
      }
      write_all(out.fd_, *out.calls_, data, size);
      break;
    case WriterSink::Capture:
      out.capture_->append(data, size);
      break;
    case WriterSink::Count:
      break;
  }
  out.bytes_written_ += size;
}

Writer descriptor_writer(int fd, const DescriptorCalls& calls) {
  Writer out;
  out.fd_ = fd;
  out.calls_ = &calls;
  out.pipe_size_ = calls.pipe_size(fd);
  out.buffer_ = std::make_unique<char[]>(WriterBufferSize);
  return out;
}

Writer capture_writer(std::string& target) {
  Writer out;
  out.sink_ = WriterSink::Capture;
  out.capture_ = &target;
  out.buffer_ = std::make_unique<char[]>(WriterBufferSize);
  return out;
}

Writer count_writer() {
  Writer out;
  out.sink_ = WriterSink::Count;
  out.buffer_ = std::make_unique<char[]>(WriterBufferSize);
  return out;
}

void flush_writer(Writer& out) {
  if (out.used_ == 0) return;
  const std::size_t used = out.used_;
  out.used_ = 0;
  emit_bytes(out, out.buffer_.get(), used);
}

void finish_writer(Writer& out) {
  flush_writer(out);
  if (out.sink_ != WriterSink::Descriptor) return;
  // Without a byte written no output can have been lost (and a parent may
  // have started the program with no standard output at all). EINTR: Linux
  // has released the descriptor and handed the data on.
  if (out.calls_->close(out.fd_) != 0 && out.bytes_written_ > 0 && errno != EINTR)
    fatal_system_error(WriteFailed, errno);
  out.fd_ = -1;
}

std::uint64_t writer_bytes_written(const Writer& out) {
  return out.bytes_written_;
}

void write_text(Writer& out, std::string_view text) {
  // An empty view may hold no pointer at all, which memcpy must not get.
  if (text.empty()) return;
  if (text.size() > WriterBufferSize - out.used_) {
    flush_writer(out);
    // Large blocks (a whole book of verses) go out in one call, unbuffered.
    if (text.size() >= WriterBufferSize) {
      emit_bytes(out, text.data(), text.size());
      return;
    }
  }
  std::memcpy(out.buffer_.get() + out.used_, text.data(), text.size());
  out.used_ += text.size();
}

void write_char(Writer& out, char c) {
  write_text(out, std::string_view(&c, 1));
}

void write_number(Writer& out, std::uint64_t value) {
  char digits[20];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  write_text(out, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace lumo
