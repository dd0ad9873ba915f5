// What each path answers. Routing works on the decoded target alone and
// knows nothing of sockets, so every route can be driven directly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "serve/answer.h"
#include "serve/metrics.h"

namespace lumo::serve {

struct RouteLimits {
  // The most verses one answer may hold: twice the Bible, so a whole-Bible
  // lookup passes and a request that repeats it many times is refused.
  std::size_t max_verses = 2 * VerseCount;
};

struct Reply {
  unsigned status = 200;
  std::string_view content_type = "application/json; charset=utf-8";
  Answer answer;
  Route route = Route::Other;
  ErrorKind error = ErrorKind::None;
};

// The reply to a GET (or HEAD) of `target`, the raw request target.
Reply route_request(std::string_view target, const RouteLimits& limits);

// A reply holding {"error":message}.
Reply error_reply(unsigned status, ErrorKind error, std::string_view message);

}  // namespace lumo::serve
