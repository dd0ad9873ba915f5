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
  std::vector<FoundReference> found;
  // Sized once, to a bound that a count of the places where a reference can
  // start gives: a vector grown by doubling moves every reference about twice
  // and takes ever larger blocks of fresh memory. What text such as "a1 a1"
  // makes the bound promise and no reference fills is never touched, and is
  // given back below when it is most of the block.
  found.reserve(most_references(text));
  ReferenceScan scan{text};
  while (std::optional<Recognized> reference = next_reference(scan)) {
    FoundReference& out = found.emplace_back();
    out.start = reference->start;
    out.end = reference->end;
    out.book = reference->book;
    write_reference_forms(reference->ranges, &out.display, &out.osis);
    out.ranges = std::move(reference->ranges);
    out.status = reference->status;
    out.problem = std::move(reference->problem);
  }
  if (found.size() < found.capacity() / 2) found.shrink_to_fit();
  return found;
}

std::string format_reference(std::span<const VerseRange> ranges) {
  check_ranges(ranges);
  std::string readable;
  write_reference_forms(ranges, &readable, nullptr);
  return readable;
}

std::string format_osis(std::span<const VerseRange> ranges) {
  check_ranges(ranges);
  std::string osis;
  write_reference_forms(ranges, nullptr, &osis);
  return osis;
}

std::string format_reference(const VerseRange* ranges, std::size_t count) {
  return format_reference(std::span<const VerseRange>(ranges, count));
}

std::string format_osis(const VerseRange* ranges, std::size_t count) {
  return format_osis(std::span<const VerseRange>(ranges, count));
}

}  // namespace lumo
