// An answer's body, produced a piece at a time so that no answer, however
// many verses it holds, sits whole in memory: the server asks for the next
// piece when the previous one has been taken.
//
// The body is: head, then the groups joined by commas (each its opening
// text, its verses joined by commas, its closing text) or a search's verses
// joined by commas, then, when the
// answer has one, a JSON string member holding the text of the same verses
// (text_open, the escaped texts each ending in "\n", a closing quote), then
// tail.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "json.h"
#include "lumo/lumo.h"

namespace lumo::serve {

struct AnswerGroup {
  std::string open;
  std::vector<VerseRange> passages;
  std::string close;
};

struct Answer {
  std::string head;
  std::vector<AnswerGroup> groups;
  VerseShape shape = VerseShape::Own;
  StudyMembers study;  // what each verse carries besides its own members
  // The text member after the verses, opened by text_open (such as
  // `],"text":"`); with verse_numbers each verse's text starts "(16) ".
  bool with_text = false;
  bool verse_numbers = false;
  std::string text_open;
  std::string tail;
  // A search's answer: its verses in order (shape Own), each ending in
  // "matches":[[start,end],...], found as the verse is written. They are
  // kept as the passages of its one group, or, when that would take more
  // memory (verses by relevance), as search.verses with no passages.
  SearchResults search;

  // Where the next piece starts.
  bool head_done = false;
  bool in_text = false;
  std::size_t group = 0;
  std::size_t passage = 0;
  std::size_t verse = 0;  // within the passage, or of a search's verses
  std::size_t verses_written = 0;
  bool in_group = false;
  bool finished = false;
};

// Appends the next bytes of the body to `out`, stopping once it holds at
// least `budget` bytes or the body ends; sets answer.finished at the end.
void next_piece(Answer& answer, std::string& out, std::size_t budget);

// The number of verses the groups hold.
std::size_t answer_verse_count(const Answer& answer);

// Consecutive verses joined into passages, and how many there are.
std::size_t passage_count(const std::vector<VerseIndex>& verses);
std::vector<VerseRange> passages_of(const std::vector<VerseIndex>& verses);

}  // namespace lumo::serve
