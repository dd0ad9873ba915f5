#include "search/spans.h"

#include <algorithm>

namespace lumo {

// Sorts by start, then merges each span into the last kept one in place.
void join_overlaps(std::vector<ByteSpan>& spans) {
  std::sort(spans.begin(), spans.end(), [](ByteSpan a, ByteSpan b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  std::size_t kept = 0;
  for (const ByteSpan span : spans) {
    // Strict <: [0,3) and [3,5) touch without sharing a byte and stay apart.
    if (kept > 0 && span.start < spans[kept - 1].end) {
      spans[kept - 1].end = std::max(spans[kept - 1].end, span.end);
    } else {
      spans[kept++] = span;
    }
  }
  spans.resize(kept);
}

}  // namespace lumo
