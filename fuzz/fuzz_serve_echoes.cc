// The server's answers to requests that carry arbitrary bytes where a route
// echoes what it was given (a search's query and scope, a lookup's query,
// a passage's references, the text of /v1/references, a reference path, the
// host in the URLs of /data): every JSON body, read a piece at a time with
// any budget, is one strict JSON text of valid UTF-8 with no control byte
// in it, and no input makes a route fail.
//
// Input: a byte choosing the request's form and whether the value is sent
// as written or every byte percent-encoded, a byte choosing the pieces'
// budget, then the value.
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "serve/request_head.h"
#include "serve/routes.h"

namespace {

using namespace lumo::serve;

enum class Place : unsigned char { Target, Host };

// Where the value goes: the target's text before and after it, or the Host
// field of a request for `before`.
struct Form {
  std::string_view before;
  std::string_view after;
  Place place = Place::Target;
};

constexpr Form Forms[] = {
    {"/v1/search?limit=2&q=", ""},
    {"/v1/search?q=wept&limit=2&scope=", ""},
    {"/v1/search?limit=2&mode=word&order=relevance&q=", "&marks=1"},
    {"/v1/lookup?q=", ""},
    {"/v1/lookup?strong=1&q=", ""},
    {"/v1/passage?ref=", ""},
    {"/v1/passage?marks=1&ref=", ""},
    {"/v1/references?text=", ""},
    {"/v1/references?verses=1&text=", ""},
    {"/", ""},
    {"/", "?verse_numbers=true&marks=1"},
    {"/data/kjv/", ""},
    {"/v1/lexicon/", ""},
    {"/v1/votd?date=", ""},
    {"/data/kjv", "", Place::Host},
    {"/data/kjv/JUD/1", "", Place::Host},
};

// Few verses, so that an input's work stays small whatever it asks for.
constexpr RouteLimits Limits{300};
// Far past the pieces of the longest answer at the smallest budget.
constexpr std::size_t MaxPieces = 1 << 20;

std::string percent_encoded(std::string_view value) {
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += Hex[byte >> 4];
    out += Hex[byte & 15];
  }
  return out;
}

std::string body_of(Reply& reply, std::size_t budget) {
  std::string body;
  std::string piece;
  for (std::size_t pieces = 0; !reply.answer.finished; ++pieces) {
    FUZZ_CHECK(pieces < MaxPieces);
    piece.clear();
    next_piece(reply.answer, piece, budget);
    body += piece;
  }
  return body;
}

// A strict reading: no comments, trailing commas, NaN or text after the
// value, and strings of valid UTF-8. With encodings checked the reader goes
// a byte at a time, never through the SSE2 scan that shares the writer's
// blind spot; the stream is read to its size, so a NUL is a byte, not the end.
bool is_json(const std::string& body) {
  rapidjson::MemoryStream stream(body.data(), body.size());
  rapidjson::BaseReaderHandler<> handler;
  rapidjson::Reader reader;
  return !reader.Parse<rapidjson::kParseValidateEncodingFlag>(stream, handler).IsError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Form& form = Forms[data[0] % std::size(Forms)];
  const bool as_written = data[0] >= 0x80;
  const std::size_t budget = 1 + std::size_t{data[1]} * 64;
  const std::string_view value(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string target(form.before);
  std::string base_url;
  if (form.place == Place::Host) {
    // The server builds its URLs from a Host field it has judged a host.
    if (!valid_host(value)) return 0;
    base_url = "http://" + std::string(value);
  } else {
    target += as_written ? std::string(value) : percent_encoded(value);
  }
  target += form.after;
  Reply reply = route_request(target, Limits, RequestInfo{base_url, {}});
  FUZZ_CHECK(reply.status != 500);
  const std::string body = body_of(reply, budget);
  if (!reply.content_type.starts_with("application/json")) return 0;
  FUZZ_CHECK(std::none_of(body.begin(), body.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
  FUZZ_CHECK(is_json(body));
  return 0;
}
