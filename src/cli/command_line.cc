/*
 * Walks the arguments left to right as a small state machine. In the ExpectOption state an
 * argument is matched against OptionSpellings. A search, lookup or comment option makes the next
 * argument its value, which is echoed under a heading and, for search and lookup, handed to
 * run_search or run_lookup. Help prints at once and an unknown argument prints a notice; neither
 * ends the walk. argument_problem is meant to run first, so a malformed argument is reported
 * before any output.
 */
#include "command_line.h"

#include "help.h"
#include "lumo/lumo.h"
#include "options.h"
#include "run.h"

namespace lumo {

namespace {

// What the next argument is read as; every value state returns the walk to ExpectOption.
enum class ArgState : std::uint8_t { ExpectOption, ExpectSearch, ExpectLookup, ExpectComment };

// Options are exact, case-sensitive matches of the whole argument.
Option option_of(std::string_view arg) {
  for (const OptionSpelling& spelling : OptionSpellings)
    if (arg == spelling.short_form || arg == spelling.long_form) return spelling.option;
  return Option::None;
}

// Gives the state for the next argument; help and unrecognized arguments leave it at ExpectOption,
// so the run goes on after them.
ArgState take_option(std::string_view arg, Writer& out) {
  switch (option_of(arg)) {
    case Option::Search:
      return ArgState::ExpectSearch;
    case Option::Lookup:
      return ArgState::ExpectLookup;
    case Option::Comment:
      return ArgState::ExpectComment;
    case Option::Help:
      print_help(out);
      return ArgState::ExpectOption;
    case Option::None:
      break;
  }
  write_text(out, "\nUnrecognized command line argument found: ");
  write_text(out, arg);
  write_char(out, '\n');
  return ArgState::ExpectOption;
}

}  // namespace

std::vector<std::string_view> collect_arguments(int argc, const char* const* argv) {
  // With no argument past the program's path (argc 1, or 0), the list is empty instead of a range
  // starting at argv + 1.
  if (argc < 2) return {};
  return std::vector<std::string_view>(argv + 1, argv + argc);
}

std::optional<std::string> argument_problem(std::span<const std::string_view> args) {
  // The number in the message counts from 1, so args[1] is reported as argument 2.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!valid_utf8(args[i])) return "argument " + std::to_string(i + 1) + " is not valid UTF-8";
  return std::nullopt;
}

void run_command_line(std::span<const std::string_view> args, Writer& out) {
  ArgState state = ArgState::ExpectOption;
  // An option given as the last argument has no value left to take and prints nothing.
  for (const std::string_view arg : args) {
    switch (state) {
      case ArgState::ExpectOption:
        state = take_option(arg, out);
        break;
      case ArgState::ExpectSearch:
        write_text(out, "\n\nSEARCH RESULTS for \"");
        write_text(out, arg);
        write_text(out, "\":\n\n");
        run_search(out, arg);
        state = ArgState::ExpectOption;
        break;
      case ArgState::ExpectLookup:
        write_text(out, "\n\nLOOKUP RESULTS for \"");
        write_text(out, arg);
        write_text(out, "\":\n");
        run_lookup(out, arg);
        state = ArgState::ExpectOption;
        break;
      case ArgState::ExpectComment:
        write_text(out, "\nComment: \"");
        write_text(out, arg);
        write_text(out, "\"\n\n");
        state = ArgState::ExpectOption;
        break;
    }
  }
}

}  // namespace lumo
