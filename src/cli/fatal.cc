#include "fatal.h"

#include <sys/uio.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace lumo {

namespace {

iovec piece(std::string_view text) {
  return {const_cast<char*>(text.data()), text.size()};
}

// One writev, so the line is not split by other writers to the same file.
// Best effort: if standard error is gone too, the exit status still tells.
void write_line(std::string_view message, std::string_view detail = {}) {
  const iovec pieces[] = {piece(FatalPrefix), piece(message), piece(detail.empty() ? "" : ": "),
                          piece(detail), piece("\n")};
  [[maybe_unused]] const auto written = ::writev(STDERR_FILENO, pieces, 5);
}

}  // namespace

void fatal_error(std::string_view message) {
  write_line(message);
  std::_Exit(FatalExitStatus);
}

void fatal_system_error(std::string_view message, int error) {
  // glibc's strerrordesc_np reads a constant table, where its strerror may
  // allocate for an unknown number; other C libraries' strerror reads one.
#if defined(__GLIBC__)
  const char* description = ::strerrordesc_np(error);
#else
  const char* description = ::strerror(error);
#endif
  char number[24] = "error ";
  if (description == nullptr) {
    const auto end = std::to_chars(number + 6, number + sizeof number, error).ptr;
    *end = '\0';
    description = number;
  }
  write_line(message, description);
  std::_Exit(FatalExitStatus);
}

void out_of_memory() {
  write_line("out of memory");
  std::abort();
}

}  // namespace lumo
