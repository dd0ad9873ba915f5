// The marks of a verse, read from the marks set (study/study_data.h).
#include <stdexcept>
#include <string>

#include "corpus/verses.h"
#include "lumo/study.h"
#include "study/study_data.h"

namespace lumo {

// Ties the enumeration to the table of names: three kinds, with DivineName as the third.
static_assert(MarkKindNames.size() == 3 && static_cast<int>(MarkKind::DivineName) == 2,
              "MarkKind follows the data's kinds");

// at() throws std::out_of_range for a kind that lies outside the table.
std::string_view mark_kind_name(MarkKind kind) {
  return MarkKindNames.at(static_cast<std::size_t>(kind));
}

// The body holds a u32 pool offset, then VerseCount + 1 u32 record offsets relative to the records
// area, then the records, then the text pool. Verse i's record runs from offset i to offset i + 1;
// equal offsets mean the verse has no marks.
VerseMarks verse_marks(std::size_t index) {
  if (index >= VerseCount) throw std::out_of_range("verse index at or past verse_count()");
  const unsigned char* const blob = marks_body();
  const unsigned char* const offsets = blob + 4;
  const unsigned char* const records = offsets + 4 * (VerseCount + 1);
  const unsigned char* const pool = blob + load_u32(blob);
  const std::uint32_t begin = load_u32(offsets + 4 * index);
  VerseMarks marks;
  if (begin == load_u32(offsets + 4 * (index + 1))) return marks;

  const unsigned char* at = records + begin;
  // The record's four-byte head: flags, then the counts of spans, lines and notes.
  const unsigned flags = at[0], spans = at[1], lines = at[2], notes = at[3];
  at += 4;
  // Each text is a u32 offset into the pool and a u16 length, six bytes in all.
  const auto text = [&] {
    const std::string_view view(reinterpret_cast<const char*>(pool + load_u32(at)),
                                load_u16(at + 4));
    at += 6;
    return view;
  };
  // The parts are read in the record's order: title and subscription when flagged, then 5-byte
  // spans, 2-byte lines, and notes made of a u16 place and a text.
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

// Checks everything that verse_marks later reads without checks: each record's bounds, every
// field, the span kinds, the places against the verse's text length, and that no bytes are left
// over. Problems in the header are reported as verse 0.
void check_marks_body(std::span<const std::uint8_t> body) {
  const auto fail = [](std::size_t verse, const char* problem) {
    throw std::invalid_argument("the marks of verse " + std::to_string(verse) + ": " + problem);
  };
  // The header is the pool offset plus VerseCount + 1 record offsets.
  const std::size_t header = 4 + 4 * (VerseCount + 1);
  if (body.size() < header) fail(0, "the set is too short for its table");
  const unsigned char* const blob = body.data();
  const std::size_t pool = load_u32(blob);
  if (pool < header || pool > body.size()) fail(0, "the text pool lies outside the set");
  // The byte length of the records area, which lies between the header and the pool.
  const std::size_t records = pool - header;
  for (std::size_t verse = 0; verse < VerseCount; ++verse) {
    const std::size_t begin = load_u32(blob + 4 + 4 * verse);
    const std::size_t end = load_u32(blob + 4 + 4 * (verse + 1));
    if (begin > end || end > records) fail(verse, "its record lies outside the records");
    if (begin == end) continue;
    const unsigned char* at = blob + header + begin;
    const unsigned char* const stop = blob + header + end;
    const std::size_t length = verse_line(verse).text.size();
    const auto take = [&](std::size_t bytes) {
      // Compares the bytes that remain, so `at` never moves past `stop`.
      if (static_cast<std::size_t>(stop - at) < bytes) fail(verse, "its record is cut short");
      const unsigned char* const here = at;
      at += bytes;
      return here;
    };
    const auto text = [&] {
      const unsigned char* const field = take(6);
      // The offset and the length are summed in size_t, so an offset near the top of the u32 range
      // cannot wrap to a small value.
      if (load_u32(field) + std::size_t{load_u16(field + 4)} > body.size() - pool)
        fail(verse, "a text lies outside the pool");
    };
    const unsigned char* const counts = take(4);
    if (counts[0] & MarksTitle) text();
    if (counts[0] & MarksSubscription) text();
    for (unsigned i = 0; i < counts[1]; ++i) {
      const unsigned char* const span = take(5);
      if (span[0] >= MarkKindNames.size()) fail(verse, "a span of no known kind");
      // A span must be non-empty and end within the verse's text. With a text length of 20, (3, 7)
      // passes, while (7, 7) and (5, 21) fail.
      if (load_u16(span + 1) >= load_u16(span + 3) || load_u16(span + 3) > length)
        fail(verse, "a span outside its text");
    }
    for (unsigned i = 0; i < counts[2]; ++i)
      if (load_u16(take(2)) > length) fail(verse, "a line outside its text");
    for (unsigned i = 0; i < counts[3]; ++i) {
      if (load_u16(take(2)) > length) fail(verse, "a note outside its text");
      text();
    }
    // A record must end exactly where its marks end, so it has no trailing bytes.
    if (at != stop) fail(verse, "its record is longer than its marks");
  }
}

}  // namespace lumo
