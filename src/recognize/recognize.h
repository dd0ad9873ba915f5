// The recognizer: finds the Bible references people write in prose
// ("Jn 3:16", "1 John 3:16-18", "Song of Songs 2:1; 4:7") and names the
// verses they stand for. Independent of the lookup's grammar.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo {

struct Recognized {
  std::size_t start = 0;  // byte offsets of the reference in the text
  std::size_t end = 0;
  BookIndex book = 0;
  std::vector<VerseRange> ranges;  // the parts that name verses, in the text's order
  ReferenceStatus status = ReferenceStatus::Found;
  std::string problem;  // for any other status: why, in words
};

// One pass over a text. A weak form with a chapter alone ("Lam 3") counts
// when the context settles it: a citing word before it ("see", "see also",
// "cf.", "read", "compare", "in", "look at", "turn to"), or another reference in the same
// sentence, before or after it. The pass remembers what it has seen of the
// sentence, and how far it has looked ahead, so that no text is read more
// than twice.
struct ReferenceScan {
  std::string_view text;
  std::size_t pos = 0;                  // where the pass goes on
  bool sentence_has_reference = false;  // since the last sentence break
  // The look-ahead has read the text up to here: to the start of a reference
  // that needs no context (then next_strong is that start), or to a sentence
  // break or the end (then next_strong is npos).
  std::size_t ahead_until = 0;
  std::size_t next_strong = std::string_view::npos;
};

// The next reference of the pass, in order, none overlapping, in time that
// grows linearly with the text. Any bytes are accepted.
std::optional<Recognized> next_reference(ReferenceScan& scan);

// The book that the whole of `name` names, in any form a reference may give
// it ("1 John", "1Jn", "I John", "Song of Songs", "Gen."), whatever its case
// and however weak the form; 0 when it names none.
BookIndex book_named(std::string_view name);

// The most references the text can hold: every reference's first number
// follows its name, so it is a run of digits whose nearest letter or digit
// before it ends a run of 2 to 16 letters, the lengths of the names' last
// words. Counting those takes one quick pass, and lets a caller size its
// results once.
std::size_t most_references(std::string_view text);

}  // namespace lumo
