// How an answer goes out, decided before its first byte from the request,
// the reply and the answer's first piece: a 304 when the client's copy is
// good, the validator, how long it may be kept, on what it varies, gzip and
// the framing. Kept apart from the sockets, so that each rule can be tried
// without a server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "reply.h"
#include "request_head.h"
#include "response.h"

namespace lumo::serve {

// Smaller answers are sent as they are: gzip would save little and cost
// more than it saves.
inline constexpr std::size_t GzipThreshold = 1024;

struct AnswerHead {
  AnswerHead() = default;
  // `head` views the strings below.
  AnswerHead(const AnswerHead&) = delete;
  AnswerHead& operator=(const AnswerHead&) = delete;

  ResponseHead head;
  std::string etag;
  std::string cache_control;
  bool not_modified = false;  // a 304: the head is all there is
};

// Fills `out` from `head` (status, content type and the fields of the
// reply's own) for an answer to `request` whose body starts with
// `first_piece` bytes, the whole body when `whole`, at `unix_seconds`. The
// length of a whole body is left to the caller, who knows it once it is
// compressed.
void decide_answer_head(const RequestHead& request, const Reply& reply, ResponseHead head,
                        std::size_t first_piece, bool whole, bool keep_alive,
                        std::int64_t unix_seconds, AnswerHead& out);

}  // namespace lumo::serve
