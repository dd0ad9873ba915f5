#include "serve/own_routes.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "serve/json.h"
#include "serve/route_support.h"

namespace lumo::serve {

namespace {

// Days since 1970-01-01 of a strict YYYY-MM-DD date, or nullopt.
std::optional<std::int64_t> parse_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = parse_number(text.substr(0, 4));
  const auto month = parse_number(text.substr(5, 2));
  const auto day = parse_number(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok() || *year == 0) return std::nullopt;
  return std::chrono::sys_days(date).time_since_epoch().count();
}

// The verse of a day: the day number through a fixed mixing function
// (splitmix64's finaliser), so neighbouring days land far apart and every
// server picks the same verse.
VerseIndex verse_of_day(std::int64_t day) {
  std::uint64_t z = static_cast<std::uint64_t>(day) + 0x9e3779b97f4a7c15u;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  z ^= z >> 31;
  return static_cast<VerseIndex>(z % verse_count());
}

}  // namespace

Reply books_answer(const RouteCall&) {
  JsonWriter json;
  json.begin_object().key("books").begin_array();
  for (const Book& book : books())
    json.begin_object()
        .member("index", book.index)
        .member("name", book.name)
        .member("code", book.code)
        .member("osis", book.osis)
        .member("usfm", book.usfm())
        .member("chapters", book.chapter_count())
        .member("first_verse", book.verses.first)
        .member("last_verse", book.verses.last)
        .end_object();
  json.end_array().end_object();
  return json_reply(Route::Books, json.text());
}

Reply verse_answer(const RouteCall& call) {
  const std::optional<std::size_t> index = parse_number(call.rest);
  if (!index || *index >= verse_count())
    return error_reply(404, ErrorKind::NotFound, "verse index must be a number from 0 to 31102",
                       Route::Verses);
  JsonWriter json;
  json.begin_object().key("verse").verse(verse_at(*index), VerseShape::Own).end_object();
  return json_reply(Route::Verses, json.text());
}

Reply random_answer(const RouteCall&) {
  std::array<BookIndex, BookCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<BookIndex>(i + 1);
  JsonWriter json;
  json.begin_object().key("verse").verse(verse_at(random_verse(all)), VerseShape::Own).end_object();
  Reply reply = json_reply(Route::Random, json.text());
  reply.cache = CachePolicy::Random;
  return reply;
}

Reply votd_answer(const RouteCall& call) {
  const std::string* date = find_parameter(call.target, "date");
  std::string date_text;
  std::int64_t day = 0;
  if (date) {
    const auto parsed = parse_date(*date);
    if (!parsed)
      return error_reply(400, ErrorKind::BadRequest,
                         "date must be a calendar date written YYYY-MM-DD", Route::Votd);
    day = *parsed;
    date_text = *date;
  } else {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    day = today.time_since_epoch().count();
    const std::chrono::year_month_day ymd{today};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    date_text = buffer;
  }
  JsonWriter json;
  json.begin_object()
      .member("date", date_text)
      .key("verse")
      .verse(verse_at(verse_of_day(day)), VerseShape::Own)
      .end_object();
  Reply reply = json_reply(Route::Votd, json.text());
  if (!date) reply.cache = CachePolicy::Daily;
  return reply;
}

Reply search_answer(const RouteCall& call) {
  const std::string* query = find_parameter(call.target, "q");
  if (!query) return error_reply(400, ErrorKind::BadRequest, "missing parameter q", Route::Search);
  SearchResult result = search_verses(*query);
  Reply reply;
  reply.route = Route::Search;
  Answer& answer = reply.answer;
  // The head leaves the list of verses open; the answer's pieces fill it.
  JsonWriter json;
  json.begin_object().member("query", *query).key("terms").begin_array();
  for (const std::string& term : result.terms) json.string(term);
  json.end_array().member("count", result.hits.size()).key("verses").begin_array();
  answer.head = json.text();
  answer.groups.push_back({{}, passages_of(result.hits), {}});
  answer.tail = "]}";
  return reply;
}

Reply lookup_answer(const RouteCall& call) {
  const std::string* query = find_parameter(call.target, "q");
  if (!query) return error_reply(400, ErrorKind::BadRequest, "missing parameter q", Route::Lookup);
  Reply reply;
  reply.route = Route::Lookup;
  Answer& answer = reply.answer;
  for (LookupGroup& group : lookup(*query)) {
    JsonWriter open;
    open.begin_object().member("reference", group.reference).key("verses").begin_array();
    JsonWriter problems;
    problems.begin_array();
    for (const LookupProblem& problem : group.problems)
      problems.begin_object()
          .member("kind", problem_kind_name(problem.kind))
          .member("message", problem.message)
          .end_object();
    problems.end_array();
    answer.groups.push_back({std::string(open.text()), std::move(group.passages),
                             "],\"problems\":" + std::string(problems.text()) + "}"});
  }
  const std::size_t verses = answer_verse_count(answer);
  if (verses > call.limits.max_verses)
    return too_large(Route::Lookup, verses, call.limits.max_verses);
  JsonWriter json;
  json.begin_object().member("query", *query).key("references").begin_array();
  answer.head = json.text();
  answer.tail = "]}";
  return reply;
}

Reply references_answer(const RouteCall& call) {
  const std::string* text = find_parameter(call.target, "text");
  if (!text)
    return error_reply(400, ErrorKind::BadRequest, "missing parameter text", Route::References);
  JsonWriter json;
  json.begin_object().member("text", *text).key("references").begin_array();
  for (const FoundReference& found : find_references(*text)) {
    json.begin_object()
        .member("start", found.start)
        .member("end", found.end)
        .member("book", found.book)
        .member("osis", found.osis)
        .member("display", found.display)
        .member("status", name_of(found.status));
    if (found.status != ReferenceStatus::Found) json.member("problem", found.problem);
    json.key("ranges").begin_array();
    for (const VerseRange& range : found.ranges)
      json.begin_object().member("first", range.first).member("last", range.last).end_object();
    json.end_array().end_object();
  }
  json.end_array().end_object();
  return json_reply(Route::References, json.text());
}

}  // namespace lumo::serve
