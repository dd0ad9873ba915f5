// The marks of a verse, read from the marks blob (study/study_data.h).
#include <stdexcept>

#include "lumo/study.h"
#include "study/study_data.h"

namespace lumo {

static_assert(MarkKindNames.size() == 3 && static_cast<int>(MarkKind::DivineName) == 2,
              "MarkKind follows the data's kinds");

std::string_view mark_kind_name(MarkKind kind) {
  return MarkKindNames.at(static_cast<std::size_t>(kind));
}

VerseMarks verse_marks(std::size_t index) {
  if (index >= VerseCount) throw std::out_of_range("verse index at or past verse_count()");
  const unsigned char* const blob = lumo_study_marks;
  const unsigned char* const offsets = blob + 4;
  const unsigned char* const records = offsets + 4 * (VerseCount + 1);
  const unsigned char* const pool = blob + load_u32(blob);
  const std::uint32_t begin = load_u32(offsets + 4 * index);
  VerseMarks marks;
  if (begin == load_u32(offsets + 4 * (index + 1))) return marks;

  const unsigned char* at = records + begin;
  const unsigned flags = at[0], spans = at[1], lines = at[2], notes = at[3];
  at += 4;
  const auto text = [&] {
    const std::string_view view(reinterpret_cast<const char*>(pool + load_u32(at)),
                                load_u16(at + 4));
    at += 6;
    return view;
  };
  marks.paragraph = flags & MarksParagraph;
  if (flags & MarksTitle) marks.title = text();
  if (flags & MarksSubscription) marks.subscription = text();
  marks.spans.reserve(spans);
  for (unsigned i = 0; i < spans; ++i, at += 5)
    marks.spans.push_back({static_cast<MarkKind>(at[0]), load_u16(at + 1), load_u16(at + 3)});
  marks.lines.reserve(lines);
  for (unsigned i = 0; i < lines; ++i, at += 2) marks.lines.push_back(load_u16(at));
  marks.notes.reserve(notes);
  for (unsigned i = 0; i < notes; ++i) {
    const std::size_t note_at = load_u16(at);
    at += 2;
    marks.notes.push_back({note_at, text()});
  }
  return marks;
}

}  // namespace lumo
