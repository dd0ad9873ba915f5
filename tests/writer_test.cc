// The checked writer against scripted system calls: what reaches the
// descriptor, in which calls, and how each kind of failure ends.
#include "cli/writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

namespace lumo {
namespace {

// The script the fake calls follow; one test at a time uses it.
struct Script {
  std::string written;
  std::vector<std::size_t> write_sizes;  // the size asked for in each call
  std::size_t max_chunk = SIZE_MAX;      // a short write takes at most this
  std::vector<int> errors;               // errno of the next failing calls, 0 = succeed
  int waits = 0;
  int wait_error = 0;
  int close_error = 0;
  int pipe_size = -1;
  std::vector<int> grown_to;
};
Script script;

ssize_t fake_write(int, const void* data, std::size_t size) {
  script.write_sizes.push_back(size);
  if (!script.errors.empty()) {
    const int error = script.errors.front();
    script.errors.erase(script.errors.begin());
    if (error != 0) {
      errno = error;
      return -1;
    }
  }
  const std::size_t n = std::min(size, script.max_chunk);
  script.written.append(static_cast<const char*>(data), n);
  return static_cast<ssize_t>(n);
}

int fake_wait(int) {
  ++script.waits;
  errno = script.wait_error;
  return script.wait_error == 0 ? 0 : -1;
}

int fake_close(int) {
  errno = script.close_error;
  return script.close_error == 0 ? 0 : -1;
}

int fake_pipe_size(int) {
  return script.pipe_size;
}

void fake_grow(int, int capacity) {
  script.grown_to.push_back(capacity);
}

constexpr DescriptorCalls FakeCalls = {fake_write, fake_wait, fake_close, fake_pipe_size,
                                       fake_grow};

std::string text_of(std::size_t size, char seed) {
  std::string text(size, ' ');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(seed + i % 23);
  return text;
}

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override { script = Script{}; }
};

TEST_F(WriterTest, FillsTheBufferBeforeItWrites) {
  Writer out = descriptor_writer(7, FakeCalls);
  const std::string a = text_of(WriterBufferSize - 1, 'a');
  write_text(out, a);
  write_char(out, 'x');
  EXPECT_TRUE(script.write_sizes.empty());
  write_char(out, 'y');  // one byte past a full buffer
  EXPECT_EQ(script.write_sizes, std::vector<std::size_t>{WriterBufferSize});
  flush_writer(out);
  EXPECT_EQ(script.write_sizes, (std::vector<std::size_t>{WriterBufferSize, 1}));
  EXPECT_EQ(script.written, a + "xy");
  EXPECT_EQ(writer_bytes_written(out), WriterBufferSize + 1);
}

TEST_F(WriterTest, BlockLargerThanTheBufferGoesOutInOneCall) {
  Writer out = descriptor_writer(7, FakeCalls);
  const std::string head = "head";
  const std::string block = text_of(3 * WriterBufferSize + 5, 'A');
  write_text(out, head);
  write_text(out, block);
  EXPECT_EQ(script.write_sizes, (std::vector<std::size_t>{head.size(), block.size()}));
  write_number(out, 31103);
  flush_writer(out);
  EXPECT_EQ(script.written, head + block + "31103");
}

TEST_F(WriterTest, ShortWritesEINTRAndEAGAINLoseNothing) {
  struct Case {
    const char* name;
    std::size_t max_chunk;
    std::vector<int> errors;
    int waits;
  };
  const Case cases[] = {
      {"short writes", 4093, {}, 0},
      {"EINTR", SIZE_MAX, {EINTR, 0, EINTR, EINTR}, 0},
      {"EAGAIN", 1000, {EAGAIN, 0, EAGAIN, EAGAIN, 0, EWOULDBLOCK}, 4},
  };
  for (const Case& c : cases) {
    script = Script{};
    script.max_chunk = c.max_chunk;
    script.errors = c.errors;
    Writer out = descriptor_writer(7, FakeCalls);
    const std::string block = text_of(2 * WriterBufferSize + 17, 'k');
    write_text(out, "x");
    write_text(out, block);
    write_text(out, "tail");
    finish_writer(out);
    EXPECT_EQ(script.written, "x" + block + "tail") << c.name;
    EXPECT_EQ(script.waits, c.waits) << c.name;
  }
}

TEST_F(WriterTest, FailuresEndWithStatus101AndTheReason) {
  struct Case {
    const char* name;
    std::vector<int> errors;
    int wait_error;
    std::size_t max_chunk;
    const char* message;
  };
  const Case cases[] = {
      {"EIO", {EIO}, 0, SIZE_MAX, "cannot write to standard output: Input/output error"},
      {"EPIPE after EINTR", {EINTR, EPIPE}, 0, SIZE_MAX, "Broken pipe"},
      {"EFBIG after a short write", {0, EFBIG}, 0, 4, "File too large"},
      {"wait fails", {EAGAIN}, EBADF, SIZE_MAX, "Bad file descriptor"},
      {"nothing written", {}, 0, 0, "nothing was written"},
  };
  for (const Case& c : cases) {
    script = Script{};
    script.errors = c.errors;
    script.wait_error = c.wait_error;
    script.max_chunk = c.max_chunk;
    EXPECT_EXIT(
        {
          Writer out = descriptor_writer(7, FakeCalls);
          write_text(out, "some text");
          flush_writer(out);
        },
        ::testing::ExitedWithCode(101), c.message)
        << c.name;
  }
}

TEST_F(WriterTest, FailedCloseAfterOutputIsFatal) {
  script.close_error = EIO;
  EXPECT_EXIT(
      {
        Writer out = descriptor_writer(7, FakeCalls);
        write_text(out, "x");
        finish_writer(out);
      },
      ::testing::ExitedWithCode(101), "Input/output error");
  // With nothing written nothing is lost.
  Writer out = descriptor_writer(7, FakeCalls);
  finish_writer(out);
  EXPECT_EQ(script.written, "");
}

TEST_F(WriterTest, GrowsAPipeOnlyWhenTheOutputOutgrowsIt) {
  struct Case {
    int pipe_size;
    std::size_t bytes;
    std::vector<int> grown_to;
  };
  const Case cases[] = {
      {-1, 10 * WriterBufferSize, {}},  // no pipe
      {4096, 4096, {}},                 // fits exactly
      {4096, 4097, {LargePipeSize}},    // one byte more
      {65536, 65536, {}},               // one full buffer
      {65536, 65537, {LargePipeSize}},  // grown once only
      {65536, 50 * WriterBufferSize, {LargePipeSize}},
      {LargePipeSize, 50 * WriterBufferSize, {}},  // already large
  };
  for (const Case& c : cases) {
    script = Script{};
    script.pipe_size = c.pipe_size;
    Writer out = descriptor_writer(7, FakeCalls);
    const std::string chunk = text_of(1000, 'p');
    for (std::size_t sent = 0; sent < c.bytes; sent += 1000)
      write_text(out,
                 std::string_view(chunk).substr(0, std::min<std::size_t>(1000, c.bytes - sent)));
    finish_writer(out);
    EXPECT_EQ(script.written.size(), c.bytes);
    EXPECT_EQ(script.grown_to, c.grown_to) << c.pipe_size << " " << c.bytes;
  }
}

// In a child: a full non-blocking pipe end at descriptor fd, an open-files
// limit of 0, and the real wait. Exit status 0 when a byte went out after the
// parent drained the pipe, 1 when a wait failed, 77 when fd cannot be set up.
[[noreturn]] void wait_in_child(int write_end, int fd) {
  rlimit open_files{};
  ::getrlimit(RLIMIT_NOFILE, &open_files);
  open_files.rlim_cur = open_files.rlim_max;
  if (rlim_t(fd) >= open_files.rlim_max || ::setrlimit(RLIMIT_NOFILE, &open_files) != 0 ||
      ::dup2(write_end, fd) != fd || ::fcntl(fd, F_SETFL, O_NONBLOCK) != 0)
    ::_exit(77);
  const std::string block(4096, 'w');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  if (errno != EAGAIN) ::_exit(77);
  const rlimit none{0, 0};
  if (::setrlimit(RLIMIT_NOFILE, &none) != 0) ::_exit(77);
  // A wait may end before there is room (a pause where the descriptor cannot
  // be watched); the writer then tries again, and so does this loop.
  for (int waits = 0; waits < 10'000; ++waits) {
    if (SystemCalls.wait_writable(fd) != 0) ::_exit(1);
    if (::write(fd, "w", 1) == 1) ::_exit(0);
    if (errno != EAGAIN) ::_exit(1);
  }
  ::_exit(1);
}

// poll() fails with EINVAL under an open-files limit of 0 even for an open
// descriptor; the wait must still block until the reader makes room, for a
// descriptor that select() can take and for one above its fixed set size.
TEST(SystemWait, WaitsForTheReaderUnderAnOpenFilesLimitOfZero) {
  for (const int fd : {5, FD_SETSIZE + 10}) {
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) wait_in_child(pipe_ends[1], fd);
    ::close(pipe_ends[1]);
    const timespec reader_late{0, 100'000'000};
    ::nanosleep(&reader_late, nullptr);
    char buffer[65536];
    ASSERT_GT(::read(pipe_ends[0], buffer, sizeof buffer), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipe_ends[0]);
    ASSERT_TRUE(WIFEXITED(status)) << fd;
    if (WEXITSTATUS(status) == 77) {
      ADD_FAILURE() << "descriptor " << fd << " could not be set up here";
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << fd;
  }
}

}  // namespace
}  // namespace lumo
