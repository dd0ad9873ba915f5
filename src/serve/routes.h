// What each path answers: one table of routes, lumo's own under /v1 apart
// from those compatible with the public Bible JSON APIs. Routing works on
// the target alone, parsed once, and knows nothing of sockets, so every
// route can be driven directly.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "options.h"
#include "query.h"
#include "reply.h"

namespace lumo::serve {

struct RouteLimits {
  std::size_t max_verses = DefaultMaxVerses;
};

// What the request says besides its target.
struct RequestInfo {
  // Where the server is reached, "http://host:port", for the absolute URLs
  // of answers; empty when unknown (they are then relative).
  std::string_view base_url;
  // The X-Single-Chapter-Book-Matching field, empty without one.
  std::string_view single_chapter_book_matching;
};

// What a handler is given: the parsed target, the part of the path after
// the route's own, the limits and the rest of the request.
struct RouteCall {
  const Target& target;
  std::string_view rest;
  const RouteLimits& limits;
  const RequestInfo& request;
};

enum class PathMatch : unsigned char {
  Exact,   // the path is the route's
  Prefix,  // the path starts with the route's; the rest goes to the handler
  Tree,    // the route's path, or it followed by '/' and more; rest from the '/'
  Any,     // every path not taken by an earlier route; rest after the first '/'
};

// The families differ in the parameters every route of theirs takes.
enum class RouteFamily : unsigned char { Own, Compatible, Service };

// A query parameter, for the manual.
struct ParameterDoc {
  std::string_view name;
  std::string_view value;  // the value's name, "SEARCH"
  std::string_view help;   // may hold slots for names the library owns, such as @SEARCH_MODES@
};

// A form of a route's path, for the manual: "/v1/verses/INDEX".
struct RouteForm {
  std::string_view path;
  std::string_view help;
};

struct RouteEntry {
  std::string_view path;
  PathMatch match;
  Route route;
  RouteFamily family;
  Reply (*answer)(const RouteCall& call);
  std::span<const RouteForm> forms;
  std::span<const ParameterDoc> parameters;
};

// Every route, in the order they are tried.
std::span<const RouteEntry> route_table();

// The parameters every route of a family takes besides its own.
std::span<const ParameterDoc> family_parameters(RouteFamily family);

// A parameter's help as readers see it, on the page at / and in the manual:
// its slots filled with the names the library gives.
std::string parameter_help(const ParameterDoc& parameter);

// Whether the raw target asks for one of the server's own routes (its
// health, its metrics): cheap to answer, and answered before the answers
// that wait for their turn.
bool is_service_target(std::string_view raw_target);

// The reply to a GET (or HEAD) of `target`, the raw request target, from
// the routes of `table`. A handler that throws gives a 500 with a fixed
// message, counted as an internal error.
Reply route_request(std::string_view target, const RouteLimits& limits,
                    const RequestInfo& request = {},
                    std::span<const RouteEntry> table = route_table());

}  // namespace lumo::serve
