// The whole argument walk: arguments are the input split at NUL bytes. Two
// runs over the same arguments print the same bytes, since nothing carries
// over from one request or one run to the next.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/output.h"
#include "fuzz_check.h"
#include "text/utf8.h"

namespace {

std::string run(const std::vector<std::string_view>& args) {
  std::string printed;
  lumo::Output out = lumo::capture_output(printed);
  lumo::run_command_line(args, out);
  lumo::flush_output(out);
  return printed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  // The program refuses arguments that are not UTF-8 before it runs any.
  for (const std::string_view arg : args)
    if (!lumo::is_valid_utf8(arg)) return 0;
  FUZZ_CHECK(run(args) == run(args));
  return 0;
}
