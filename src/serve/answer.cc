#include "serve/answer.h"

#include "serve/json.h"

namespace lumo::serve {

namespace {

void next_search_piece(Answer& answer, std::string& out, std::size_t budget) {
  while (answer.verse < answer.hits.size() && out.size() < budget) {
    if (answer.verse > 0) out += ',';
    out += verse_objects(answer.hits[answer.verse], answer.hits[answer.verse]);
    ++answer.verse;
  }
  if (answer.verse == answer.hits.size()) {
    out += answer.tail;
    answer.finished = true;
  }
}

void open_group(const LookupGroup& group, std::string& out, bool first) {
  if (!first) out += ',';
  JsonWriter json;
  json.begin_object().member("reference", group.reference).key("verses").begin_array();
  out += json.text();
}

void close_group(const LookupGroup& group, std::string& out) {
  JsonWriter problems;
  problems.begin_array();
  for (const LookupProblem& problem : group.problems)
    problems.begin_object()
        .member("kind", name_of(problem.kind))
        .member("message", problem.message)
        .end_object();
  problems.end_array();
  out += "],\"problems\":";
  out += problems.text();
  out += '}';
}

void next_lookup_piece(Answer& answer, std::string& out, std::size_t budget) {
  while (answer.group < answer.groups.size() && out.size() < budget) {
    const LookupGroup& group = answer.groups[answer.group];
    if (!answer.in_group) {
      open_group(group, out, answer.group == 0);
      answer.in_group = true;
      answer.passage = 0;
      answer.verse = 0;
    }
    while (answer.passage < group.passages.size() && out.size() < budget) {
      const VerseRange range = group.passages[answer.passage];
      const std::size_t first = range.first + answer.verse;
      if (answer.passage > 0 || answer.verse > 0) out += ',';
      const std::size_t room = out.size() < budget ? budget - out.size() : 0;
      const std::size_t last = last_verse_within(first, range.last, room);
      out += verse_objects(first, last);
      if (last == range.last) {
        ++answer.passage;
        answer.verse = 0;
      } else {
        answer.verse = last + 1 - range.first;
      }
    }
    if (answer.passage < group.passages.size()) return;
    close_group(group, out);
    answer.in_group = false;
    ++answer.group;
  }
  if (answer.group == answer.groups.size()) {
    out += answer.tail;
    answer.finished = true;
  }
}

}  // namespace

void next_piece(Answer& answer, std::string& out, std::size_t budget) {
  if (answer.finished) return;
  if (!answer.head_done) {
    out += answer.head;
    answer.head_done = true;
  }
  switch (answer.kind) {
    case AnswerKind::Fixed:
      answer.finished = true;
      break;
    case AnswerKind::Search:
      next_search_piece(answer, out, budget);
      break;
    case AnswerKind::Lookup:
      next_lookup_piece(answer, out, budget);
      break;
  }
}

std::size_t answer_verse_count(const Answer& answer) {
  std::size_t count = answer.hits.size();
  for (const LookupGroup& group : answer.groups)
    for (const VerseRange& range : group.passages) count += range.last - range.first + 1u;
  return count;
}

}  // namespace lumo::serve
