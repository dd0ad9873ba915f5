/*
 * Builds the replies of the routes compatible with the public Bible JSON APIs. The /data answers
 * are written whole with JsonWriter and returned through json_reply. GET /{reference} and the
 * random verse instead fill an Answer's head, one group of passages, the text member and the tail,
 * and leave the verses to be written piece by piece. data_answer splits the path after /data/kjv
 * into at most two segments, while reference_answer requires that only separators lie between the
 * references it finds. with_compatible_parameters runs after a route's own reply, replacing it for
 * a foreign translation and wrapping JSON in a JSONP callback.
 */
#include "compatible_routes.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "json.h"
#include "route_support.h"
#include "study_routes.h"

namespace lumo::serve {

namespace {

// The translation, as the /data routes describe it.
constexpr std::pair<std::string_view, std::string_view> Translation[] = {
    {"identifier", "kjv"},    {"name", "King James Version"}, {"language", "English"},
    {"language_code", "eng"}, {"license", "Public Domain"},
};

// Opens an answer of the /data routes: {"translation":{...},
JsonWriter& begin_data_answer(JsonWriter& json) {
  // Closes only the inner translation object and leaves the outer one open, so each caller adds
  // its own member and then closes it.
  json.begin_object().key("translation").begin_object();
  for (const auto& [name, value] : Translation) json.member(name, value);
  return json.end_object();
}

Reply data_error(std::string_view message) {
  return error_reply(404, ErrorKind::NotFound, message, Route::Data);
}

Reply data_books(std::string_view base) {
  JsonWriter json;
  begin_data_answer(json).key("books").begin_array();
  // Each book's url joins the request's base URL, "/data/kjv/" and the book's USFM code, the same
  // code given as its id.
  for (const Book& book : books()) {
    const std::string code(book.usfm());
    json.begin_object()
        .member("id", code)
        .member("name", book.name)
        .member("url", std::string(base) + "/data/kjv/" + code)
        .end_object();
  }
  json.end_array().end_object();
  return json_reply(Route::Data, json.text());
}

Reply data_chapters(const Book& book, std::string_view base) {
  JsonWriter json;
  begin_data_answer(json).key("chapters").begin_array();
  const std::string code(book.usfm());
  // Chapters run from 1 up to chapter_count inclusive, the same range data_answer accepts for a
  // chapter number.
  for (std::size_t chapter = 1; chapter <= book.chapter_count(); ++chapter)
    json.begin_object()
        .member("book_id", code)
        .member("book", book.name)
        .member("chapter", chapter)
        .member("url", std::string(base) + "/data/kjv/" + code + "/" + std::to_string(chapter))
        .end_object();
  json.end_array().end_object();
  return json_reply(Route::Data, json.text());
}

// The chapter before or after, across the books: {"book_id","chapter",
// "url"}, or null past either end of the Bible.
void neighbour(JsonWriter& json, std::string_view name, unsigned book, std::size_t chapter,
               std::string_view base) {
  json.key(name);
  // Book indexes run from 1 to BookCount, so data_chapter passes 0 before the first book and
  // BookCount + 1 after the last to get null.
  if (book < 1 || book > BookCount) {
    json.writer.Null();
    return;
  }
  const std::string code(book_at(static_cast<BookIndex>(book)).usfm());
  json.begin_object()
      .member("book_id", code)
      .member("chapter", chapter)
      .member("url", std::string(base) + "/data/kjv/" + code + "/" + std::to_string(chapter))
      .end_object();
}

Reply data_chapter(const Book& book, std::size_t chapter, StudyMembers study,
                   std::string_view base) {
  JsonWriter json;
  begin_data_answer(json).key("verses").begin_array();
  // Relies on data_answer's range check of chapter: the optional is dereferenced unchecked, and
  // the chapter's verses are read as consecutive indexes counted from its first verse.
  const std::size_t first = *find_verse(book.index, chapter, 1);
  const std::size_t count = book.verse_counts[chapter - 1];
  for (std::size_t i = 0; i < count; ++i) json.verse(verse_at(first + i), VerseShape::Data, study);
  json.end_array();
  // Previous is the chapter before in the same book, else the last chapter of the book before,
  // else null at chapter 1 of book 1.
  if (chapter > 1)
    neighbour(json, "previous", book.index, chapter - 1, base);
  else if (book.index > 1)
    neighbour(json, "previous", book.index - 1u,
              book_at(static_cast<BookIndex>(book.index - 1)).chapter_count(), base);
  else
    neighbour(json, "previous", 0, 0, base);
  // Next is the following chapter, else chapter 1 of the next book, which neighbour turns into
  // null past the last book.
  if (chapter < book.chapter_count())
    neighbour(json, "next", book.index, chapter + 1, base);
  else
    neighbour(json, "next", book.index + 1u, 1, base);
  json.end_object();
  return json_reply(Route::Data, json.text());
}

Reply data_random(std::string_view selection, StudyMembers study) {
  std::vector<BookIndex> chosen;
  const std::string wanted = lower_ascii(selection);
  // An empty selection takes every book. "ot" or "nt" in any case keeps a book when (wanted ==
  // "ot") equals whether the book is Old: "nt" gives false == false for New books.
  if (wanted.empty() || wanted == "ot" || wanted == "nt") {
    for (const Book& book : books())
      if (wanted.empty() || (wanted == "ot") == (book.testament() == Testament::Old))
        chosen.push_back(book.index);
  } else {
    // Otherwise the selection, in its own case, is read as comma-separated book names, and one
    // unknown name fails the whole request. A trailing comma such as "gen," leaves rest empty and
    // simply ends the loop.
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
      .verse(verse_at(random_verse(chosen)), VerseShape::Data, study)
      .end_object();
  Reply reply = json_reply(Route::Data, json.text());
  // Marked Random, so decide_answer_head gives it no entity tag, which it makes only for the Text
  // and Daily policies.
  reply.cache = CachePolicy::Random;
  return reply;
}

// A JSONP callback name: JavaScript identifiers joined by dots, short.
bool valid_callback(std::string_view name) {
  // at_start is true at the beginning and after each dot, where a digit or another dot is refused.
  // Ending with it set rejects an empty last part: "a.b1" passes, while "a..b", "1a" and "a."
  // fail.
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

// The names under which clients ask for JSONP.
constexpr std::string_view CallbackNames[] = {"callback", "jscallback", "jsonp", "jsoncallback"};

// Wraps a reply for JSONP. The comment in front keeps the answer from being
// read as anything but a script.
void apply_callback(Reply& reply, const std::string& callback) {
  reply.content_type = "application/javascript; charset=utf-8";
  reply.answer.head.insert(0, "/**/" + callback + "(");
  reply.answer.tail += ");";
}

// Between the references of a path such as "/john 3:16; rom 8:28" only
// separators may stand; anything else means the path is no reference.
bool only_separators(std::string_view text) {
  // An empty gap also counts as only separators, so references written back to back are accepted.
  return text.find_first_not_of(" \t,;&+") == std::string_view::npos;
}

// What follows the verses of an answer of GET /{reference}.
constexpr std::string_view reference_text_open = "],\"text\":\"";
constexpr std::string_view reference_tail =
    ",\"translation_id\":\"kjv\",\"translation_name\":\"King James Version\","
    "\"translation_note\":\"Public Domain\"}";

Reply reference_error(std::string_view message) {
  return error_reply(404, ErrorKind::NotFound, message, Route::Reference);
}

// The 404 of a path whose text `unread` the recognizer did not read: with
// the references it most likely meant when its book name is misspelt
// ("/jhon 3:16": "John 3:16").
Reply unread_reference(std::string_view unread) {
  // Separators are trimmed from both ends before suggesting. Text made only of separators leaves
  // first at npos, and no suggestions are looked for.
  const std::size_t first = unread.find_first_not_of(" \t,;&+");
  const std::size_t last = unread.find_last_not_of(" \t,;&+");
  const std::vector<std::string> suggestions =
      first == std::string_view::npos ? std::vector<std::string>()
                                      : suggest_references(unread.substr(first, last - first + 1));
  // Without suggestions the plain 404 stands. With them the reply keeps its status and route, but
  // its answer head becomes an object carrying both the error and the suggestions.
  if (suggestions.empty()) return reference_error("not found");
  Reply reply = reference_error("not found");
  JsonWriter json;
  json.begin_object().member("error", "not found").key("suggestions").begin_array();
  for (const std::string& suggestion : suggestions) json.string(suggestion);
  json.end_array().end_object();
  reply.answer.head = json.text();
  return reply;
}

// The public API writes ranges with a hyphen where lumo's display has an
// en dash.
std::string hyphenated(std::string_view display) {
  std::string out;
  for (std::size_t i = 0; i < display.size(); ++i) {
    // The en dash is three UTF-8 bytes, and each one becomes a single hyphen: i skips the dash's
    // last two bytes.
    if (display.substr(i, 3) == "\xE2\x80\x93") {
      out += '-';
      i += 2;
    } else {
      out += display[i];
    }
  }
  return out;
}

// With single_chapter_book_matching=indifferent (or the same field), a
// number after the name of a one-chapter book is its chapter, as in other
// books, rather than a verse: "Jude 1" is the whole book and "Jude 3" names
// nothing.
bool single_chapters_as_chapters(const RouteCall& call) {
  // A query parameter wins over the request's own single_chapter_book_matching field, and only
  // "indifferent", in any case, turns this reading on.
  const std::string* parameter = find_parameter(call.target, "single_chapter_book_matching");
  const std::string_view value =
      parameter ? std::string_view(*parameter) : call.request.single_chapter_book_matching;
  return lower_ascii(value) == "indifferent";
}

// Reads a found reference to a one-chapter book that names a bare number
// ("Jude 3", not "Jude 1:3" or "Jude 3-5") as that chapter.
void read_as_chapter(std::string_view text, FoundReference& reference) {
  if (reference.status != ReferenceStatus::Found || book_at(reference.book).chapter_count() != 1)
    return;
  const std::string_view written = text.substr(reference.start, reference.end - reference.start);
  // Splits the written reference at its trailing digits: "Jude 3" gives before = "Jude " and the
  // number 3. Text with no trailing digits, or made of digits alone, is left as found.
  const std::size_t digits = written.find_last_not_of("0123456789");
  if (digits == std::string_view::npos || digits + 1 == written.size()) return;
  const std::string_view before = written.substr(0, digits + 1);
  // A colon, dot, hyphen or comma before the last number means a verse or range was written, as in
  // "Jude 1:3" or "Jude 3-5" (before = "Jude 3-").
  if (before.find_first_of(":.-,") != std::string_view::npos) return;
  const Book& book = book_at(reference.book);
  // Only chapter 1 exists. "Jude 1" becomes the whole book with the book's name as its display,
  // while "Jude 3" becomes NoSuchChapter with the problem "Jude has 1 chapter".
  if (parse_number(written.substr(digits + 1)) != std::optional<std::size_t>(1)) {
    reference.status = ReferenceStatus::NoSuchChapter;
    reference.problem = std::string(book.name) + " has 1 chapter";
    return;
  }
  reference.ranges = {book.verses};
  reference.display = std::string(book.name);
}

}  // namespace

Reply data_answer(const RouteCall& call) {
  std::string_view rest = call.rest;
  // A trailing slash is dropped, so "/data/kjv/" lists the books as "/data/kjv" does. What remains
  // then has its leading slash removed.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return data_books(call.request.base_url);
  rest.remove_prefix(1);
  const std::size_t slash = rest.find('/');
  const std::string_view first = rest.substr(0, slash);
  const std::string_view second =
      slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  // Only a book and a chapter may follow, so a path such as "/gen/1/2" is not found.
  if (second.find('/') != std::string_view::npos) return data_error("not found");
  // Only the answers that give verses take marks and strong.
  const std::optional<StudyMembers> study = requested_study(call.target);
  const bool gives_verses = lower_ascii(first) == "random" || slash != std::string_view::npos;
  if (!study && gives_verses) return bad_study(Route::Data);
  // study holds a value here, because a random path with an empty study already returned at the
  // check above.
  if (lower_ascii(first) == "random") return data_random(second, *study);
  const Book* found = find_book(first);
  if (!found) return data_error("book not found");
  const Book& book = *found;
  if (slash == std::string_view::npos) return data_chapters(book, call.request.base_url);
  const std::optional<std::size_t> chapter = parse_number(second);
  // Anything that is not a number, or lies outside 1..chapter_count, is rejected before
  // data_chapter relies on the chapter.
  if (!chapter || *chapter < 1 || *chapter > book.chapter_count())
    return data_error("chapter not found");
  return data_chapter(book, *chapter, *study, call.request.base_url);
}

Reply reference_answer(const RouteCall& call) {
  // Clients write "/john+3:16" as often as "/john%203:16".
  std::string text(call.rest);
  // A literal plus is lost this way, though plus is also one of the characters only_separators
  // accepts.
  for (char& c : text)
    if (c == '+') c = ' ';
  std::vector<FoundReference> found = find_references(text);
  // When no reference is found at all, the whole text is offered for suggestions.
  if (found.empty()) return unread_reference(text);
  if (single_chapters_as_chapters(call))
    for (FoundReference& reference : found) read_as_chapter(text, reference);
  // at tracks the end of the last reference read. The first problem ends the request, whether
  // unread text in a gap or a reference whose status is not Found.
  std::size_t at = 0;
  std::string display;
  AnswerGroup verses;
  for (const FoundReference& reference : found) {
    const std::string_view gap = std::string_view(text).substr(at, reference.start - at);
    if (!only_separators(gap)) return unread_reference(gap);
    at = reference.end;
    if (reference.status != ReferenceStatus::Found) return reference_error(reference.problem);
    // Every reference's ranges go into the one group in the order written, and their displays are
    // joined with "; " for the reference member.
    verses.passages.insert(verses.passages.end(), reference.ranges.begin(), reference.ranges.end());
    if (!display.empty()) display += "; ";
    display += reference.display;
  }
  if (!only_separators(std::string_view(text).substr(at)))
    return unread_reference(std::string_view(text).substr(at));
  Reply reply;
  reply.route = Route::Reference;
  Answer& answer = reply.answer;
  answer.groups.push_back(std::move(verses));
  // The verse count is checked before the study parameters are read, so an oversized request fails
  // as too large even when its study parameters are bad.
  const std::size_t verse_total = answer_verse_count(answer);
  if (verse_total > call.limits.max_verses)
    return too_large(Route::Reference, verse_total, call.limits.max_verses);
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Reference);
  const std::string* numbers = find_parameter(call.target, "verse_numbers");
  JsonWriter json;
  // The head stops inside the open verses array. After the verses, text_open closes that array and
  // opens the text string, and the tail begins after the string's closing quote.
  json.begin_object().member("reference", hyphenated(display)).key("verses").begin_array();
  answer.head = json.text();
  answer.shape = VerseShape::Reference;
  answer.study = *study;
  answer.with_text = true;
  // Verse numbers are on only for the value "true", in any case, and off when the parameter is
  // absent.
  answer.verse_numbers = numbers && lower_ascii(*numbers) == "true";
  answer.text_open = reference_text_open;
  answer.tail = reference_tail;
  return reply;
}

Reply translations_answer(const RouteCall& call) {
  JsonWriter json;
  json.begin_object().key("translations").begin_array().begin_object();
  for (const auto& [name, value] : Translation) json.member(name, value);
  json.member("url", std::string(call.request.base_url) + "/data/kjv");
  json.end_object().end_array().end_object();
  return json_reply(Route::Data, json.text());
}

Reply random_reference_answer(const RouteCall&) {
  // Every book from 1 to BookCount is a candidate for random_verse.
  std::array<BookIndex, BookCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<BookIndex>(i + 1);
  const VerseIndex verse = random_verse(all);
  const VerseRange range{verse, verse};
  Reply reply;
  reply.route = Route::Random;
  reply.cache = CachePolicy::Random;
  Answer& answer = reply.answer;
  JsonWriter json;
  json.begin_object()
      .member("reference", format_reference(std::span(&range, 1)))
      .key("verses")
      .begin_array();
  answer.head = json.text();
  // One group with no opening or closing text and a single passage holding just the drawn verse.
  answer.groups.push_back({{}, {range}, {}});
  answer.shape = VerseShape::Reference;
  answer.with_text = true;
  answer.text_open = reference_text_open;
  answer.tail = reference_tail;
  return reply;
}

Reply with_compatible_parameters(Reply reply, const Target& target) {
  const Route route = reply.route;
  // A translation other than kjv replaces the reply with a 404 but keeps the route, and the
  // callback handling below still runs on that error reply.
  const std::string* translation = find_parameter(target, "translation");
  if (translation && lower_ascii(*translation) != "kjv")
    reply = error_reply(404, ErrorKind::NotFound, "translation not found", route);
  // Only the first callback name present, in this list's order, is used. An invalid value fails
  // with 400 even when the reply would not have been wrapped.
  for (const std::string_view name : CallbackNames) {
    const std::string* callback = find_parameter(target, name);
    if (!callback) continue;
    if (!valid_callback(*callback))
      return error_reply(400, ErrorKind::BadRequest,
                         "callback must be a JavaScript identifier or dotted name", route);
    // Only replies whose content type is JSON are wrapped; others keep their body as it is.
    if (reply.content_type.starts_with("application/json")) apply_callback(reply, *callback);
    break;
  }
  return reply;
}

}  // namespace lumo::serve
