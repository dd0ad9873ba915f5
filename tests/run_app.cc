#include "run_app.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumo::testing {

namespace {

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
      if (i == 0) want = std::min(want, read_limit - run.out.size());
      const ssize_t n = ::read(fds[i].fd, buffer, want);
      if (n > 0) targets[i]->append(buffer, static_cast<std::size_t>(n));
      if (n <= 0 || (i == 0 && run.out.size() == read_limit)) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

AppRun run(const std::vector<std::string>& args, const std::string* out_path,
           std::size_t read_limit = SIZE_MAX) {
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  if (!out_path && ::pipe2(out_pipe, O_CLOEXEC) != 0) std::abort();
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) std::abort();
  auto argv = make_argv(args);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (out_path) {
      const int fd = ::open(out_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) ::_exit(127);
      ::dup2(fd, 1);
    } else {
      ::dup2(out_pipe[1], 1);
    }
    ::dup2(err_pipe[1], 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (!out_path) ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  AppRun result;
  drain(out_path ? -1 : out_pipe[0], err_pipe[0], result, read_limit);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace

AppRun run_app(const std::vector<std::string>& args) {
  return run(args, nullptr);
}

AppRun run_app_to_file(const std::vector<std::string>& args, const std::string& out_path) {
  return run(args, &out_path);
}

AppRun run_app_closing_after(const std::vector<std::string>& args, std::size_t bytes) {
  return run(args, nullptr, bytes);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lumo::testing
