// A request's head as the server needs it, read by Boost.Beast's parser
// into fields of its own: nothing is allocated per request once the
// strings have grown, and the head is judged (framing, Host, method) before
// any body is read.
#pragma once

#include <boost/beast/http/basic_parser.hpp>
#include <cstddef>
#include <string>
#include <string_view>

#include "metrics.h"

namespace lumo::serve {

enum class Method : unsigned char { Get, Head, Options, Other };

struct RequestHead {
  Method method = Method::Other;
  std::string method_text;
  std::string target;  // origin-form; an absolute-form target is cut to its path
  unsigned version = 11;
  std::size_t request_line_size = 0;
  unsigned host_fields = 0;
  std::string host;
  bool transfer_encoding = false;
  bool chunked_last = false;  // the last transfer coding is chunked
  bool content_length = false;
  // Every Accept-Encoding field joined into one list, as RFC 9110 (5.3)
  // reads a repeated list field, and whether that list accepts gzip.
  std::string accept_encoding;
  bool accepts_gzip = false;
  std::string if_none_match;
  std::string preflight_method;   // Access-Control-Request-Method
  std::string preflight_headers;  // Access-Control-Request-Headers
  std::string single_chapter_book_matching;
  unsigned fields = 0;

  void clear();
};

// Why a request head is refused: the status, the kind counted and the
// message sent; status 0 when it is not.
struct Refusal {
  unsigned status = 0;
  ErrorKind kind = ErrorKind::None;
  std::string_view message;
};

// The most bytes of a request line (method, target and version).
inline constexpr std::size_t RequestLineLimit = 4096;
// The most header fields a request may have.
inline constexpr std::size_t FieldLimit = 100;

class RequestParser : public boost::beast::http::basic_parser<true> {
 public:
  explicit RequestParser(RequestHead& head) : head_(head) {}

 private:
  using error_code = boost::beast::error_code;
  using string_view = boost::beast::string_view;

  void on_request_impl(boost::beast::http::verb method, string_view method_text, string_view target,
                       int version, error_code& ec) override;
  void on_response_impl(int, string_view, int, error_code&) override {}
  void on_field_impl(boost::beast::http::field name, string_view name_text, string_view value,
                     error_code& ec) override;
  void on_header_impl(error_code&) override {}
  void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
  std::size_t on_body_impl(string_view body, error_code&) override { return body.size(); }
  void on_chunk_header_impl(std::uint64_t, string_view, error_code&) override {}
  std::size_t on_chunk_body_impl(std::uint64_t, string_view body, error_code&) override {
    return body.size();
  }
  void on_finish_impl(error_code&) override {}

  RequestHead& head_;
};

// What the head says against itself and RFC 9112: a Transfer-Encoding on
// HTTP/1.0 or not ending in chunked, or beside a Content-Length; an
// HTTP/1.1 request without exactly one Host, or with one that is no host;
// a request line or a count of fields over the limits. Applies before the
// method is looked at.
Refusal judge_head(const RequestHead& head);

// Whether `list` is a comma-separated list of tokens, such as the header
// names of Access-Control-Request-Headers.
bool valid_token_list(std::string_view list);

// Whether `host` is a host and optional port as a Host field holds it.
bool valid_host(std::string_view host);

}  // namespace lumo::serve
