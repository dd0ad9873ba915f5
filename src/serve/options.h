// lumo_serve's command line: one table of options, from which the parser,
// --help and the manual page are all made.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo::serve {

// The most verses one answer may hold: twice the Bible, so a whole-Bible
// lookup passes and a request that repeats it many times is refused.
inline constexpr std::size_t DefaultMaxVerses = 2 * VerseCount;

struct ServeOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;
  unsigned threads = 0;  // 0: one per core
  std::size_t max_connections = 10000;
  unsigned timeout_seconds = 10;  // to receive a request, and for a client to take some bytes
  std::size_t max_verses = DefaultMaxVerses;
  unsigned drain_seconds = 30;  // after SIGTERM, for the answers in progress
  bool access_log = true;
  std::string public_url;  // where clients reach the server; empty: from each request's Host
};

enum class OptionAction : unsigned char { Set, Help, Version };

struct OptionEntry {
  std::string_view name;   // "--listen"
  std::string_view value;  // the value's name, "ADDR:PORT"; empty for a switch
  // The help's text, lines joined by '\n'; "{default}" stands for the
  // default value, shown from a default ServeOptions.
  std::string_view help;
  // The manual's paragraph, plain text (the generator escapes it for roff),
  // with "{default}" as in help.
  std::string_view manual;
  OptionAction action = OptionAction::Set;
  // Takes the value (ignored for a switch); false when the value is bad.
  bool (*set)(std::string_view value, ServeOptions& options) = nullptr;
  // The default as text; nullptr when the option has none worth showing.
  std::string (*show_default)(const ServeOptions& options) = nullptr;
};

std::span<const OptionEntry> option_table();

// The entry's text with "{default}" replaced.
std::string with_default(std::string_view text, const OptionEntry& entry);

// The text of --help.
std::string usage_text();

struct OptionsOutcome {
  std::optional<ServeOptions> options;  // nothing when the program should exit
  std::string message;                  // for the user: help, version, or the error
  int status = 0;                       // exit status when options is empty
};

OptionsOutcome parse_options(const std::vector<std::string_view>& args);

}  // namespace lumo::serve
