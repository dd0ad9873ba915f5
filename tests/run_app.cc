/*
 * Runs the app at LUMO_APP_PATH as a child process under conditions a test picks, and returns its
 * standard output, standard error and exit status. run_app_in makes CLOEXEC pipes and forks. In
 * the child, start_child points fds 1 and 2 at a pipe, at a file or at nothing, sets resource
 * limits, may install a seccomp filter, and then execs. The parent closes the write ends, may wait
 * before reading, drains both pipes with poll, and then reaps the child. The smaller entry points
 * each set one AppEnvironment field. can_filter_system_calls tries the filter in a throwaway
 * child.
 */
#include "run_app.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace lumo::testing {

namespace {

// argv[0] is the app's path, and the list ends with the null pointer execv needs. The pointers
// point into args, which must outlive the exec.
std::vector<char*> make_argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(LUMO_APP_PATH));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Reads both pipes to their end without letting either fill up. Standard
// output is closed early once read_limit bytes have come, like `head -c`.
void drain(int out_fd, int err_fd, AppRun& run, std::size_t read_limit) {
  // poll skips entries whose fd is negative, so a -1 for a stdout sent to a file leaves only
  // stderr to watch.
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* targets[2] = {&run.out, &run.err};
  int open_count = (out_fd >= 0) + (err_fd >= 0);
  if (out_fd < 0) fds[0].fd = -1;
  char buffer[65536];
  while (open_count > 0) {
    if (::poll(fds, 2, -1) < 0) std::abort();
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::size_t want = sizeof buffer;
      // Standard output never goes past read_limit. For example, with a limit of 10 and 4 bytes
      // held, at most 6 are read.
      if (i == 0) want = std::min(want, read_limit - run.out.size());
      const ssize_t n = ::read(fds[i].fd, buffer, want);
      if (n > 0) targets[i]->append(buffer, static_cast<std::size_t>(n));
      // End of file, a read error or reaching read_limit closes that end. Once the read end is
      // closed, the child's next write to stdout meets a pipe with no reader.
      if (n <= 0 || (i == 0 && run.out.size() == read_limit)) {
        // The pipe's capacity is recorded before the close, so a test can relate what was written
        // to the size of the buffer.
        if (i == 0) run.pipe_size = ::fcntl(fds[i].fd, F_GETPIPE_SZ);
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

#if defined(__x86_64__)
constexpr std::uint32_t AuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t AuditArch = AUDIT_ARCH_AARCH64;
#else
// Elsewhere no filter is built, and make_close_of_stdout_fail returns false.
constexpr std::uint32_t AuditArch = 0;
#endif

// Makes close(1) fail with EIO, in this process and in what it executes next;
// every other system call goes through.
bool make_close_of_stdout_fail() {
  if (AuditArch == 0) return false;
  // Trace: a foreign arch is allowed. A call other than close jumps 3 to the final allow. A close
  // whose first argument is not 1 jumps 1 to the same allow. close(1) returns EIO.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 1, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  // Without CAP_SYS_ADMIN the kernel accepts a filter only after no_new_privs is set.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void start_child(const std::vector<char*>& argv, const AppEnvironment& env, int out_fd,
                              int err_fd) {
  // The file is opened in the child, truncated, with mode 0644. Failure exits with 127.
  if (env.out_path) {
    out_fd = ::open(env.out_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out_fd < 0) ::_exit(127);
  }
  // Fd 1 is left closed, so the app starts with no standard output at all.
  if (env.stdout_closed) {
    ::close(1);
  } else {
    ::dup2(out_fd, 1);
  }
  ::dup2(err_fd, 2);
  // Soft and hard limits are equal, so the app cannot raise them.
  const rlimit file_size{env.file_size_limit, env.file_size_limit};
  const rlimit address_space{env.address_space_limit, env.address_space_limit};
  if (::setrlimit(RLIMIT_FSIZE, &file_size) != 0) ::_exit(127);
  if (::setrlimit(RLIMIT_AS, &address_space) != 0) ::_exit(127);
  // The filter goes on after the close(1) above, so that close still works.
  if (env.close_fails && !make_close_of_stdout_fail()) ::_exit(127);
  // Last: with a limit of 0 not even dup2 works any more.
  const rlimit open_files{env.open_files_limit, env.open_files_limit};
  if (env.open_files_limit != RLIM_INFINITY && ::setrlimit(RLIMIT_NOFILE, &open_files) != 0)
    ::_exit(127);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

AppRun run_app_in(const std::vector<std::string>& args, const AppEnvironment& env) {
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  // With O_CLOEXEC the original pipe fds vanish at exec. Only the dup2 copies on 1 and 2 stay open
  // in the app.
  if (!env.out_path && ::pipe2(out_pipe, O_CLOEXEC) != 0) std::abort();
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) std::abort();
  // Resizes the pipe the app writes its standard output into. Setting O_NONBLOCK on the write end
  // also holds for the child's fd 1, which shares its file status flags.
  if (env.pipe_size > 0 && ::fcntl(out_pipe[0], F_SETPIPE_SZ, env.pipe_size) < 0) std::abort();
  if (env.nonblocking && ::fcntl(out_pipe[1], F_SETFL, O_NONBLOCK) != 0) std::abort();
  auto argv = make_argv(args);
  const pid_t pid = ::fork();
  if (pid == 0) start_child(argv, env, out_pipe[1], err_pipe[1]);
  // The parent drops its write ends, so drain sees end of file once the child and its copies have
  // closed theirs.
  if (!env.out_path) ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (env.reader_delay_ms > 0) {
    // For example, 1500 ms becomes 1 s and 500,000,000 ns.
    const timespec delay{env.reader_delay_ms / 1000, (env.reader_delay_ms % 1000) * 1'000'000L};
    ::nanosleep(&delay, nullptr);
  }
  AppRun result;
  drain(env.out_path ? -1 : out_pipe[0], err_pipe[0], result, env.read_limit);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Death by a signal is reported as 128 plus its number, as shells do. SIGPIPE, signal 13, gives
  // 141.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The probe runs in a child so that the test process itself never gets the filter.
bool can_filter_system_calls() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(make_close_of_stdout_fail() ? 0 : 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

AppRun run_app(const std::vector<std::string>& args) {
  return run_app_in(args, {});
}

AppRun run_app_to_file(const std::vector<std::string>& args, const std::string& out_path) {
  // out_path outlives the call, so the c_str pointer stays valid through the fork and the open.
  return run_app_in(args, {.out_path = out_path.c_str()});
}

AppRun run_app_closing_after(const std::vector<std::string>& args, std::size_t bytes) {
  return run_app_in(args, {.read_limit = bytes});
}

// Reads the whole file as bytes. A file that yields nothing gives an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lumo::testing
