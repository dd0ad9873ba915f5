#include "serve/routes.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "serve/json.h"
#include "serve/query.h"
#include "serve/usfm.h"

namespace lumo::serve {

namespace {

// The translation, as the /data routes describe it.
constexpr std::pair<std::string_view, std::string_view> Translation[] = {
    {"identifier", "kjv"},    {"name", "King James Version"}, {"language", "English"},
    {"language_code", "eng"}, {"license", "Public Domain"},
};

// Opens an answer of the /data routes: {"translation":{...},
JsonWriter& begin_data_answer(JsonWriter& json) {
  json.begin_object().key("translation").begin_object();
  for (const auto& [name, value] : Translation) json.member(name, value);
  return json.end_object();
}

Reply json_reply(Route route, std::string_view body) {
  Reply reply;
  reply.route = route;
  reply.answer.head = std::string(body);
  return reply;
}

Reply route_error(Route route, unsigned status, ErrorKind error, std::string_view message) {
  Reply reply = error_reply(status, error, message);
  reply.route = route;
  return reply;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A decimal number of at most 9 digits, without sign or leading '+'.
std::optional<std::size_t> parse_number(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

// A book named by its USFM or OSIS code, lumo's code, its name or any alias a
// lookup takes, without regard to ASCII case; 0 when none matches.
BookIndex find_book(std::string_view name) {
  const std::string wanted = lower_ascii(name);
  for (const Book& book : books()) {
    if (wanted == lower_ascii(usfm_code(book.index)) || wanted == lower_ascii(book.osis) ||
        wanted == lower_ascii(book.code) || wanted == lower_ascii(book.name) ||
        wanted == lower_ascii(book.abbreviation))
      return book.index;
    for (const std::string_view alias : book.aliases)
      if (wanted == alias) return book.index;
  }
  return 0;
}

std::mt19937_64& random_engine() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

// A verse drawn uniformly from the verses of the chosen books.
VerseIndex random_verse(std::span<const BookIndex> chosen) {
  std::size_t total = 0;
  for (const BookIndex b : chosen) total += book_at(b).verses.last - book_at(b).verses.first + 1u;
  std::uniform_int_distribution<std::size_t> pick(0, total - 1);
  std::size_t n = pick(random_engine());
  for (const BookIndex b : chosen) {
    const VerseRange range = book_at(b).verses;
    const std::size_t size = range.last - range.first + 1u;
    if (n < size) return static_cast<VerseIndex>(range.first + n);
    n -= size;
  }
  return 0;
}

// ---- lumo's own routes -----------------------------------------------------

Reply books_route() {
  JsonWriter json;
  json.begin_object().key("books").begin_array();
  for (const Book& book : books())
    json.begin_object()
        .member("index", book.index)
        .member("name", book.name)
        .member("code", book.code)
        .member("osis", book.osis)
        .member("usfm", usfm_code(book.index))
        .member("chapters", book.chapter_count())
        .member("first_verse", book.verses.first)
        .member("last_verse", book.verses.last)
        .end_object();
  json.end_array().end_object();
  return json_reply(Route::Books, json.text());
}

Reply verse_route(std::string_view index_text) {
  const std::optional<std::size_t> index = parse_number(index_text);
  if (!index || *index >= verse_count())
    return route_error(Route::Verses, 404, ErrorKind::NotFound,
                       "verse index must be a number from 0 to 31102");
  JsonWriter json;
  json.begin_object().key("verse").verse(verse_at(*index), VerseShape::Own).end_object();
  return json_reply(Route::Verses, json.text());
}

Reply random_route() {
  std::array<BookIndex, BookCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<BookIndex>(i + 1);
  JsonWriter json;
  json.begin_object().key("verse").verse(verse_at(random_verse(all)), VerseShape::Own).end_object();
  return json_reply(Route::Random, json.text());
}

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

Reply votd_route(const Target& target) {
  const std::string* date = find_parameter(target, "date");
  std::string date_text;
  std::int64_t day = 0;
  if (date) {
    const auto parsed = parse_date(*date);
    if (!parsed)
      return route_error(Route::Votd, 400, ErrorKind::BadRequest,
                         "date must be a calendar date written YYYY-MM-DD");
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
  return json_reply(Route::Votd, json.text());
}

Reply search_route(const Target& target) {
  const std::string* query = find_parameter(target, "q");
  if (!query) return route_error(Route::Search, 400, ErrorKind::BadRequest, "missing parameter q");
  SearchResult result = search_verses(*query);
  Reply reply;
  reply.route = Route::Search;
  Answer& answer = reply.answer;
  answer.kind = AnswerKind::Search;
  // The head leaves the list of verses open; the answer's pieces fill it.
  JsonWriter json;
  json.begin_object().member("query", *query).key("terms").begin_array();
  for (const std::string& term : result.terms) json.string(term);
  json.end_array().member("count", result.hits.size()).key("verses").begin_array();
  answer.head = json.text();
  answer.tail = "]}";
  answer.hits = std::move(result.hits);
  return reply;
}

Reply lookup_route(const Target& target, const RouteLimits& limits) {
  const std::string* query = find_parameter(target, "q");
  if (!query) return route_error(Route::Lookup, 400, ErrorKind::BadRequest, "missing parameter q");
  Reply reply;
  reply.route = Route::Lookup;
  Answer& answer = reply.answer;
  answer.kind = AnswerKind::Lookup;
  answer.groups = lookup(*query);
  const std::size_t verses = answer_verse_count(answer);
  if (verses > limits.max_verses)
    return route_error(Route::Lookup, 413, ErrorKind::TooLarge,
                       "the answer would hold " + std::to_string(verses) + " verses; at most " +
                           std::to_string(limits.max_verses) + " are given in one answer");
  JsonWriter json;
  json.begin_object().member("query", *query).key("references").begin_array();
  answer.head = json.text();
  answer.tail = "]}";
  return reply;
}

// ---- Routes compatible with the public Bible JSON APIs -----------------------

// A JSONP callback name: JavaScript identifiers joined by dots, short.
bool valid_callback(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  bool at_start = true;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (at_start) return false;
      at_start = true;
    } else if (letter || (digit && !at_start)) {
      at_start = false;
    } else {
      return false;
    }
  }
  return !at_start;
}

// Wraps a finished JSON reply for ?callback=NAME. The comment in front keeps
// the answer from being read as anything but a script.
void apply_callback(Reply& reply, const std::string& callback) {
  reply.content_type = "application/javascript; charset=utf-8";
  reply.answer.head = "/**/" + callback + "(" + reply.answer.head + ");";
}

Reply data_books() {
  JsonWriter json;
  begin_data_answer(json).key("books").begin_array();
  for (const Book& book : books()) {
    const std::string code(usfm_code(book.index));
    json.begin_object()
        .member("id", code)
        .member("name", book.name)
        .member("url", "/data/kjv/" + code)
        .end_object();
  }
  json.end_array().end_object();
  return json_reply(Route::Data, json.text());
}

Reply data_chapters(const Book& book) {
  JsonWriter json;
  begin_data_answer(json).key("chapters").begin_array();
  const std::string code(usfm_code(book.index));
  for (std::size_t chapter = 1; chapter <= book.chapter_count(); ++chapter)
    json.begin_object()
        .member("book_id", code)
        .member("book", book.name)
        .member("chapter", chapter)
        .member("url", "/data/kjv/" + code + "/" + std::to_string(chapter))
        .end_object();
  json.end_array().end_object();
  return json_reply(Route::Data, json.text());
}

Reply data_chapter(const Book& book, std::size_t chapter) {
  JsonWriter json;
  begin_data_answer(json).key("verses").begin_array();
  const std::size_t first = *find_verse(book.index, chapter, 1);
  const std::size_t count = book.verse_counts[chapter - 1];
  for (std::size_t i = 0; i < count; ++i) json.verse(verse_at(first + i), VerseShape::Data);
  json.end_array().end_object();
  return json_reply(Route::Data, json.text());
}

Reply data_random(std::string_view selection) {
  std::vector<BookIndex> chosen;
  const std::string wanted = lower_ascii(selection);
  if (wanted.empty() || wanted == "ot" || wanted == "nt") {
    const unsigned first = wanted == "nt" ? 40 : 1;
    const unsigned last = wanted == "ot" ? 39 : BookCount;
    for (unsigned b = first; b <= last; ++b) chosen.push_back(static_cast<BookIndex>(b));
  } else {
    std::string_view rest = selection;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const BookIndex book = find_book(rest.substr(0, comma));
      if (book == 0) return route_error(Route::Data, 404, ErrorKind::NotFound, "book not found");
      chosen.push_back(book);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (chosen.empty()) return route_error(Route::Data, 404, ErrorKind::NotFound, "book not found");
  }
  JsonWriter json;
  begin_data_answer(json)
      .key("random_verse")
      .verse(verse_at(random_verse(chosen)), VerseShape::Data)
      .end_object();
  return json_reply(Route::Data, json.text());
}

// The path after "/data/kjv", split on '/'.
Reply data_route(std::string_view rest) {
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return data_books();
  rest.remove_prefix(1);
  const std::size_t slash = rest.find('/');
  const std::string_view first = rest.substr(0, slash);
  const std::string_view second =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  if (second.find('/') != std::string_view::npos)
    return route_error(Route::Data, 404, ErrorKind::NotFound, "not found");
  if (lower_ascii(first) == "random") return data_random(second);
  const BookIndex index = find_book(first);
  if (index == 0) return route_error(Route::Data, 404, ErrorKind::NotFound, "book not found");
  const Book& book = book_at(index);
  if (slash == std::string_view::npos) return data_chapters(book);
  const std::optional<std::size_t> chapter = parse_number(second);
  if (!chapter || *chapter < 1 || *chapter > book.chapter_count())
    return route_error(Route::Data, 404, ErrorKind::NotFound, "chapter not found");
  return data_chapter(book, *chapter);
}

std::string_view status_name(ReferenceStatus status) {
  switch (status) {
    case ReferenceStatus::Found:
      return "found";
    case ReferenceStatus::NoSuchChapter:
      return "no_such_chapter";
    case ReferenceStatus::NoSuchVerse:
      return "no_such_verse";
    case ReferenceStatus::BackwardRange:
      return "backward_range";
  }
  return "unknown";
}

Reply references_route(const Target& target) {
  const std::string* text = find_parameter(target, "text");
  if (!text)
    return route_error(Route::References, 400, ErrorKind::BadRequest, "missing parameter text");
  JsonWriter json;
  json.begin_object().member("text", *text).key("references").begin_array();
  for (const FoundReference& found : find_references(*text)) {
    json.begin_object()
        .member("start", found.start)
        .member("end", found.end)
        .member("book", found.book)
        .member("osis", found.osis)
        .member("display", found.display)
        .member("status", status_name(found.status));
    if (found.status != ReferenceStatus::Found) json.member("problem", found.problem);
    json.key("ranges").begin_array();
    for (const VerseRange& range : found.ranges)
      json.begin_object().member("first", range.first).member("last", range.last).end_object();
    json.end_array().end_object();
  }
  json.end_array().end_object();
  return json_reply(Route::References, json.text());
}

bool translation_is_kjv(const Target& target) {
  const std::string* translation = find_parameter(target, "translation");
  return !translation || lower_ascii(*translation) == "kjv";
}

// Between the references of a path such as "/john 3:16; rom 8:28" only
// separators may stand; anything else means the path is no reference.
bool only_separators(std::string_view text) {
  return text.find_first_not_of(" \t,;&+") == std::string_view::npos;
}

// GET /{reference}: the verses of the references the path names, in the
// shape of the public Bible JSON APIs.
Reply reference_route(const Target& target, const RouteLimits& limits) {
  const std::string_view text = std::string_view(target.path).substr(1);
  const std::vector<FoundReference> found = find_references(text);
  if (found.empty()) return route_error(Route::Reference, 404, ErrorKind::NotFound, "not found");
  std::size_t at = 0;
  std::size_t verse_total = 0;
  std::string display;
  for (const FoundReference& reference : found) {
    if (!only_separators(text.substr(at, reference.start - at)))
      return route_error(Route::Reference, 404, ErrorKind::NotFound, "not found");
    at = reference.end;
    if (reference.status != ReferenceStatus::Found)
      return route_error(Route::Reference, 404, ErrorKind::NotFound, reference.problem);
    for (const VerseRange& range : reference.ranges) verse_total += range.last - range.first + 1u;
    if (!display.empty()) display += "; ";
    display += reference.display;
  }
  if (!only_separators(text.substr(at)))
    return route_error(Route::Reference, 404, ErrorKind::NotFound, "not found");
  if (verse_total > limits.max_verses)
    return route_error(Route::Reference, 413, ErrorKind::TooLarge,
                       "the answer would hold " + std::to_string(verse_total) +
                           " verses; at most " + std::to_string(limits.max_verses) +
                           " are given in one answer");
  const std::string* numbers = find_parameter(target, "verse_numbers");
  const bool verse_numbers = numbers && lower_ascii(*numbers) == "true";
  JsonWriter json;
  json.begin_object().member("reference", display).key("verses").begin_array();
  std::string joined;
  for (const FoundReference& reference : found) {
    for (const VerseRange& range : reference.ranges) {
      for (std::size_t index = range.first; index <= range.last; ++index) {
        const Verse verse = verse_at(index);
        json.verse(verse, VerseShape::Reference);
        if (verse_numbers) {
          joined += '(';
          joined += std::to_string(verse.verse);
          joined += ") ";
        }
        joined += verse.text;
        joined += '\n';
      }
    }
  }
  json.end_array().member("text", joined);
  json.member("translation_id", "kjv")
      .member("translation_name", "King James Version")
      .member("translation_note", "Public Domain")
      .end_object();
  return json_reply(Route::Reference, json.text());
}

// The routes of the public Bible JSON APIs take ?translation=kjv and
// ?callback=NAME alike.
Reply with_compat_parameters(Reply reply, const Target& target, Route route) {
  if (!translation_is_kjv(target))
    reply = route_error(route, 404, ErrorKind::NotFound, "translation not found");
  if (const std::string* callback = find_parameter(target, "callback")) {
    if (!valid_callback(*callback))
      return route_error(route, 400, ErrorKind::BadRequest,
                         "callback must be a JavaScript identifier or dotted name");
    apply_callback(reply, *callback);
  }
  return reply;
}

}  // namespace

Reply error_reply(unsigned status, ErrorKind error, std::string_view message) {
  Reply reply;
  reply.status = status;
  reply.error = error;
  reply.answer.head = error_json(message);
  return reply;
}

Reply route_request(std::string_view raw_target, const RouteLimits& limits) {
  const std::optional<Target> decoded = parse_target(raw_target);
  if (!decoded)
    return error_reply(400, ErrorKind::BadRequest,
                       "the request target has a bad percent escape, a NUL or text that is not "
                       "UTF-8");
  const Target& target = *decoded;
  const std::string_view path = target.path;
  if (path == "/healthz") return json_reply(Route::Healthz, "{\"status\":\"ok\"}");
  if (path == "/metrics") {
    Reply reply = json_reply(Route::Metrics, metrics_text());
    reply.content_type = "text/plain; version=0.0.4; charset=utf-8";
    return reply;
  }
  if (path == "/v1/search") return search_route(target);
  if (path == "/v1/lookup") return lookup_route(target, limits);
  if (path == "/v1/books") return books_route();
  if (path == "/v1/random") return random_route();
  if (path == "/v1/votd") return votd_route(target);
  if (path.starts_with("/v1/verses/")) return verse_route(path.substr(11));
  if (path == "/v1/references") return references_route(target);
  if (path == "/data/kjv" || path.starts_with("/data/kjv/"))
    return with_compat_parameters(data_route(path.substr(9)), target, Route::Data);
  if (path.starts_with("/v1/") || path == "/v1" || path == "/")
    return error_reply(404, ErrorKind::NotFound, "not found");
  return with_compat_parameters(reference_route(target, limits), target, Route::Reference);
}

}  // namespace lumo::serve
