/*
 * Fills a RequestHead from Boost.Beast's parser callbacks so the head can be judged before any
 * body is read. on_request_impl records the method, version, request line size and an origin-form
 * target. on_field_impl counts every field and keeps only those the server acts on, joining
 * repeated list fields into one list. judge_head then checks the recorded head against the limits
 * and framing rules, using valid_host for the Host value. clear resets every member to its initial
 * value so the same strings can serve the next request.
 */
#include "request_head.h"

#include <algorithm>

namespace lumo::serve {

namespace {

namespace http = boost::beast::http;

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string_view trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // find_last_not_of cannot give npos here because a non-blank was already found; "  gzip " gives
  // "gzip".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a list field such as Accept-Encoding accepts `coding`: named, or
// covered by "*", with a weight above zero.
bool accepts(std::string_view list, std::string_view coding) {
  bool named = false, accepted = false, star = false;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    const std::size_t semicolon = item.find(';');
    const std::string_view name = trim(item.substr(0, semicolon));
    bool zero = false;
    if (semicolon != std::string_view::npos) {
      std::string_view weight = trim(item.substr(semicolon + 1));
      if (weight.size() >= 2 && lower(weight[0]) == 'q' && weight[1] == '=') {
        weight = trim(weight.substr(2));
        // A weight made only of '0' and '.' counts as zero: "q=0", "q=0.000" and an empty "q=" do,
        // while "q=0.5" does not.
        zero = weight.find_first_not_of("0.") == std::string_view::npos;
      }
    }
    if (equal_ignoring_case(name, coding)) {
      named = true;
      // A later naming overrides an earlier one, so "gzip;q=0, gzip" accepts gzip.
      accepted = !zero;
    } else if (name == "*" && !named) {
      star = !zero;
    }
  }
  // An explicit naming wins over "*": "*, gzip;q=0" refuses gzip, while "*;q=0.5" alone accepts
  // it.
  return named ? accepted : star;
}

// The last coding of a Transfer-Encoding list.
std::string_view last_coding(std::string_view list) {
  const std::size_t comma = list.rfind(',');
  std::string_view last = comma == std::string_view::npos ? list : list.substr(comma + 1);
  // Parameters after ';' are dropped, so "gzip, chunked;x=1" gives "chunked".
  return trim(last.substr(0, last.find(';')));
}

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

void RequestHead::clear() {
  method = Method::Other;
  method_text.clear();
  target.clear();
  version = 11;
  request_line_size = 0;
  host_fields = 0;
  host.clear();
  transfer_encoding = false;
  chunked_last = false;
  content_length = false;
  accept_encoding.clear();
  accepts_gzip = false;
  if_none_match.clear();
  preflight_method.clear();
  preflight_headers.clear();
  single_chapter_book_matching.clear();
  fields = 0;
}

void RequestParser::on_request_impl(http::verb method, string_view method_text, string_view target,
                                    int version, error_code&) {
  head_.method = method == http::verb::get       ? Method::Get
                 : method == http::verb::head    ? Method::Head
                 : method == http::verb::options ? Method::Options
                                                 : Method::Other;
  head_.method_text.assign(method_text.data(), method_text.size());
  head_.version = static_cast<unsigned>(version);
  // Adds 10 for the two spaces and the eight bytes of "HTTP/1.1". The target is measured before
  // any absolute-form cut, so the limit applies to what was sent.
  head_.request_line_size = method_text.size() + target.size() + 10;  // " ", " HTTP/1.1"
  std::string_view path(target.data(), target.size());
  // Absolute-form, as a proxy sends it: the path is what follows the
  // authority (RFC 9112, 3.2.2).
  const std::size_t scheme = path.find("://");
  if (scheme != std::string_view::npos && scheme > 0 &&
      path.substr(0, scheme).find('/') == std::string_view::npos) {
    const std::size_t slash = path.find('/', scheme + 3);
    const std::size_t question = path.find('?', scheme + 3);
    const std::size_t start = std::min(slash, question);
    path = start == std::string_view::npos ? std::string_view("/") : path.substr(start);
    head_.target.assign(path.data(), path.size());
    if (!path.empty() && path.front() == '?') head_.target.insert(head_.target.begin(), '/');
    return;
  }
  head_.target.assign(path.data(), path.size());
}

void RequestParser::on_field_impl(http::field name, string_view name_text, string_view value,
                                  error_code&) {
  // Every field counts, kept or not, so judge_head can refuse more than FieldLimit of them.
  ++head_.fields;
  const std::string_view text(value.data(), value.size());
  switch (name) {
    case http::field::host:
      ++head_.host_fields;
      // A repeated Host overwrites the text, but host_fields keeps the count so judge_head can
      // refuse the repeat.
      head_.host.assign(text);
      break;
    case http::field::transfer_encoding:
      head_.transfer_encoding = true;
      // Only the last Transfer-Encoding field sets chunked_last, from that field's last coding.
      head_.chunked_last = equal_ignoring_case(last_coding(text), "chunked");
      break;
    case http::field::content_length:
      head_.content_length = true;
      break;
    case http::field::accept_encoding:
      if (!head_.accept_encoding.empty()) head_.accept_encoding += ", ";
      head_.accept_encoding.append(text);
      // Recomputed over the whole joined list each time, so a later field's "gzip;q=0" overrides
      // an earlier acceptance.
      head_.accepts_gzip = accepts(head_.accept_encoding, "gzip");
      break;
    case http::field::if_none_match:
      if (!head_.if_none_match.empty()) head_.if_none_match += ',';
      head_.if_none_match.append(text);
      break;
    case http::field::access_control_request_method:
      head_.preflight_method.assign(text);
      break;
    case http::field::access_control_request_headers:
      if (!head_.preflight_headers.empty()) head_.preflight_headers += ", ";
      head_.preflight_headers.append(text);
      break;
    default:
      break;
  }
  // This header arrives as an unknown field, so it is matched on its name text in any case; when
  // it is repeated, the last value is kept.
  if (name == http::field::unknown &&
      equal_ignoring_case(std::string_view(name_text.data(), name_text.size()),
                          "X-Single-Chapter-Book-Matching"))
    head_.single_chapter_book_matching.assign(text);
}

bool valid_host(std::string_view host) {
  if (host.empty()) return false;
  std::string_view name = host;
  std::string_view port;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    // A close below 2 refuses an empty "[]".
    if (close == std::string_view::npos || close < 2) return false;
    for (const char c : host.substr(1, close - 1))
      if (!((c >= '0' && c <= '9') || (lower(c) >= 'a' && lower(c) <= 'f') || c == ':' || c == '.'))
        return false;
    name = {};
    // Whatever follows ']' must be empty or start with ':', so "[::1]:8080" passes and "[::1]x"
    // does not.
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':') return false;
  } else {
    // Split at the first ':', so an unbracketed "::1" has an empty name and is refused.
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      name = host.substr(0, colon);
      port = host.substr(colon);
    }
    if (name.empty()) return false;
    for (const char c : name)
      if (!((c >= '0' && c <= '9') || (lower(c) >= 'a' && lower(c) <= 'z') || c == '-' ||
            c == '.' || c == '_'))
        return false;
  }
  if (!port.empty()) {
    port.remove_prefix(1);
    // Up to five digits are allowed and the number is not range-checked, so "h:99999" passes, and
    // so does an empty port as in "h:".
    if (port.size() > 5) return false;
    for (const char c : port)
      if (c < '0' || c > '9') return false;
  }
  return true;
}

Refusal judge_head(const RequestHead& head) {
  // The checks run in this order and the first match is returned, so a request with both an
  // overlong line and bad framing gets 414.
  if (head.request_line_size > RequestLineLimit)
    return {414, ErrorKind::UriTooLong, "the request line is too long"};
  if (head.fields > FieldLimit)
    return {431, ErrorKind::HeaderTooLarge, "the request has too many header fields"};
  if (head.transfer_encoding && head.version == 10)
    return {400, ErrorKind::BadRequest, "HTTP/1.0 has no Transfer-Encoding"};
  if (head.transfer_encoding && !head.chunked_last)
    return {400, ErrorKind::BadRequest, "the last transfer coding of a request must be chunked"};
  if (head.transfer_encoding && head.content_length)
    return {400, ErrorKind::BadRequest,
            "a request may not have both Transfer-Encoding and Content-Length"};
  // HTTP/1.0 may omit Host, but a Host it does send is still checked below.
  if (head.version == 11 && head.host_fields != 1)
    return {400, ErrorKind::BadRequest, "an HTTP/1.1 request needs exactly one Host field"};
  if (head.host_fields == 1 && !valid_host(head.host))
    return {400, ErrorKind::BadRequest, "the Host field is not a host"};
  return {};
}

// Only the characters are checked, not the shape of the list, so an empty list or ", ," passes.
bool valid_token_list(std::string_view list) {
  for (const char c : list)
    if (!is_token_char(c) && c != ',' && c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace lumo::serve
