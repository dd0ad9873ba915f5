/*
 * Parses lumo_serve's arguments against the Options table. Each entry pairs a name with a setter
 * that checks and stores its value, and optionally with a function that shows the default.
 * parse_options walks the arguments in order and looks each one up by exact name. When the entry
 * names a value, it takes the next argument as that value. It stops at the first unknown option,
 * missing value, bad value, --help or --version. usage_text and with_default read the same table
 * and fill "{default}" from a default-constructed ServeOptions, so help shows the built-in
 * defaults, not the parsed values.
 */
#include "options.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

#include "lumo/lumo.h"

namespace lumo::serve {

namespace {

// The whole text must be one decimal number within [low, high]. from_chars accepts no leading
// whitespace or '+', and no '-' for unsigned types. Empty text, trailing characters and overflow
// all fail, and on failure `value` is left untouched.
template <typename Number>
bool parse_count(std::string_view text, Number& value, Number low, Number high) {
  Number parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

bool set_listen(std::string_view text, ServeOptions& options) {
  // Splits at the last colon so that an IPv6 address's own colons stay in the host. For example,
  // "[::1]:8080" gives host "[::1]" and port text "8080". A colon at position 0 means an empty
  // host and is refused.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    // A bracketed host needs at least one character between the brackets and must end with ']';
    // the brackets are then stripped.
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  unsigned port = 0;
  // Port 0 is accepted; the help text describes it as picking a free port. Empty port text fails
  // in parse_count.
  if (!parse_count(text.substr(colon + 1), port, 0u, 65535u)) return false;
  // An address, not a name to look up: "localhost" is the one name taken.
  std::string address = host == "localhost" ? "127.0.0.1" : std::string(host);
  // Sized for the larger of the two binary address forms, which also holds an IPv4 address.
  unsigned char bytes[sizeof(in6_addr)];
  // inet_pton returns 1 only for a valid address of the family it was given. IPv4 is tried first,
  // then IPv6.
  if (::inet_pton(AF_INET, address.c_str(), bytes) != 1 &&
      ::inet_pton(AF_INET6, address.c_str(), bytes) != 1)
    return false;
  // The options change only after every check has passed, so a refused value leaves the earlier
  // setting in place.
  options.address = std::move(address);
  options.port = static_cast<unsigned short>(port);
  return true;
}

bool set_threads(std::string_view text, ServeOptions& options) {
  return parse_count(text, options.threads, 1u, 1024u);
}

bool set_max_connections(std::string_view text, ServeOptions& options) {
  return parse_count(text, options.max_connections, std::size_t{1}, std::size_t{1000000});
}

bool set_timeout(std::string_view text, ServeOptions& options) {
  return parse_count(text, options.timeout_seconds, 1u, 3600u);
}

// Unlike --timeout, 0 is allowed here.
bool set_drain_timeout(std::string_view text, ServeOptions& options) {
  return parse_count(text, options.drain_seconds, 0u, 3600u);
}

bool set_max_verses(std::string_view text, ServeOptions& options) {
  return parse_count(text, options.max_verses, std::size_t{1}, std::size_t{100000000});
}

// An http or https URL without a path, as clients reach the server.
bool set_public_url(std::string_view text, ServeOptions& options) {
  // Only the scheme prefix is checked here; the rest must be a host with an optional port, and an
  // optional trailing '/'.
  std::string_view rest = text;
  if (rest.starts_with("http://"))
    rest.remove_prefix(7);
  else if (rest.starts_with("https://"))
    rest.remove_prefix(8);
  else
    return false;
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return false;
  // '/' is not in the allowed set, so any path is refused. Neither are '@', '?' or '#'.
  for (const char c : rest) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' || c == '[' ||
                         c == ']' || c == '_';
    if (!allowed) return false;
  }
  options.public_url = std::string(text.substr(0, text.size() - (text.back() == '/' ? 1 : 0)));
  return true;
}

// A switch: its value argument is empty and ignored.
bool set_no_access_log(std::string_view, ServeOptions& options) {
  options.access_log = false;
  return true;
}

std::string show_listen(const ServeOptions& options) {
  return options.address + ":" + std::to_string(options.port);
}
std::string show_max_connections(const ServeOptions& options) {
  return std::to_string(options.max_connections);
}
std::string show_timeout(const ServeOptions& options) {
  return std::to_string(options.timeout_seconds);
}
std::string show_drain_timeout(const ServeOptions& options) {
  return std::to_string(options.drain_seconds);
}
std::string show_max_verses(const ServeOptions& options) {
  return std::to_string(options.max_verses);
}

// The order here is the order --help lists the options. parse_options calls `set` for every Set
// entry, so each Set entry must have a setter. Help and Version entries need none, because
// parse_options returns before reaching it.
constexpr OptionEntry Options[] = {
    {"--listen", "ADDR:PORT",
     "address and port to listen on (default {default});\n"
     "an IPv6 address is written in brackets, [::1]:8080",
     "Listen on this address and port (default {default}). An IPv6 address is written in "
     "brackets, as in [::1]:8080; localhost stands for 127.0.0.1, and no other name is looked "
     "up. Port 0 picks a free port; the one chosen is written to standard error.",
     OptionAction::Set, set_listen, show_listen},
    {"--threads", "N", "worker threads (default: one per core)",
     "Worker threads (default: one per processor core).", OptionAction::Set, set_threads, nullptr},
    {"--max-connections", "N", "connections held open at once (default {default})",
     "Connections held open at once (default {default}); a connection past this is closed at "
     "once.",
     OptionAction::Set, set_max_connections, show_max_connections},
    {"--timeout", "SECONDS",
     "time allowed to send a request, or to take one piece of an\nanswer (default {default})",
     "Time a client has to send a whole request, and to take each piece of an answer (default "
     "{default}). A connection idle for this long is closed.",
     OptionAction::Set, set_timeout, show_timeout},
    {"--drain-timeout", "SECONDS",
     "after SIGTERM, time the answers in progress have to finish\n(default {default})",
     "After SIGTERM, SIGINT or SIGHUP, the time the answers in progress have to finish before "
     "they are cut (default {default}). Keep it below the time a supervisor waits before it "
     "kills the server, such as Kubernetes' terminationGracePeriodSeconds.",
     OptionAction::Set, set_drain_timeout, show_drain_timeout},
    {"--max-verses", "N", "the most verses one answer may hold (default {default})",
     "The most verses one answer may hold (default {default}, the Bible twice). A request that "
     "would give more is refused with 413.",
     OptionAction::Set, set_max_verses, show_max_verses},
    {"--public-url", "URL",
     "where clients reach the server, for the URLs in answers\n"
     "(default: from each request's Host field)",
     "Where clients reach the server, such as https://bible.example.org, for the absolute URLs "
     "in answers (default: http:// and the Host field of each request).",
     OptionAction::Set, set_public_url, nullptr},
    {"--no-access-log", "", "write no line per request to standard error",
     "Write no line per request to standard error.", OptionAction::Set, set_no_access_log, nullptr},
    {"--help", "", "show this help and exit", "Show a summary of the options and exit.",
     OptionAction::Help},
    {"--version", "", "show the version and exit", "Show the version and exit.",
     OptionAction::Version},
};

// The help's column where the texts start.
constexpr std::size_t HelpColumn = 25;

// Exit status 2, with the message and a hint, printed by main to standard error.
OptionsOutcome usage_error(std::string message) {
  return {std::nullopt, "lumo_serve: " + message + "\nTry 'lumo_serve --help'.\n", 2};
}

// Exact match only: no abbreviations and no "--name=value" form, which would be reported as an
// unknown option.
const OptionEntry* find_option(std::string_view name) {
  for (const OptionEntry& entry : Options)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace

std::span<const OptionEntry> option_table() {
  return Options;
}

// Replaces only the first "{default}". For example, --timeout's "(default {default})" becomes
// "(default 10)". The text is returned unchanged when the entry has no show_default.
std::string with_default(std::string_view text, const OptionEntry& entry) {
  constexpr std::string_view Slot = "{default}";
  const std::size_t at = text.find(Slot);
  if (at == std::string_view::npos || entry.show_default == nullptr) return std::string(text);
  return std::string(text.substr(0, at)) + entry.show_default(ServeOptions{}) +
         std::string(text.substr(at + Slot.size()));
}

std::string usage_text() {
  std::string out =
      "Usage: lumo_serve [OPTION]...\n"
      "Serve the King James Bible as an HTTP JSON API.\n"
      "\n";
  for (const OptionEntry& entry : Options) {
    std::string line = "  ";
    line += entry.name;
    if (!entry.value.empty()) {
      line += ' ';
      line += entry.value;
    }
    // Pads the name and value column to HelpColumn, or to two spaces past its end if it is longer.
    // For example, "  --listen ADDR:PORT" is 20 characters and is padded to 25, while "
    // --drain-timeout SECONDS" is 25 and becomes 27.
    line.resize(std::max(line.size() + 2, HelpColumn), ' ');
    const std::string help = with_default(entry.help, entry);
    // Each newline in a help text is followed by padding, so continuation lines start at
    // HelpColumn.
    for (const char c : help) {
      line += c;
      if (c == '\n') line.append(HelpColumn, ' ');
    }
    out += line;
    out += '\n';
  }
  return out;
}

// A later repeat of an option overwrites the earlier one. --help and --version take effect where
// they appear, so an error in an argument before them is reported instead.
OptionsOutcome parse_options(const std::vector<std::string_view>& args) {
  ServeOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const OptionEntry* entry = find_option(arg);
    if (entry == nullptr) return usage_error("unknown option '" + std::string(arg) + "'");
    if (entry->action == OptionAction::Help) return {std::nullopt, usage_text(), 0};
    if (entry->action == OptionAction::Version)
      return {std::nullopt,
              "lumo_serve " + std::to_string(LUMO_VERSION_MAJOR) + "." +
                  std::to_string(LUMO_VERSION_MINOR) + "." + std::to_string(LUMO_VERSION_PATCH) +
                  "\n",
              0};
    std::string_view value;
    if (!entry->value.empty()) {
      // An option that takes a value as its last argument is a usage error.
      if (i + 1 == args.size())
        return usage_error("option '" + std::string(arg) + "' needs a value");
      // The next argument is taken verbatim as the value, even when it begins with "--".
      value = args[++i];
    }
    // For a switch, value is empty here.
    if (!entry->set(value, options))
      return usage_error("bad value '" + std::string(value) + "' for " + std::string(arg));
  }
  // Status 0 with options present tells main to run the server.
  return {options, {}, 0};
}

}  // namespace lumo::serve
