// An answer's body, produced a piece at a time so that a whole-Bible answer
// never sits in memory: the server asks for the next piece when the previous
// one has been written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace lumo::serve {

enum class AnswerKind : unsigned char {
  Fixed,   // `head` is the whole body
  Search,  // head, then the hits as verses, then `tail`
  Lookup,  // head, then the groups with their verses and problems, then `tail`
};

struct Answer {
  AnswerKind kind = AnswerKind::Fixed;
  std::string head;
  std::string tail;
  std::vector<VerseIndex> hits;
  std::vector<LookupGroup> groups;

  // Where the next piece starts.
  bool head_done = false;
  std::size_t group = 0;
  std::size_t passage = 0;
  std::size_t verse = 0;  // within the passage, or the next hit
  bool in_group = false;
  bool finished = false;
};

// Appends the next bytes of the body to `out`, stopping once it holds at
// least `budget` bytes or the body ends; sets answer.finished at the end.
void next_piece(Answer& answer, std::string& out, std::size_t budget);

// The number of verses the body will hold.
std::size_t answer_verse_count(const Answer& answer);

}  // namespace lumo::serve
