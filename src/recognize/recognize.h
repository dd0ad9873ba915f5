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

// The first reference that starts at or after `from`, which is 0 or the end
// of the reference found before: calling again from each one's end gives
// every reference of the text, in order, none overlapping, in time that grows
// linearly with the text. Any bytes are accepted.
std::optional<Recognized> next_reference(std::string_view text, std::size_t from);

// The book that the whole of `name` names, in any form a reference may give
// it ("1 John", "1Jn", "I John", "Song of Songs", "Gen."), whatever its case
// and however weak the form; 0 when it names none.
BookIndex book_named(std::string_view name);

// The most references the text can hold: every reference's first number
// follows its name, so it is a run of digits whose nearest letter or digit
// before it is a letter. Counting those takes one quick pass, and lets a
// caller size its results once.
std::size_t most_references(std::string_view text);

}  // namespace lumo
