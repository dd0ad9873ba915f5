// What a route gives back: a status, a content type and an answer, with
// the route and the kind of error for the metrics.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "answer.h"
#include "metrics.h"

namespace lumo::serve {

// How long an answer may be kept, and whether it has an ETag.
enum class CachePolicy : unsigned char {
  Text,    // the same bytes for the same request within a version: an ETag, a week
  Daily,   // the same until midnight UTC: an ETag of the day, until then
  Random,  // different every time: no ETag, not kept
  Live,    // the server's state: no-store
};

struct Reply {
  unsigned status = 200;
  std::string_view content_type = "application/json; charset=utf-8";
  Answer answer;
  Route route = Route::Other;
  ErrorKind error = ErrorKind::None;
  CachePolicy cache = CachePolicy::Text;
  // The answer depends on X-Single-Chapter-Book-Matching, as the routes
  // compatible with the public Bible APIs' do.
  bool varies_by_matching = false;
};

// A 200 reply whose whole body is `body`.
Reply json_reply(Route route, std::string_view body);

// A reply holding {"error":message}.
Reply error_reply(unsigned status, ErrorKind error, std::string_view message,
                  Route route = Route::Other);

// The 413 of an answer that would hold `verses` verses, more than `max_verses`.
Reply too_large(Route route, std::size_t verses, std::size_t max_verses);

}  // namespace lumo::serve
