/*
 * Reads the marks and strong switches of verse routes into a StudyMembers request, with a shared
 * 400 reply for bad values, and answers the lexicon route by looking up a Strong's number and
 * writing its entry as JSON.
 */
#include "study_routes.h"

#include "lumo/study.h"
#include "route_support.h"

namespace lumo::serve {

namespace {

// A switch's value: true or false, nullopt for what is neither.
std::optional<bool> switch_value(const Target& target, std::string_view name) {
  const std::string* value = find_parameter(target, name);
  // A missing switch counts as off, so a request that names neither one still gets plain verses.
  if (!value) return false;
  // Case is folded, so "TRUE" and "False" are accepted; "yes" gives nullopt.
  const std::string lower = lower_ascii(*value);
  if (lower == "1" || lower == "true") return true;
  if (lower == "0" || lower == "false") return false;
  return std::nullopt;
}

}  // namespace

std::optional<StudyMembers> requested_study(const Target& target) {
  const std::optional<bool> marks = switch_value(target, "marks");
  const std::optional<bool> strong = switch_value(target, "strong");
  // One unreadable switch rejects the whole request, and the caller answers it with bad_study.
  if (!marks || !strong) return std::nullopt;
  return StudyMembers{*marks, *strong};
}

Reply bad_study(Route route) {
  return error_reply(400, ErrorKind::BadRequest,
                     "marks and strong must each be 1 or 0 (or true or false)", route);
}

Reply lexicon_answer(const RouteCall& call) {
  const std::optional<LexiconEntry> entry = lexicon_entry(call.rest);
  if (!entry)
    return error_reply(404, ErrorKind::NotFound,
                       "no lexicon entry: Strong's numbers are written H7225 or G25, without "
                       "leading zeros",
                       Route::Lexicon);
  JsonWriter json;
  json.begin_object()
      .member("number", entry->number)
      .member("lemma", entry->lemma)
      .member("transliteration", entry->transliteration)
      .member("pronunciation", entry->pronunciation)
      .member("derivation", entry->derivation)
      .member("definition", entry->definition)
      .key("renderings")
      .begin_array();
  // Each rendering becomes an object inside the array opened above, in the entry's order.
  for (const Rendering& rendering : entry->renderings)
    json.begin_object()
        .member("text", rendering.text)
        .member("count", rendering.count)
        .end_object();
  // The array must close before the outer object, or the JSON is malformed.
  json.end_array().end_object();
  return json_reply(Route::Lexicon, json.text());
}

}  // namespace lumo::serve
