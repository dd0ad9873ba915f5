/*
 * Builds the answers of lumo's own routes: books, a verse by index, a random verse, the verse of
 * the day, search, lookup, references found in text, and passages. The first four are written
 * whole with a JsonWriter and returned through json_reply. Search, lookup, references and passage
 * instead fill an Answer. It has a head that leaves an array open, groups that each pair an
 * opening and a closing text with verse ranges to go between them, and a tail that closes the
 * array; the verses themselves are written later, piece by piece. Lookup, references and passage
 * refuse with too_large when the verses of all their groups exceed the configured maximum.
 */
#include "own_routes.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "json.h"
#include "route_support.h"
#include "study_routes.h"

namespace lumo::serve {

namespace {

// Days since 1970-01-01 of a strict YYYY-MM-DD date, or nullopt.
std::optional<std::int64_t> parse_date(std::string_view text) {
  // Exactly ten characters, with dashes at positions 4 and 7. Each number's text is checked by
  // parse_number.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = parse_number(text.substr(0, 4));
  const auto month = parse_number(text.substr(5, 2));
  const auto day = parse_number(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // ok() refuses a day its month lacks, such as the 30th of February, as well as months outside 1
  // to 12. Year 0 is refused as well.
  if (!date.ok() || *year == 0) return std::nullopt;
  // Days counted from the Unix epoch; days before it are negative.
  return std::chrono::sys_days(date).time_since_epoch().count();
}

}  // namespace

// Takes nothing from the request. Books are listed in the order books() gives them, each with its
// first and last verse index.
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
  // call.rest must be a plain number below verse_count(). Anything else is answered with 404, not
  // 400.
  const std::optional<std::size_t> index = parse_number(call.rest);
  if (!index || *index >= verse_count())
    return error_reply(404, ErrorKind::NotFound, "verse index must be a number from 0 to 31102",
                       Route::Verses);
  // Checked after the index, so a request with both a bad index and bad study parameters gets the
  // 404.
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Verses);
  JsonWriter json;
  json.begin_object().key("verse").verse(verse_at(*index), VerseShape::Own, *study).end_object();
  return json_reply(Route::Verses, json.text());
}

Reply random_answer(const RouteCall& call) {
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Random);
  // Book indexes run from 1 to BookCount, so the draw is over every book.
  std::array<BookIndex, BookCount> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<BookIndex>(i + 1);
  JsonWriter json;
  json.begin_object()
      .key("verse")
      .verse(verse_at(random_verse(all)), VerseShape::Own, *study)
      .end_object();
  Reply reply = json_reply(Route::Random, json.text());
  // Marks the reply for the Random cache policy, since every call may give a different verse.
  reply.cache = CachePolicy::Random;
  return reply;
}

Reply votd_answer(const RouteCall& call) {
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Votd);
  // With ?date= the verse is fixed by that day. Without it, today's day is taken from the system
  // clock, which counts UTC days.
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
    // 16 bytes hold a four-digit year's "YYYY-MM-DD" and its terminating null.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    date_text = buffer;
  }
  // The verse of the day is one range, wrapped as a one-element span for the formatters.
  const VerseRange verses = verse_of_the_day(day).verses;
  const std::span<const VerseRange> ranges(&verses, 1);
  JsonWriter json;
  json.begin_object()
      .member("date", date_text)
      .member("reference", format_reference(ranges))
      .member("osis", format_osis(ranges))
      .key("verses")
      .begin_array();
  for (std::size_t index = verses.first; index <= verses.last; ++index)
    json.verse(verse_at(index), VerseShape::Own, *study);
  json.end_array().end_object();
  Reply reply = json_reply(Route::Votd, json.text());
  // Only the clock-chosen verse gets the Daily policy. An explicit date keeps json_reply's
  // default.
  if (!date) reply.cache = CachePolicy::Daily;
  return reply;
}

// Parameters are checked in order: q, the study parameters, mode, order, offset, limit. The first
// bad one is answered with 400, and the search runs only after all of them pass.
Reply search_answer(const RouteCall& call) {
  const auto bad_request = [](std::string_view message) {
    return error_reply(400, ErrorKind::BadRequest, message, Route::Search);
  };
  const std::string* query = find_parameter(call.target, "q");
  if (!query) return bad_request("missing parameter q");
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Search);
  SearchOptions options;
  if (const std::string* mode = find_parameter(call.target, "mode")) {
    const std::optional<SearchMode> named = search_mode_named(*mode);
    if (!named) return bad_request("mode must be " + search_mode_names());
    options.mode = *named;
  }
  if (const std::string* order = find_parameter(call.target, "order")) {
    const std::optional<SearchOrder> named = search_order_named(*order);
    if (!named) return bad_request("order must be " + search_order_names());
    options.order = *named;
  }
  const std::string* scope = find_parameter(call.target, "scope");
  if (scope) options.scope = *scope;
  if (const std::string* offset = find_parameter(call.target, "offset")) {
    const std::optional<std::size_t> number = parse_number(*offset);
    if (!number) return bad_request("offset must be a number of verses, 0 or more");
    options.offset = *number;
  }
  if (const std::string* limit = find_parameter(call.target, "limit")) {
    // With no limit parameter, limit stays empty, which means no limit and is written as null.
    options.limit = parse_number(*limit);
    if (!options.limit) return bad_request("limit must be a number of verses, 0 or more");
  }
  SearchResults found;
  // Only std::invalid_argument becomes a 400; any other exception leaves this function.
  try {
    found = search_results(*query, options);
  } catch (const std::invalid_argument& error) {
    // A scope that names no verses, or too many terms.
    return bad_request(error.what());
  }
  Reply reply;
  reply.route = Route::Search;
  Answer& answer = reply.answer;
  answer.study = *study;
  // The head leaves the list of verses open; the answer's pieces fill it.
  JsonWriter json;
  json.begin_object().member("query", *query).member("mode", name_of(options.mode));
  if (scope) json.member("scope", *scope);
  json.member("order", name_of(options.order)).key("terms").begin_array();
  for (const std::string& term : found.terms) json.string(term);
  json.end_array()
      .member("count", found.count)
      .member("total_matches", found.total_matches)
      .member("offset", options.offset)
      .key("limit");
  if (options.limit) {
    json.number(*options.limit);
  } else {
    json.null();
  }
  json.key("verses").begin_array();
  // Captures the writer's unfinished text, with the verses array open. The pieces append verses
  // after it, and the tail closes it.
  answer.head = json.text();
  // The verses' matches are found as each piece is written; only the
  // verses are kept, in the smaller of two forms: passages, four bytes
  // each, or verses, two bytes each.
  std::vector<VerseRange> passages;
  // Keeps whichever form is smaller. For example, 100 verses in 10 runs keep 10 passages; 100
  // verses with no two adjacent keep the verses, because 100 passages would outweigh them.
  if (passage_count(found.verses) * sizeof(VerseRange) <=
      found.verses.size() * sizeof(VerseIndex)) {
    passages = passages_of(found.verses);
    // Only one form is kept: either the verses are emptied here, or the group's passages stay
    // empty.
    found.verses = {};
  } else {
    found.verses.shrink_to_fit();
  }
  // One group with no opening or closing text: the search's verses sit directly in the head's open
  // array.
  answer.groups.push_back({{}, std::move(passages), {}});
  // The terms and scope have already been written into the head, so their memory is released
  // before the answer is kept.
  found.terms = {};
  found.scope = {};
  answer.search = std::move(found);
  answer.tail = "]}";
  return reply;
}

Reply lookup_answer(const RouteCall& call) {
  const std::string* query = find_parameter(call.target, "q");
  if (!query) return error_reply(400, ErrorKind::BadRequest, "missing parameter q", Route::Lookup);
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Lookup);
  Reply reply;
  reply.route = Route::Lookup;
  Answer& answer = reply.answer;
  answer.study = *study;
  // Each group's closing text carries its problems, so in the output they follow that group's
  // verses.
  for (LookupGroup& group : lookup(*query)) {
    JsonWriter open;
    open.begin_object().member("reference", group.reference).key("verses").begin_array();
    JsonWriter problems;
    problems.begin_array();
    for (const LookupProblem& problem : group.problems)
      problems.begin_object()
          .member("kind", name_of(problem.kind))
          .member("message", problem.message)
          .end_object();
    problems.end_array();
    answer.groups.push_back({std::string(open.text()), std::move(group.passages),
                             "],\"problems\":" + std::string(problems.text()) + "}"});
  }
  // Counted across every group after all are built, and before the head is written. An oversized
  // lookup is refused without writing any verse.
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
  const std::string* verses_parameter = find_parameter(call.target, "verses");
  // Only the exact value "1" includes the verses; any other value, or none, leaves them out.
  const bool with_verses = verses_parameter && *verses_parameter == "1";
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::References);
  Reply reply;
  reply.route = Route::References;
  Answer& answer = reply.answer;
  answer.study = *study;
  for (const FoundReference& found : find_references(*text)) {
    JsonWriter json;
    json.begin_object()
        .member("start", found.start)
        .member("end", found.end)
        .member("book", found.book)
        .member("osis", found.osis)
        .member("display", found.display)
        .member("status", name_of(found.status));
    // A reference that was found carries no "problem" member.
    if (found.status != ReferenceStatus::Found) json.member("problem", found.problem);
    json.key("ranges").begin_array();
    for (const VerseRange& range : found.ranges)
      json.begin_object().member("first", range.first).member("last", range.last).end_object();
    json.end_array();
    AnswerGroup group;
    group.open = json.text();
    // With verses, the group opens a "verses" array after "ranges" and closes it before the
    // object. Without them, passages stay empty and the close is just '}'.
    if (with_verses) {
      group.open += ",\"verses\":[";
      group.passages = found.ranges;
      group.close.push_back(']');
    }
    group.close.push_back('}');
    answer.groups.push_back(std::move(group));
  }
  const std::size_t verses = answer_verse_count(answer);
  if (verses > call.limits.max_verses)
    return too_large(Route::References, verses, call.limits.max_verses);
  JsonWriter json;
  json.begin_object().member("text", *text).key("references").begin_array();
  answer.head = json.text();
  answer.tail = "]}";
  return reply;
}

namespace {

// The chapter before or after `chapter` of `book` across the books, as
// {"book","book_id","chapter","reference"}; null past either end.
void chapter_member(JsonWriter& json, std::string_view name, unsigned book, std::size_t chapter) {
  json.key(name);
  // Book 0 or a book past BookCount writes null. Callers pass these when they step before the
  // first book or past the last.
  if (book < 1 || book > BookCount) {
    json.writer.Null();
    return;
  }
  const Book& at = book_at(static_cast<BookIndex>(book));
  // The chapter must lie within 1 to the book's chapter_count for this lookup to succeed;
  // passage_group only passes such chapters.
  const std::size_t first = *find_verse(at.index, chapter, 1);
  // The whole chapter runs from its first verse for as many verses as verse_counts records.
  const VerseRange whole{static_cast<VerseIndex>(first),
                         static_cast<VerseIndex>(first + at.verse_counts[chapter - 1] - 1)};
  json.begin_object()
      .member("book", at.index)
      .member("book_id", at.osis)
      .member("chapter", chapter)
      .member("reference", format_reference(std::span(&whole, 1)))
      .end_object();
}

// A part of ?ref= that names no book: the words before its numbers.
std::string book_words(std::string_view part) {
  // Cuts the part at the first space that is followed by a digit. For example, "Jhn 3:16" gives
  // "Jhn". Because the scan starts at index 1, "1 Jn 2" keeps its leading "1" and gives "1 Jn".
  std::size_t end = part.size();
  for (std::size_t i = 1; i < part.size(); ++i) {
    const bool digit = part[i] >= '0' && part[i] <= '9';
    if (digit && part[i - 1] == ' ') {
      end = i - 1;
      break;
    }
  }
  return std::string(part.substr(0, end));
}

std::string_view trimmed(std::string_view text) {
  // Strips spaces, tabs, commas and semicolons from both ends. Text made only of these gives an
  // empty view.
  const std::size_t first = text.find_first_not_of(" \t,;");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t,;") - first + 1);
}

// The parts of the text between the references, split at ';' and ',':
// the parts a reader meant as references but the recognizer did not read.
void unread_parts(std::string_view gap, std::vector<std::string>& parts) {
  // Each ';' or ','-separated piece is trimmed, and empty pieces are skipped.
  while (!gap.empty()) {
    const std::size_t stop = gap.find_first_of(";,");
    const std::string_view part = trimmed(gap.substr(0, stop));
    gap = stop == std::string_view::npos ? std::string_view() : gap.substr(stop + 1);
    if (part.empty()) continue;
    // A piece with no ASCII letter, such as stray numbers, is dropped rather than reported.
    const bool has_letter = part.find_first_of(
                                "abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos;
    if (has_letter) parts.emplace_back(part);
  }
}

// The group of a part of ?ref= that the recognizer read, up to its verses:
// its reference, OSIS form, status and the reason it names no verse. A
// whole chapter carries its neighbours, for a reader's previous and next
// buttons.
AnswerGroup passage_group(std::string_view text, const FoundReference& found) {
  JsonWriter json;
  json.begin_object()
      .member("text", text)
      .member("reference", found.display)
      .member("osis", found.osis)
      .member("status", name_of(found.status));
  if (found.status != ReferenceStatus::Found) json.member("reason", found.problem);
  // Neighbours are added only for a single range that covers exactly one whole chapter, from verse
  // 1 to the chapter's last verse.
  if (found.status == ReferenceStatus::Found && found.ranges.size() == 1) {
    const Verse first = verse_at(found.ranges[0].first);
    const Verse last = verse_at(found.ranges[0].last);
    const Book& book = book_at(static_cast<BookIndex>(first.book));
    if (first.verse == 1 && last.book == first.book && last.chapter == first.chapter &&
        last.verse == book.verse_counts[first.chapter - 1]) {
      // The previous chapter falls back to the last chapter of the book before. For the first
      // chapter of the first book, it passes book 0, which writes null.
      if (first.chapter > 1)
        chapter_member(json, "previous", first.book, first.chapter - 1);
      else if (first.book > 1)
        chapter_member(json, "previous", first.book - 1,
                       book_at(static_cast<BookIndex>(first.book - 1)).chapter_count());
      else
        chapter_member(json, "previous", 0, 0);
      // After a book's last chapter, next is chapter 1 of the following book. After the last book,
      // the index passes BookCount and null is written.
      if (first.chapter < book.chapter_count())
        chapter_member(json, "next", first.book, first.chapter + 1);
      else
        chapter_member(json, "next", first.book + 1, 1);
    }
  }
  json.key("verses").begin_array();
  return {std::string(json.text()), found.ranges, "]}"};
}

// What a part of ?ref= that names a book alone, by any name find_book knows
// ("John", "1 Jn", "Song of Songs"), stands for: the whole book. The
// recognizer leaves a bare name unread, as prose holds many.
FoundReference whole_book(const Book& book) {
  // Only the book, ranges, OSIS and display text are set; every other member keeps its default.
  FoundReference found;
  found.book = book.index;
  found.ranges = {book.verses};
  found.osis = format_osis(found.ranges);
  found.display = format_reference(found.ranges);
  return found;
}

}  // namespace

// Walks the recognized references in text order, and first handles the gap before each one. The
// groups therefore follow the order of the text.
Reply passage_answer(const RouteCall& call) {
  const std::string* ref = find_parameter(call.target, "ref");
  if (!ref) return error_reply(400, ErrorKind::BadRequest, "missing parameter ref", Route::Passage);
  const std::optional<StudyMembers> study = requested_study(call.target);
  if (!study) return bad_study(Route::Passage);
  Reply reply;
  reply.route = Route::Passage;
  Answer& answer = reply.answer;
  answer.study = *study;
  std::size_t at = 0;
  // at marks the end of the last recognized reference, where the next gap starts.
  const auto add_unread = [&](std::string_view gap) {
    std::vector<std::string> parts;
    unread_parts(gap, parts);
    for (const std::string& part : parts) {
      // A part that is only a book's name stands for the whole book.
      if (const Book* book = find_book(part)) {
        answer.groups.push_back(passage_group(part, whole_book(*book)));
        continue;
      }
      // Any other part with letters becomes a no_such_book group. It names the words before its
      // numbers and lists suggestions, with an empty verses array.
      const std::string name = book_words(part);
      JsonWriter json;
      json.begin_object()
          .member("text", part)
          .member("status", "no_such_book")
          .member("reason", "no book is called \"" + name + "\"")
          .key("suggestions")
          .begin_array();
      for (const std::string& suggestion : suggest_references(part)) json.string(suggestion);
      json.end_array().key("verses").begin_array();
      answer.groups.push_back({std::string(json.text()), {}, "]}"});
    }
  };
  for (const FoundReference& found : find_references(*ref)) {
    // The text between the previous reference and this one, which may hold parts the recognizer
    // left unread.
    add_unread(std::string_view(*ref).substr(at, found.start - at));
    at = found.end;
    answer.groups.push_back(
        passage_group(std::string_view(*ref).substr(found.start, found.end - found.start), found));
  }
  // The text after the last reference, or the whole ?ref= text when no reference was found.
  add_unread(std::string_view(*ref).substr(at));
  // Whole books added from bare names count too, so a few book names alone can exceed the limit.
  const std::size_t verses = answer_verse_count(answer);
  if (verses > call.limits.max_verses)
    return too_large(Route::Passage, verses, call.limits.max_verses);
  JsonWriter json;
  json.begin_object().member("ref", *ref).key("passages").begin_array();
  answer.head = json.text();
  answer.tail = "]}";
  return reply;
}

}  // namespace lumo::serve
