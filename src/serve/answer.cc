#include "answer.h"

#include <optional>

namespace lumo::serve {

namespace {

// Verses of the passage from answer.verse on, in the answer's shape, until
// the piece is full; true when the passage is done.
bool write_verses(Answer& answer, const VerseRange range, std::string& out, std::size_t budget) {
  const std::size_t first = range.first + answer.verse;
  if (answer.shape == VerseShape::Own && !answer.study.any()) {
    // The common shape, without study members, is copied from a table of
    // every verse.
    const std::size_t room = out.size() < budget ? budget - out.size() : 0;
    const std::size_t last = last_verse_within(first, range.last, room);
    out += verse_objects(first, last);
    answer.verse = last + 1 - range.first;
  } else {
    std::size_t index = first;
    for (; index <= range.last && (index == first || out.size() < budget); ++index) {
      if (index != first) out += ',';
      JsonWriter json;
      out += json.verse(verse_at(index), answer.shape, answer.study).text();
    }
    answer.verse = index - range.first;
  }
  return range.first + answer.verse > range.last;
}

// The next of a search's verses, or nullopt at the end.
std::optional<VerseIndex> next_search_verse(Answer& answer) {
  const std::vector<VerseRange>& passages = answer.groups.front().passages;
  if (!passages.empty()) {
    if (answer.passage == passages.size()) return std::nullopt;
    const VerseRange range = passages[answer.passage];
    const auto verse = static_cast<VerseIndex>(range.first + answer.verse);
    if (verse == range.last) {
      ++answer.passage;
      answer.verse = 0;
    } else {
      ++answer.verse;
    }
    return verse;
  }
  const std::vector<VerseIndex>& verses = answer.search.verses;
  if (answer.verse == verses.size()) return std::nullopt;
  return verses[answer.verse++];
}

// A search's verses from where the last piece stopped, each with its
// matches, until the piece is full; true when they are all out.
bool write_search_verses(Answer& answer, std::string& out, std::size_t budget) {
  bool first = true;
  while (first || out.size() < budget) {
    const std::optional<VerseIndex> index = next_search_verse(answer);
    if (!index) return true;
    if (answer.verses_written++ > 0) out += ',';
    first = false;
    std::string verse;
    if (answer.study.any()) {
      JsonWriter json;
      verse = json.verse(verse_at(*index), answer.shape, answer.study).text();
    } else {
      verse = verse_objects(*index, *index);
    }
    verse.pop_back();  // the closing brace
    out += verse;
    out += ",\"matches\":[";
    const std::vector<SearchMatch> matches = search_matches(answer.search, *index);
    for (std::size_t i = 0; i < matches.size(); ++i) {
      if (i > 0) out += ',';
      out += '[';
      out += std::to_string(matches[i].start);
      out += ',';
      out += std::to_string(matches[i].end);
      out += ']';
    }
    out += "]}";
  }
  return false;
}

// The escaped texts of the passage from answer.verse on, until the piece is
// full; true when the passage is done.
bool write_texts(Answer& answer, const VerseRange range, std::string& out, std::size_t budget) {
  std::size_t index = range.first + answer.verse;
  for (; index <= range.last && out.size() < budget; ++index) {
    const Verse verse = verse_at(index);
    if (answer.verse_numbers) {
      out += '(';
      out += std::to_string(verse.verse);
      out += ") ";
    }
    append_escaped(out, verse.text);
    out += "\\n";
  }
  answer.verse = index - range.first;
  return index > range.last;
}

// Walks the groups once: with verses, or with texts; true at the end.
bool next_groups_piece(Answer& answer, std::string& out, std::size_t budget) {
  while (answer.group < answer.groups.size() && out.size() < budget) {
    const AnswerGroup& group = answer.groups[answer.group];
    if (!answer.in_group) {
      if (answer.group > 0 && !answer.in_text) out += ',';
      if (!answer.in_text) out += group.open;
      answer.in_group = true;
      answer.passage = 0;
      answer.verse = 0;
    }
    while (answer.passage < group.passages.size() && out.size() < budget) {
      const VerseRange range = group.passages[answer.passage];
      if (answer.in_text) {
        if (!write_texts(answer, range, out, budget)) continue;
      } else {
        if (answer.passage > 0 || answer.verse > 0) out += ',';
        if (!write_verses(answer, range, out, budget)) continue;
      }
      ++answer.passage;
      answer.verse = 0;
    }
    if (answer.passage < group.passages.size()) return false;
    if (!answer.in_text) out += group.close;
    answer.in_group = false;
    ++answer.group;
  }
  return answer.group == answer.groups.size();
}

}  // namespace

void next_piece(Answer& answer, std::string& out, std::size_t budget) {
  if (answer.finished) return;
  if (!answer.head_done) {
    out += answer.head;
    answer.head_done = true;
  }
  if (answer.search.matcher) {
    if (!write_search_verses(answer, out, budget)) return;
  } else if (!next_groups_piece(answer, out, budget)) {
    return;
  }
  if (answer.with_text && !answer.in_text) {
    out += answer.text_open;
    answer.in_text = true;
    answer.group = 0;
    if (!next_groups_piece(answer, out, budget)) return;
  }
  if (answer.in_text) out += '"';
  out += answer.tail;
  answer.finished = true;
}

std::size_t answer_verse_count(const Answer& answer) {
  std::size_t count = 0;
  for (const AnswerGroup& group : answer.groups)
    for (const VerseRange& range : group.passages) count += range.last - range.first + 1u;
  return count;
}

std::size_t passage_count(const std::vector<VerseIndex>& verses) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < verses.size(); ++i)
    if (i == 0 || verses[i - 1] + 1u != verses[i]) ++count;
  return count;
}

std::vector<VerseRange> passages_of(const std::vector<VerseIndex>& verses) {
  std::vector<VerseRange> passages;
  passages.reserve(passage_count(verses));
  for (const VerseIndex verse : verses) {
    if (!passages.empty() && passages.back().last + 1u == verse)
      passages.back().last = verse;
    else
      passages.push_back({verse, verse});
  }
  return passages;
}

}  // namespace lumo::serve
