// The public face of the recognizer: references found in prose, and the
// written forms of verse ranges.
#include <stdexcept>

#include "lumo/lumo.h"
#include "recognize/format.h"
#include "recognize/recognize.h"
#include "text/utf8.h"

namespace lumo {

namespace {

ReferenceStatus public_status(RecognizedStatus status) {
  switch (status) {
    case RecognizedStatus::Found:
      return ReferenceStatus::Found;
    case RecognizedStatus::NoSuchChapter:
      return ReferenceStatus::NoSuchChapter;
    case RecognizedStatus::NoSuchVerse:
      return ReferenceStatus::NoSuchVerse;
    case RecognizedStatus::BackwardRange:
      return ReferenceStatus::BackwardRange;
  }
  return ReferenceStatus::Found;
}

// The caller's ranges as the engine's, refused unless each is a real range.
std::vector<VerseSpan> checked_spans(std::span<const VerseRange> ranges) {
  std::vector<VerseSpan> spans;
  spans.reserve(ranges.size());
  for (const VerseRange range : ranges) {
    if (range.last >= VerseCount) throw std::out_of_range("verse index past the last verse");
    if (range.first > range.last) throw std::invalid_argument("range ends before it starts");
    spans.push_back({range.first, range.last});
  }
  return spans;
}

}  // namespace

std::vector<FoundReference> find_references(std::string_view text) {
  if (!is_valid_utf8(text)) throw std::invalid_argument("text is not valid UTF-8");
  std::vector<Recognized> recognized = recognize_references(text);
  std::vector<FoundReference> found;
  found.reserve(recognized.size());
  for (Recognized& reference : recognized) {
    FoundReference out;
    out.start = reference.start;
    out.end = reference.end;
    out.book = reference.book;
    out.ranges.reserve(reference.spans.size());
    for (const VerseSpan span : reference.spans) out.ranges.push_back({span.first, span.last});
    out.osis = osis_reference(reference.spans);
    out.display = readable_reference(reference.spans);
    out.status = public_status(reference.status);
    out.problem = std::move(reference.problem);
    found.push_back(std::move(out));
  }
  return found;
}

std::string format_reference(std::span<const VerseRange> ranges) {
  return readable_reference(checked_spans(ranges));
}

std::string format_osis(std::span<const VerseRange> ranges) {
  return osis_reference(checked_spans(ranges));
}

}  // namespace lumo
