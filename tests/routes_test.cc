// route_request: what each target answers, by status, content type and the
// whole body, read from the routes' table without a socket.
#include "serve/routes.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo::serve {
namespace {

// The content type that every JSON answer in these tables carries, compared exactly, including the
// charset parameter.
constexpr std::string_view Json = "application/json; charset=utf-8";
// The content type of a reference answer that is wrapped in a callback; without a callback the
// same route gives Json.
constexpr std::string_view Script = "application/javascript; charset=utf-8";
// The content type /metrics gives, with the version parameter of the Prometheus text format.
constexpr std::string_view Prometheus = "text/plain; version=0.0.4; charset=utf-8";

// The whole body of a reply, read a piece at a time as the server reads it.
// An answer that has not ended after MaxPieces pieces, far past the longest
// the routes give, fails the test rather than hanging it.
constexpr std::size_t PieceBudget = 1 << 16;
constexpr std::size_t MaxPieces = 1024;

// Calls next_piece until the answer says it has finished. Each call gets a fresh string, so a
// piece holds only what that call gave. If the loop ends at MaxPieces, the bytes read so far are
// still returned, so the body comparison fails as well and shows them.
std::string body_of(Reply& reply) {
  std::string body;
  // pieces counts the calls made. The check comes before each call, so next_piece runs at most
  // MaxPieces times.
  for (std::size_t pieces = 0; !reply.answer.finished; ++pieces) {
    if (pieces == MaxPieces) {
      ADD_FAILURE() << "the answer has not ended after " << MaxPieces << " pieces, " << body.size()
                    << " bytes";
      break;
    }
    std::string piece;
    next_piece(reply.answer, piece, PieceBudget);
    body += piece;
  }
  return body;
}

// One row of the table: the target as the client sends it, and the status, content type, whole
// body and Route label its Reply must carry.
struct RouteCase {
  std::string_view target;
  unsigned status;
  std::string_view content_type;
  std::string_view body;
  Route route;
};

// The verse object that several answers embed whole. The search and word answers drop its closing
// brace with substr and add a "matches" member inside it.
const std::string_view JesusWept =
    R"({"index":26558,"book":43,"book_id":"John","osis":"John","usfm":"JHN","book_name":"John",)"
    R"("chapter":11,"verse":35,)"
    R"("text":"Jesus wept."})";

// Each row is checked on all four of its fields, so a change to one route's wording or numbers
// fails here.
TEST(Routes, EachTargetGetsItsAnswer) {
  const std::string verse_answer = "{\"verse\":" + std::string(JesusWept) + "}";
  // %7B and %7D decode to braces and '+' to a space, so q is "{jesus wept}" and its one term is
  // "jesus wept". The match [0,10] spans "Jesus wept" in "Jesus wept." and ignores case.
  const std::string search_answer =
      R"({"query":"{jesus wept}","mode":"substring","order":"canonical","terms":["jesus wept"],)"
      R"("count":1,"total_matches":1,"offset":0,"limit":null,"verses":[)" +
      std::string(JesusWept).substr(0, JesusWept.size() - 1) + R"(,"matches":[[0,10]]}]})";
  // "wept" as a word in John: 11:35 and 20:11, a page of the first.
  const std::string word_answer =
      R"({"query":"Wept","mode":"word","scope":"John","order":"canonical","terms":["wept"],)"
      R"("count":2,"total_matches":2,"offset":0,"limit":1,"verses":[)" +
      std::string(JesusWept).substr(0, JesusWept.size() - 1) + R"(,"matches":[[6,10]]}]})";
  // Lookup repeats the query and gives each reference its verses and an empty list of problems.
  const std::string lookup_answer =
      R"({"query":"jn 11:35","references":[{"reference":"jn 11:35","verses":[)" +
      std::string(JesusWept) + R"(],"problems":[]}]})";
  // The reference route answers in another shape: book_id is the USFM code, and it adds the joined
  // text and the translation's members.
  const std::string_view reference_answer =
      R"({"reference":"John 11:35","verses":[{"book_id":"JHN","book_name":"John","chapter":11,)"
      R"("verse":35,"text":"Jesus wept."}],"text":"Jesus wept.\n","translation_id":"kjv",)"
      R"("translation_name":"King James Version","translation_note":"Public Domain"})";
  const std::string callback_answer = "/**/show.it(" + std::string(reference_answer) + ");";
  // /v1/verses/31103 is one past the last index the message allows. An empty index or 1e3 gets the
  // same refusal. /v1/verses without its slash reaches no Verses entry and is Route::Other. /v1x
  // falls through to the reference route. The 413 row asks for two whole Bibles and one verse:
  // 31103 * 2 + 1 = 62207, one over the default cap of 62206.
  const RouteCase cases[] = {
      {"/healthz", 200, Json, R"({"status":"ok"})", Route::Healthz},
      {"/v1/verses/26558", 200, Json, verse_answer, Route::Verses},
      {"/v1/verses/31103", 404, Json, R"({"error":"verse index must be a number from 0 to 31102"})",
       Route::Verses},
      {"/v1/verses/", 404, Json, R"({"error":"verse index must be a number from 0 to 31102"})",
       Route::Verses},
      {"/v1/verses/1e3", 404, Json, R"({"error":"verse index must be a number from 0 to 31102"})",
       Route::Verses},
      {"/v1/verses", 404, Json, R"({"error":"not found"})", Route::Other},
      {"/v1", 404, Json, R"({"error":"not found"})", Route::Other},
      {"/v1/nowhere", 404, Json, R"({"error":"not found"})", Route::Other},
      {"/v1/search?q=%7Bjesus+wept%7D", 200, Json, search_answer, Route::Search},
      {"/v1/search", 400, Json, R"({"error":"missing parameter q"})", Route::Search},
      {"/v1/search?q=Wept&mode=word&scope=John&offset=0&limit=1", 200, Json, word_answer,
       Route::Search},
      {"/v1/search?q=wept&mode=words", 400, Json,
       R"({"error":"mode must be substring, word or forms"})", Route::Search},
      {"/v1/search?q=wept&order=best", 400, Json,
       R"({"error":"order must be canonical or relevance"})", Route::Search},
      {"/v1/search?q=wept&offset=-1", 400, Json,
       R"({"error":"offset must be a number of verses, 0 or more"})", Route::Search},
      {"/v1/search?q=wept&limit=ten", 400, Json,
       R"({"error":"limit must be a number of verses, 0 or more"})", Route::Search},
      {"/v1/search?q=wept&scope=Gospels", 400, Json,
       R"({"error":"scope 'Gospels' is not OT, NT, a book, a range of books or a reference"})",
       Route::Search},
      {"/v1/search?q=wept&scope=Ps+151", 400, Json,
       R"({"error":"scope 'Ps 151': Psalms has 150 chapters"})", Route::Search},
      {"/v1/lookup?q=jn+11:35", 200, Json, lookup_answer, Route::Lookup},
      {"/v1/lookup?q=gen-rev;gen-rev;ge+1:1", 413, Json,
       R"({"error":"the answer would hold 62207 verses; at most 62206 are given in one answer"})",
       Route::Lookup},
      {"/v1/passage?ref=Jonh", 200, Json,
       R"({"ref":"Jonh","passages":[{"text":"Jonh","status":"no_such_book",)"
       R"("reason":"no book is called \"Jonh\"","suggestions":["John","Jonah","Joshua"],)"
       R"("verses":[]}]})",
       Route::Passage},
      {"/v1/passage?ref=Xyzzy", 200, Json,
       R"({"ref":"Xyzzy","passages":[{"text":"Xyzzy","status":"no_such_book",)"
       R"("reason":"no book is called \"Xyzzy\"","suggestions":[],"verses":[]}]})",
       Route::Passage},
      {"/v1/votd?date=2026-02-30", 400, Json,
       R"({"error":"date must be a calendar date written YYYY-MM-DD"})", Route::Votd},
      {"/v1/references?text=Jn+11:35", 200, Json,
       R"({"text":"Jn 11:35","references":[{"start":0,"end":8,"book":43,"osis":"John.11.35",)"
       R"("display":"John 11:35","status":"found","ranges":[{"first":26558,"last":26558}]}]})",
       Route::References},
      {"/v1/references", 400, Json, R"({"error":"missing parameter text"})", Route::References},
      {"/data/kjv/obadiah", 200, Json,
       R"({"translation":{"identifier":"kjv","name":"King James Version","language":"English",)"
       R"("language_code":"eng","license":"Public Domain"},"chapters":[{"book_id":"OBA",)"
       R"("book":"Obadiah","chapter":1,"url":"/data/kjv/OBA/1"}]})",
       Route::Data},
      {"/data/kjv/random/XYZ", 404, Json, R"({"error":"book not found"})", Route::Data},
      {"/data/kjv/JHN/22", 404, Json, R"({"error":"chapter not found"})", Route::Data},
      {"/data/kjv/JHN/3/4", 404, Json, R"({"error":"not found"})", Route::Data},
      {"/data/kjv/JHN/3?translation=web", 404, Json, R"({"error":"translation not found"})",
       Route::Data},
      {"/john%2011:35", 200, Json, reference_answer, Route::Reference},
      {"/john%2011:35?callback=show.it", 200, Script, callback_answer, Route::Reference},
      {"/john%2011:35?callback=alert(1)", 400, Json,
       R"({"error":"callback must be a JavaScript identifier or dotted name"})", Route::Reference},
      {"/john%2011:35?translation=web", 404, Json, R"({"error":"translation not found"})",
       Route::Reference},
      {"/ps%20151", 404, Json, R"({"error":"Psalms has 150 chapters"})", Route::Reference},
      {"/hello%20john%203:16", 404, Json, R"({"error":"not found"})", Route::Reference},
      {"/v1x", 404, Json, R"({"error":"not found"})", Route::Reference},
      // Targets that are no path: our own message, never the library's.
      {"?", 400, Json, R"({"error":"the request target must start with '/'"})", Route::Other},
      {"?x=1", 400, Json, R"({"error":"the request target must start with '/'"})", Route::Other},
      {"john%203:16", 400, Json, R"({"error":"the request target must start with '/'"})",
       Route::Other},
      {"", 400, Json, R"({"error":"the request target must start with '/'"})", Route::Other},
      {"/v1/search?q=%ff", 400, Json,
       R"({"error":"the request target has a bad percent escape, a NUL or text that is not UTF-8"})",
       Route::Other},
  };
  // Every row goes through route_request alone, with the default RouteLimits and no socket or
  // request head.
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.target);
    Reply reply = route_request(c.target, RouteLimits{});
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.content_type, c.content_type);
    EXPECT_EQ(reply.route, c.route);
    // The body is read last, through body_of, in the pieces next_piece gives.
    EXPECT_EQ(body_of(reply), c.body);
  }
}

// The root page is checked against route_table itself, so a route or parameter added to the table
// must also show up on the page.
TEST(Routes, TheRootIsAPageOfEveryRoute) {
  Reply reply = route_request("/", RouteLimits{});
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.content_type, "text/html; charset=utf-8");
  const std::string page = body_of(reply);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;
  // Each path form must appear whole inside <code>. A parameter only needs its name and '=' there,
  // because what follows the '=' may differ.
  for (const RouteEntry& entry : route_table()) {
    for (const RouteForm& form : entry.forms)
      EXPECT_NE(page.find("<code>" + std::string(form.path) + "</code>"), std::string::npos)
          << form.path;
    for (const ParameterDoc& parameter : entry.parameters)
      EXPECT_NE(page.find("<code>" + std::string(parameter.name) + "="), std::string::npos)
          << parameter.name;
  }
  // The search's modes and orders by the names the library gives them.
  EXPECT_NE(page.find("<code>mode=MODE</code>: how words are compared: substring, word or "
                      "forms; the first,"),
            std::string::npos);
  // These two strings check the wording of the mode and order lines after their names.
  EXPECT_NE(page.find("<code>order=ORDER</code>: canonical or relevance: the verses"),
            std::string::npos);
  // The page must hold no '@'. The streamed message runs only when the check fails, so the substr
  // that shows 40 bytes from the first '@' runs only when there is one.
  EXPECT_EQ(page.find('@'), std::string::npos) << page.substr(page.find('@'), 40);
}

// What a part of a /v1/passage answer found, on one line: its text,
// reference, OSIS form, status, verses (their count and first and last
// index) and the references of the chapters before and after; "-" for a
// member it lacks.
std::string summary_of(const rapidjson::Value& part) {
  // Gives "-" when the value is not an object or when the member is absent or not a string. It is
  // used both on the part and on each neighbour.
  const auto text = [](const rapidjson::Value& object, const char* name) -> std::string {
    if (!object.IsObject()) return "-";
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString()
                                                                    : "-";
  };
  // Gives "?" for a verse without an unsigned "index", so a malformed verse shows in the summary
  // line instead of failing the parse.
  const auto index = [](const rapidjson::Value& verse) -> std::string {
    return verse.IsObject() && verse.HasMember("index") && verse["index"].IsUint()
               ? std::to_string(verse["index"].GetUint())
               : "?";
  };
  // The fields come in a fixed order, each followed by " | ". An expected line is compared as one
  // whole string.
  std::string line = text(part, "text") + " | " + text(part, "reference") + " | " +
                     text(part, "osis") + " | " + text(part, "status") + " | ";
  const auto verses = part.FindMember("verses");
  // A missing or non-array "verses" is told apart from an empty one, which prints "0 verses".
  if (verses == part.MemberEnd() || !verses->value.IsArray()) {
    line += "no verses";
  } else {
    const auto list = verses->value.GetArray();
    line += std::to_string(list.Size()) + " verses";
    // Only the first and last index are shown, so a whole book reads as its count and bounds. For
    // example, John 26045-26923 holds 26923 - 26045 + 1 = 879 verses.
    if (!list.Empty()) line += " " + index(list[0]) + "-" + index(list[list.Size() - 1]);
  }
  // A neighbour that is present but has no string "reference" prints "-", the same as an absent
  // one.
  for (const char* neighbour : {"previous", "next"}) {
    const auto member = part.FindMember(neighbour);
    line += std::string(" | ") + neighbour + " " +
            (member != part.MemberEnd() ? text(member->value, "reference") : "-");
  }
  return line;
}

// A part of ?ref= that names a book alone, by any name the library's book
// lookup knows, is the whole book, found; one of a single chapter is a whole
// chapter too, with its neighbours. The verse indices are those of the lines
// (from 0) of the verse file that open and close the book.
TEST(Routes, APassageOfABookAloneIsTheWholeBook) {
  // Each ref maps to the summary lines of its parts in order. Jude has one chapter, so it is found
  // as a chapter: its OSIS form names verses, and it has previous and next neighbours.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"John",
       {"John | John 1\u201321 | John.1-John.21 | found | 879 verses 26045-26923 | "
        "previous - | next -"}},
      {"jhn",
       {"jhn | John 1\u201321 | John.1-John.21 | found | 879 verses 26045-26923 | "
        "previous - | next -"}},
      {"1 John",
       {"1 John | 1 John 1\u20135 | 1John.1-1John.5 | found | 105 verses 30541-30645 | "
        "previous - | next -"}},
      {"First John",
       {"First John | 1 John 1\u20135 | 1John.1-1John.5 | found | 105 verses 30541-30645 | "
        "previous - | next -"}},
      {"Song of Solomon",
       {"Song of Solomon | Song of Solomon 1\u20138 | Song.1-Song.8 | found | "
        "117 verses 17538-17654 | previous - | next -"}},
      {"Ps",
       {"Ps | Psalms 1\u2013150 | Ps.1-Ps.150 | found | 2461 verses 13940-16400 | "
        "previous - | next -"}},
      {"Jude",
       {"Jude | Jude 1\u201325 | Jude.1.1-Jude.1.25 | found | 25 verses 30674-30698 | "
        "previous 3 John 1\u201315 | next Revelation 1"}},
      // Among other parts, in the order written; a name that is no book's
      // is still none.
      {"Jn 3:16; John, Jonh",
       {"Jn 3:16 | John 3:16 | John.3.16 | found | 1 verses 26136-26136 | previous - | next -",
        "John | John 1\u201321 | John.1-John.21 | found | 879 verses 26045-26923 | "
        "previous - | next -",
        "Jonh | - | - | no_such_book | 0 verses | previous - | next -"}},
  };
  // The ref is put into the query with spaces written as '+'. Every case expects 200, including
  // the one with a part that names no book.
  for (const auto& [ref, expected] : cases) {
    SCOPED_TRACE(ref);
    std::string target = "/v1/passage?ref=" + std::string(ref);
    std::replace(target.begin(), target.end(), ' ', '+');
    Reply reply = route_request(target, RouteLimits{});
    EXPECT_EQ(reply.status, 200u);
    rapidjson::Document answer;
    // Validating the encoding also keeps the reader off its SSE2 scan, which
    // reads whole 16-byte blocks past the end of the text.
    answer.Parse<rapidjson::kParseValidateEncodingFlag>(body_of(reply).c_str());
    // A parse error stops this case before the "passages" member is read.
    ASSERT_FALSE(answer.HasParseError());
    ASSERT_TRUE(answer.IsObject() && answer.HasMember("passages") && answer["passages"].IsArray());
    std::vector<std::string> parts;
    for (const rapidjson::Value& part : answer["passages"].GetArray())
      parts.push_back(summary_of(part));
    EXPECT_EQ(parts, expected);
  }
}

// Only one line of the metrics text is checked: the TYPE line of the request counter.
TEST(Routes, MetricsAreText) {
  Reply reply = route_request("/metrics", RouteLimits{});
  EXPECT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.content_type, Prometheus);
  EXPECT_NE(body_of(reply).find("# TYPE lumo_serve_requests_total counter\n"), std::string::npos);
}

// With a cap of 176, Psalm 119 alone gives 200 and one more verse gives 413, on both the lookup
// route and the reference route. So Psalm 119 holds exactly 176 verses and the cap admits a count
// equal to it.
TEST(Routes, TheVerseCapIsTheLimitGiven) {
  const RouteLimits limits{176};
  for (const auto& [target, status] :
       {std::pair{"/v1/lookup?q=ps+119", 200u}, std::pair{"/v1/lookup?q=ps+119;ps+1:1", 413u},
        std::pair{"/ps%20119", 200u}, std::pair{"/ps%20119;ps%201:1", 413u}}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(route_request(target, limits).status, status);
  }
}

// The handler throws a std::logic_error whose message must not reach the body.
Reply throws_logic_error(const RouteCall&) {
  throw std::logic_error("basic_string_view::substr: secret detail");
}

// The handler throws something that is not a std::exception, so the catch that turns it into a 500
// must take any exception type.
Reply throws_something_else(const RouteCall&) {
  throw 42;
}

TEST(Routes, AFailingRouteIsAFixedCountedError) {
  // A two-entry table passed to route_request instead of the real one. Each entry names only a
  // path, match kind, Route, family and handler.
  const RouteEntry table[] = {
      {"/a", PathMatch::Exact, Route::Search, RouteFamily::Own, throws_logic_error, {}, {}},
      {"/b",
       PathMatch::Exact,
       Route::Lookup,
       RouteFamily::Compatible,
       throws_something_else,
       {},
       {}},
  };
  for (const auto& [target, route] :
       {std::pair{"/a", Route::Search}, std::pair{"/b", Route::Lookup}}) {
    SCOPED_TRACE(target);
    Reply reply = route_request(target, RouteLimits{}, {}, table);
    EXPECT_EQ(reply.status, 500u);
    EXPECT_EQ(reply.error, ErrorKind::Internal);
    // The Route of the entry still labels the reply when its handler has thrown.
    EXPECT_EQ(reply.route, route);
    EXPECT_EQ(body_of(reply), R"({"error":"internal error"})");
  }
  // A path no entry takes.
  Reply reply = route_request("/c", RouteLimits{}, {}, table);
  // This table has no Any entry, so an unmatched path gets 404 and no handler runs.
  EXPECT_EQ(reply.status, 404u);
}

TEST(Routes, PathsMatchAsTheirEntrySays) {
  // It is static so the lambda can write it without a capture.
  static std::string seen;
  const auto record = [](const RouteCall& call) {
    seen = std::string(call.rest);
    return json_reply(Route::Other, "{}");
  };
  // Entry order matters: "/" with PathMatch::Any comes last and takes every target the others
  // refuse.
  const RouteEntry table[] = {
      {"/x", PathMatch::Exact, Route::Search, RouteFamily::Own, record, {}, {}},
      {"/p/", PathMatch::Prefix, Route::Lookup, RouteFamily::Own, record, {}, {}},
      {"/t", PathMatch::Tree, Route::Books, RouteFamily::Own, record, {}, {}},
      {"/", PathMatch::Any, Route::Reference, RouteFamily::Own, record, {}, {}},
  };
  struct Case {
    std::string_view target;
    std::string_view rest;
  };
  // Exact needs the whole path: /x/ falls to the Any entry with rest "x/". Prefix "/p/" gives what
  // follows it, "12", with the query left out. Tree "/t" matches /t and /t/..., keeping the slash
  // in "/a/b", but not /tx. Under Any the rest is the path after "/", percent-decoded: "a b".
  const Case cases[] = {
      {"/x", ""},         {"/x/", "x/"}, {"/p/", ""}, {"/p/12?a=b", "12"}, {"/t", ""},
      {"/t/a/b", "/a/b"}, {"/tx", "tx"}, {"/p", "p"}, {"/a%20b", "a b"},   {"/x?q=1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Resetting before each call means that a handler that never ran shows as "unset" instead of
    // the previous case's rest.
    seen = "unset";
    EXPECT_EQ(route_request(c.target, RouteLimits{}, {}, table).status, 200u);
    EXPECT_EQ(seen, c.rest);
  }
}

}  // namespace
}  // namespace lumo::serve
