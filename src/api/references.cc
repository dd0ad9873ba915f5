// The public face of the recognizer: references found in prose, and the
// written forms of verse ranges.
#include <stdexcept>

#include "api/arguments.h"
#include "lumo/lumo.h"
#include "recognize/format.h"
#include "recognize/recognize.h"

namespace lumo {

namespace {

// Refuses the caller's ranges unless each is a real range.
void check_ranges(std::span<const VerseRange> ranges) {
  for (const VerseRange range : ranges) {
    if (range.last >= VerseCount) throw std::out_of_range("verse index past the last verse");
    if (range.first > range.last) throw std::invalid_argument("range ends before it starts");
  }
}

}  // namespace

std::vector<FoundReference> find_references(std::string_view text) {
  require_utf8(text, "text");
  std::vector<Recognized> recognized = recognize_references(text);
  std::vector<FoundReference> found;
  found.reserve(recognized.size());
  for (Recognized& reference : recognized) {
    FoundReference& out = found.emplace_back();
    out.start = reference.start;
    out.end = reference.end;
    out.book = reference.book;
    out.osis = osis_reference(reference.ranges);
    out.display = readable_reference(reference.ranges);
    out.ranges = std::move(reference.ranges);
    out.status = reference.status;
    out.problem = std::move(reference.problem);
  }
  return found;
}

std::string format_reference(std::span<const VerseRange> ranges) {
  check_ranges(ranges);
  return readable_reference(ranges);
}

std::string format_osis(std::span<const VerseRange> ranges) {
  check_ranges(ranges);
  return osis_reference(ranges);
}

}  // namespace lumo
