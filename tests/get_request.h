// A GET request as the server's HTTP steps see it once its head is read,
// for the tests that try those steps without a server.
#pragma once

#include <string_view>

#include "serve/request_head.h"

namespace lumo::testing {

inline serve::RequestHead get_request(std::string_view target) {
  serve::RequestHead request;
  request.method = serve::Method::Get;
  request.target = target;
  request.host = "lumo.test";
  return request;
}

}  // namespace lumo::testing
