/*
 * Builds Replies for routes: a 200 whose answer head is the given body, or an error whose head is
 * error_json of the message, with the status and error kind set for the metrics. All other fields
 * keep Reply's defaults.
 */
#include "reply.h"

#include "json.h"

namespace lumo::serve {

Reply json_reply(Route route, std::string_view body) {
  Reply reply;
  reply.route = route;
  reply.answer.head = std::string(body);
  return reply;
}

Reply error_reply(unsigned status, ErrorKind error, std::string_view message, Route route) {
  Reply reply;
  reply.status = status;
  reply.error = error;
  reply.route = route;
  reply.answer.head = error_json(message);
  return reply;
}

Reply too_large(Route route, std::size_t verses, std::size_t max_verses) {
  return error_reply(413, ErrorKind::TooLarge,
                     "the answer would hold " + std::to_string(verses) + " verses; at most " +
                         std::to_string(max_verses) + " are given in one answer",
                     route);
}

}  // namespace lumo::serve
