// RequestParser: what a request's head says, read from the bytes a client
// sends.
#include "serve/request_head.h"

#include <gtest/gtest.h>

#include <boost/asio/buffer.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo::serve {
namespace {

RequestHead head_of(std::string_view request) {
  RequestHead head;
  RequestParser parser(head);
  boost::beast::error_code error;
  parser.put(boost::asio::buffer(request.data(), request.size()), error);
  EXPECT_FALSE(error) << error.message();
  EXPECT_TRUE(parser.is_header_done());
  return head;
}

// Accept-Encoding is a list: several fields are one list joined by commas
// (RFC 9110, 5.3), in which a coding named outweighs "*" wherever each stands.
TEST(RequestHead, AcceptEncodingFieldsAreOneList) {
  struct Case {
    std::vector<std::string_view> fields;
    bool gzip;
  };
  const Case cases[] = {
      {{}, false},
      {{"gzip"}, true},
      {{"GZip"}, true},
      {{"deflate, gzip;q=0.5"}, true},
      {{"gzip;q=0"}, false},
      {{"gzip; Q=0.000"}, false},
      {{"identity"}, false},
      {{"*"}, true},
      {{"*;q=0"}, false},
      {{"gzip;q=0, *"}, false},
      {{"*, gzip;q=0"}, false},
      {{"gzip;q=0", "*"}, false},
      {{"*", "gzip;q=0"}, false},
      {{"gzip", "br"}, true},
      {{"br", "gzip"}, true},
      {{"gzip", "identity"}, true},
      {{"*;q=0", "gzip"}, true},
      {{"", "gzip"}, true},
      {{"gzip", ""}, true},
      {{"br", "deflate"}, false},
  };
  for (const Case& c : cases) {
    std::string request = "GET / HTTP/1.1\r\nHost: h\r\n";
    for (const std::string_view field : c.fields)
      request += "Accept-Encoding: " + std::string(field) + "\r\n";
    request += "\r\n";
    SCOPED_TRACE(request);
    EXPECT_EQ(head_of(request).accepts_gzip, c.gzip);
  }
}

// A head read into the same fields again after clear() keeps nothing of the
// one before.
TEST(RequestHead, ClearForgetsTheListBefore) {
  RequestHead head;
  for (const auto& [request, gzip] :
       {std::pair{"GET / HTTP/1.1\r\nHost: h\r\nAccept-Encoding: gzip;q=0\r\n\r\n", false},
        std::pair{"GET / HTTP/1.1\r\nHost: h\r\nAccept-Encoding: *\r\n\r\n", true}}) {
    head.clear();
    RequestParser parser(head);
    boost::beast::error_code error;
    parser.put(boost::asio::buffer(request, std::string_view(request).size()), error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(head.accepts_gzip, gzip) << request;
  }
}

}  // namespace
}  // namespace lumo::serve
