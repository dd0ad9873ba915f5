#include "serve/compatible_routes.h"

#include <utility>
#include <vector>

#include "serve/json.h"
#include "serve/route_support.h"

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

Reply data_error(std::string_view message) {
  return error_reply(404, ErrorKind::NotFound, message, Route::Data);
}

Reply data_books() {
  JsonWriter json;
  begin_data_answer(json).key("books").begin_array();
  for (const Book& book : books()) {
    const std::string code(book.usfm());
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
  const std::string code(book.usfm());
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
    for (const Book& book : books())
      if (wanted.empty() || (wanted == "ot") == (book.testament() == Testament::Old))
        chosen.push_back(book.index);
  } else {
    std::string_view rest = selection;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const Book* book = find_book(rest.substr(0, comma));
      if (!book) return data_error("book not found");
      chosen.push_back(book->index);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (chosen.empty()) return data_error("book not found");
  }
  JsonWriter json;
  begin_data_answer(json)
      .key("random_verse")
      .verse(verse_at(random_verse(chosen)), VerseShape::Data)
      .end_object();
  return json_reply(Route::Data, json.text());
}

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

// Between the references of a path such as "/john 3:16; rom 8:28" only
// separators may stand; anything else means the path is no reference.
bool only_separators(std::string_view text) {
  return text.find_first_not_of(" \t,;&+") == std::string_view::npos;
}

Reply reference_error(std::string_view message) {
  return error_reply(404, ErrorKind::NotFound, message, Route::Reference);
}

}  // namespace

Reply data_answer(const RouteCall& call) {
  std::string_view rest = call.rest;
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return data_books();
  rest.remove_prefix(1);
  const std::size_t slash = rest.find('/');
  const std::string_view first = rest.substr(0, slash);
  const std::string_view second =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  if (second.find('/') != std::string_view::npos) return data_error("not found");
  if (lower_ascii(first) == "random") return data_random(second);
  const Book* found = find_book(first);
  if (!found) return data_error("book not found");
  const Book& book = *found;
  if (slash == std::string_view::npos) return data_chapters(book);
  const std::optional<std::size_t> chapter = parse_number(second);
  if (!chapter || *chapter < 1 || *chapter > book.chapter_count())
    return data_error("chapter not found");
  return data_chapter(book, *chapter);
}

Reply reference_answer(const RouteCall& call) {
  const std::string_view text = call.rest;
  const std::vector<FoundReference> found = find_references(text);
  if (found.empty()) return reference_error("not found");
  std::size_t at = 0;
  std::size_t verse_total = 0;
  std::string display;
  for (const FoundReference& reference : found) {
    if (!only_separators(text.substr(at, reference.start - at)))
      return reference_error("not found");
    at = reference.end;
    if (reference.status != ReferenceStatus::Found) return reference_error(reference.problem);
    for (const VerseRange& range : reference.ranges) verse_total += range.last - range.first + 1u;
    if (!display.empty()) display += "; ";
    display += reference.display;
  }
  if (!only_separators(text.substr(at))) return reference_error("not found");
  if (verse_total > call.limits.max_verses)
    return too_large(Route::Reference, verse_total, call.limits.max_verses);
  const std::string* numbers = find_parameter(call.target, "verse_numbers");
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

Reply with_compatible_parameters(Reply reply, const Target& target) {
  const Route route = reply.route;
  const std::string* translation = find_parameter(target, "translation");
  if (translation && lower_ascii(*translation) != "kjv")
    reply = error_reply(404, ErrorKind::NotFound, "translation not found", route);
  if (const std::string* callback = find_parameter(target, "callback")) {
    if (!valid_callback(*callback))
      return error_reply(400, ErrorKind::BadRequest,
                         "callback must be a JavaScript identifier or dotted name", route);
    apply_callback(reply, *callback);
  }
  return reply;
}

}  // namespace lumo::serve
