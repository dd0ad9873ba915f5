// decide_answer_head (serve/answer_head.cc): the 304, the validator, the
// caching, Vary, gzip and the framing of an answer, each as the bytes of
// its head, without a server.
#include "serve/answer_head.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "get_request.h"

namespace lumo::serve {
namespace {

using lumo::testing::get_request;

// Midday of a day, so that the daily policy's age is half a day.
constexpr std::int64_t Now = 20000 * 86400 + 43200;

// The reply is a Reference route with its default status, content type and cache policy. The tests
// below change only the field they examine.
Reply text_reply() {
  Reply reply;
  reply.route = Route::Reference;
  return reply;
}

// The head's bytes, with a whole body's length set to 7.
std::string head_bytes(const RequestHead& request, const Reply& reply, std::size_t first_piece,
                       bool whole, bool keep_alive = true) {
  // Only the status and content type are copied from the reply. decide_answer_head writes
  // everything else into decided.head.
  ResponseHead head;
  head.status = reply.status;
  head.content_type = reply.content_type;
  AnswerHead decided;
  decide_answer_head(request, reply, head, first_piece, whole, keep_alive, Now, decided);
  // The body's length is decided elsewhere, so the test fixes it at 7. This lets every expected
  // string read Content-Length: 7.
  if (decided.head.framing == Framing::Length) decided.head.length = 7;
  std::string out;
  append_head(out, decided.head);
  return out;
}

// This decides a whole answer on a kept connection and keeps only the validator. Tests use it to
// predict the ETag and to build If-None-Match values.
std::string etag_of(const RequestHead& request, const Reply& reply, std::size_t first_piece) {
  ResponseHead head;
  head.content_type = reply.content_type;
  AnswerHead decided;
  decide_answer_head(request, reply, head, first_piece, true, true, Now, decided);
  return decided.etag;
}

constexpr std::string_view Common =
    "Content-Type: application/json; charset=utf-8\r\n"
    "Access-Control-Allow-Origin: *\r\n"
    "X-Content-Type-Options: nosniff\r\n";

// At a first piece of 100 bytes the answer counts as small. Even with gzip accepted, the head has
// no Vary and no Content-Encoding, unlike the 4096-byte cases below.
TEST(AnswerHead, SmallAnswersGoPlainWithTheirLength) {
  RequestHead request = get_request("/v1/verses/0");
  request.accepts_gzip = true;
  const std::string etag = etag_of(request, text_reply(), 100);
  // The expected order is the common fields, ETag, then Cache-Control, then the framing. The
  // max-age of 604800 is 7 × 86400 seconds, a week.
  EXPECT_EQ(head_bytes(request, text_reply(), 100, true),
            "HTTP/1.1 200 OK\r\n" + std::string(Common) + "ETag: " + etag +
                "\r\nCache-Control: public, max-age=604800\r\nContent-Length: 7\r\n\r\n");
}

TEST(AnswerHead, LargeAnswersVaryAndGoGzipToClientsThatTakeIt) {
  RequestHead request = get_request("/john+3");
  Reply reply = text_reply();
  reply.varies_by_matching = true;
  // The client takes no gzip here, yet Vary still names Accept-Encoding, because another client's
  // answer to the same request could be compressed.
  const std::string plain = head_bytes(request, reply, 4096, true);
  EXPECT_NE(plain.find("\r\nVary: Accept-Encoding, X-Single-Chapter-Book-Matching\r\n"),
            std::string::npos)
      << plain;
  EXPECT_EQ(plain.find("Content-Encoding"), std::string::npos) << plain;
  request.accepts_gzip = true;
  const std::string gzip = head_bytes(request, reply, 4096, true);
  EXPECT_NE(gzip.find("\r\nContent-Encoding: gzip\r\n"), std::string::npos) << gzip;
  // The matching field is named even where nothing is compressed.
  reply.content_type = "image/png";
  const std::string image = head_bytes(request, reply, 4096, true);
  EXPECT_NE(image.find("\r\nVary: X-Single-Chapter-Book-Matching\r\n"), std::string::npos) << image;
}

// Each pair differs in one input, and the validators must differ too. The daily pair differs only
// in the day of Now.
TEST(AnswerHead, ValidatorsTellTargetsEncodingsAndDaysApart) {
  const Reply reply = text_reply();
  RequestHead psalm23 = get_request("/psalm+23");
  RequestHead psalm24 = get_request("/psalm+24");
  RequestHead query = get_request("/v1/lookup?q=ps+23");
  RequestHead other_query = get_request("/v1/lookup?q=ps+24");
  EXPECT_NE(etag_of(psalm23, reply, 4096), etag_of(psalm24, reply, 4096));
  EXPECT_NE(etag_of(query, reply, 4096), etag_of(other_query, reply, 4096));
  RequestHead gzip = psalm23;
  gzip.accepts_gzip = true;
  EXPECT_NE(etag_of(psalm23, reply, 4096), etag_of(gzip, reply, 4096));
  RequestHead matching = psalm23;
  matching.single_chapter_book_matching = "indifferent";
  EXPECT_NE(etag_of(psalm23, reply, 4096), etag_of(matching, reply, 4096));
  Reply daily = reply;
  daily.cache = CachePolicy::Daily;
  AnswerHead today, tomorrow;
  decide_answer_head(psalm23, daily, ResponseHead{}, 10, true, true, Now, today);
  decide_answer_head(psalm23, daily, ResponseHead{}, 10, true, true, Now + 86400, tomorrow);
  EXPECT_NE(today.etag, tomorrow.etag);
  // Now is midday, so 86400 − 43200 = 43200 seconds of the day remain, and that is the max-age.
  EXPECT_EQ(today.cache_control, "public, max-age=43200");
}

TEST(AnswerHead, AGoodCopyIsA304WithoutBodyOrEncoding) {
  RequestHead request = get_request("/psalm+23");
  request.accepts_gzip = true;
  const Reply reply = text_reply();
  const std::string etag = etag_of(request, reply, 4096);
  // A match is found for each form: the exact tag, the weak W/ form, a list with the tag second,
  // and "*".
  for (const std::string& list : {etag, "W/" + etag, "\"x\", " + etag, std::string("*")}) {
    request.if_none_match = list;
    // A 304 drops Content-Type and the framing fields even though whole is false. It keeps ETag,
    // Cache-Control and Vary.
    EXPECT_EQ(head_bytes(request, reply, 4096, false),
              "HTTP/1.1 304 Not Modified\r\nAccess-Control-Allow-Origin: *\r\n"
              "X-Content-Type-Options: nosniff\r\nETag: " +
                  etag +
                  "\r\nCache-Control: public, max-age=604800\r\nVary: Accept-Encoding\r\n\r\n")
        << list;
  }
  // Another target's tag, or the plain answer's, is no good copy.
  RequestHead other = get_request("/psalm+24");
  other.accepts_gzip = true;
  // A gzip answer's tag for another target does not match, because validators tell targets apart.
  request.if_none_match = etag_of(other, reply, 4096);
  EXPECT_EQ(head_bytes(request, reply, 4096, true).substr(0, 15), "HTTP/1.1 200 OK");
  RequestHead plain = get_request("/psalm+23");
  request.if_none_match = etag_of(plain, reply, 4096);
  EXPECT_EQ(head_bytes(request, reply, 4096, true).substr(0, 15), "HTTP/1.1 200 OK");
}

// A 404 gets no-store and no ETag. Below, the Random policy also leaves out the ETag.
TEST(AnswerHead, ErrorsAndLiveAnswersAreNotKept) {
  const RequestHead request = get_request("/nowhere+1");
  Reply error = text_reply();
  error.status = 404;
  const std::string bytes = head_bytes(request, error, 40, true);
  EXPECT_NE(bytes.find("\r\nCache-Control: no-store\r\n"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("ETag"), std::string::npos) << bytes;
  Reply random = text_reply();
  random.cache = CachePolicy::Random;
  EXPECT_EQ(head_bytes(request, random, 40, true).find("ETag"), std::string::npos);
}

TEST(AnswerHead, FramingFollowsTheVersionAndTheMethod) {
  struct Case {
    unsigned version;
    Method method;
    bool whole;
    bool keep_alive;
    std::string_view framing;  // the fields that frame the body
  };
  // Under HTTP/1.1 a whole body takes Content-Length and a body sent in pieces goes chunked. An
  // HTTP/1.0 client is told keep-alive or close explicitly.
  const Case cases[] = {
      {11, Method::Get, true, true, "Content-Length: 7\r\n\r\n"},
      {11, Method::Get, false, true, "Transfer-Encoding: chunked\r\n\r\n"},
      {11, Method::Get, false, false, "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"},
      {10, Method::Get, true, true, "Content-Length: 7\r\nConnection: keep-alive\r\n\r\n"},
      // An HTTP/1.0 client reads a long answer to the end of the connection.
      {10, Method::Get, false, true, "Connection: close\r\n\r\n"},
      // HEAD sends no body, so the connection may stay.
      {10, Method::Head, false, true, "Connection: keep-alive\r\n\r\n"},
  };
  for (const Case& c : cases) {
    RequestHead request = get_request("/v1/random");
    request.version = c.version;
    request.method = c.method;
    Reply reply = text_reply();
    // The Live policy gives no-store and no ETag, so the expected heads differ only in framing and
    // Vary.
    reply.cache = CachePolicy::Live;
    const std::string bytes = head_bytes(request, reply, 100, c.whole, c.keep_alive);
    // An answer that is not whole in its first piece gets Vary: Accept-Encoding even at 100 bytes,
    // just as a large answer does.
    const std::string expected =
        std::string(c.version == 10 ? "HTTP/1.0" : "HTTP/1.1") + " 200 OK\r\n" +
        std::string(Common) + "Cache-Control: no-store\r\n" +
        (c.whole ? "" : "Vary: Accept-Encoding\r\n") + std::string(c.framing);
    EXPECT_EQ(bytes, expected) << c.version << ' ' << c.whole;
  }
}

}  // namespace
}  // namespace lumo::serve
