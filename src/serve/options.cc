#include "serve/options.h"

#include <charconv>

#include "lumo/lumo.h"

namespace lumo::serve {

namespace {

constexpr std::string_view Usage =
    "Usage: lumo_serve [OPTION]...\n"
    "Serve the King James Bible as an HTTP JSON API.\n"
    "\n"
    "  --listen ADDR:PORT     address and port to listen on (default 127.0.0.1:8080);\n"
    "                         an IPv6 address is written in brackets, [::1]:8080\n"
    "  --threads N            worker threads (default: one per core)\n"
    "  --max-connections N    connections held open at once (default 10000)\n"
    "  --timeout SECONDS      time allowed to send a request, or to take one piece of an\n"
    "                         answer (default 10)\n"
    "  --max-verses N         the most verses one answer may hold (default 62206)\n"
    "  --no-access-log        write no line per request to standard error\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n";

template <typename Number>
bool parse_count(std::string_view text, Number& value, Number low, Number high) {
  Number parsed{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

bool parse_listen(std::string_view text, ServeOptions& options) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    host = host.substr(1, host.size() - 2);
  }
  unsigned port = 0;
  if (!parse_count(text.substr(colon + 1), port, 0u, 65535u)) return false;
  options.address = std::string(host);
  options.port = static_cast<unsigned short>(port);
  return true;
}

OptionsOutcome usage_error(std::string message) {
  return {std::nullopt, "lumo_serve: " + message + "\nTry 'lumo_serve --help'.\n", 2};
}

}  // namespace

OptionsOutcome parse_options(const std::vector<std::string_view>& args) {
  ServeOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help") return {std::nullopt, std::string(Usage), 0};
    if (arg == "--version")
      return {std::nullopt,
              "lumo_serve " + std::to_string(LUMO_VERSION_MAJOR) + "." +
                  std::to_string(LUMO_VERSION_MINOR) + "." + std::to_string(LUMO_VERSION_PATCH) +
                  "\n",
              0};
    if (arg == "--no-access-log") {
      options.access_log = false;
      continue;
    }
    const bool takes_value = arg == "--listen" || arg == "--threads" ||
                             arg == "--max-connections" || arg == "--timeout" ||
                             arg == "--max-verses";
    if (!takes_value) return usage_error("unknown option '" + std::string(arg) + "'");
    if (i + 1 == args.size()) return usage_error("option '" + std::string(arg) + "' needs a value");
    const std::string_view value = args[++i];
    bool ok = false;
    if (arg == "--listen") ok = parse_listen(value, options);
    if (arg == "--threads") ok = parse_count(value, options.threads, 1u, 1024u);
    if (arg == "--max-connections")
      ok = parse_count(value, options.max_connections, std::size_t{1}, std::size_t{1000000});
    if (arg == "--timeout") ok = parse_count(value, options.timeout_seconds, 1u, 3600u);
    if (arg == "--max-verses")
      ok = parse_count(value, options.max_verses, std::size_t{1}, std::size_t{100000000});
    if (!ok) return usage_error("bad value '" + std::string(value) + "' for " + std::string(arg));
  }
  return {options, {}, 0};
}

}  // namespace lumo::serve
