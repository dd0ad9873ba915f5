// The recognizer: finds the Bible references people write in prose
// ("Jn 3:16", "1 John 3:16-18", "Song of Songs 2:1; 4:7") and names the
// verses they stand for. Independent of the lookup's grammar.
#pragma once

#include <cstddef>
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

// Every reference in the text, in order, none overlapping. Any bytes are
// accepted; the time taken grows linearly with the text.
std::vector<Recognized> recognize_references(std::string_view text);

}  // namespace lumo
