// The argument walk against a literal model of it: arguments are the input
// split at NUL bytes; the model pairs options and values from the left and
// writes the headers, the comment echo and the report of unknown arguments
// itself. What a search, a lookup and the help print is taken from those
// parts, which targets and tests of their own check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/help.h"
#include "cli/run.h"
#include "cli/writer.h"
#include "fuzz_check.h"
#include "text/utf8.h"

namespace {

template <typename Print>
std::string captured(Print print) {
  std::string printed;
  lumo::Writer out = lumo::capture_writer(printed);
  print(out);
  lumo::flush_writer(out);
  return printed;
}

std::string model_walk(const std::vector<std::string_view>& args) {
  std::string printed;
  std::string_view pending;  // the option waiting for its value, or empty
  for (const std::string_view arg : args) {
    if (pending == "-s" || pending == "--search") {
      printed += "\n\nSEARCH RESULTS for \"" + std::string(arg) + "\":\n\n";
      printed += captured([&](lumo::Writer& out) { lumo::run_search(out, arg); });
      pending = {};
    } else if (pending == "-l" || pending == "--lookup") {
      printed += "\n\nLOOKUP RESULTS for \"" + std::string(arg) + "\":\n";
      printed += captured([&](lumo::Writer& out) { lumo::run_lookup(out, arg); });
      pending = {};
    } else if (pending == "-c" || pending == "--comment") {
      printed += "\nComment: \"" + std::string(arg) + "\"\n\n";
      pending = {};
    } else if (arg == "-s" || arg == "--search" || arg == "-l" || arg == "--lookup" ||
               arg == "-c" || arg == "--comment") {
      pending = arg;
    } else if (arg == "-h" || arg == "--help") {
      printed += captured([](lumo::Writer& out) { lumo::print_help(out); });
    } else {
      printed += "\nUnrecognized command line argument found: " + std::string(arg) + "\n";
    }
  }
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
  // The program refuses arguments that are not UTF-8 before it runs any; a
  // few requests are enough, and each may print the whole text.
  for (const std::string_view arg : args)
    if (!lumo::is_valid_utf8(arg)) return 0;
  if (args.size() > 40) return 0;
  // "gen-rev;gen-rev;..." asks for the whole Bible over and over in a few
  // bytes; past two Bibles of output the walk is no different, only slower.
  lumo::Writer counter = lumo::count_writer();
  lumo::run_command_line(args, counter);
  lumo::flush_writer(counter);
  if (lumo::writer_bytes_written(counter) > 2 * 4'600'000) return 0;
  const std::string printed =
      captured([&](lumo::Writer& out) { lumo::run_command_line(args, out); });
  FUZZ_CHECK(printed == model_walk(args));
  return 0;
}
