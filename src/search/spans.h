// Spans of bytes in a verse's text, and their joining: the matches of a
// search, and anything else laid out as [start, end).
#pragma once

#include <cstddef>
#include <vector>

namespace lumo {

struct ByteSpan {
  std::size_t start = 0;  // end excluded
  std::size_t end = 0;

  friend bool operator==(const ByteSpan&, const ByteSpan&) = default;
};

// Sorts spans and joins those that share a byte.
void join_overlaps(std::vector<ByteSpan>& spans);

}  // namespace lumo
