/*
 * Turns one reference into passage events with a table-driven state machine. walk_reference sends
 * the Reference event, trims the text and passes its chunks one at a time to take_chunk.
 * take_chunk classifies each chunk as a book or a number, finds the row for the current state,
 * chunk kind and delimiter, and has carry_out perform that row's action on the shared
 * LookupContext. The context keeps the current book, chapter and open range start from chunk to
 * chunk and from one reference to the next, while the ReferenceWalk holds only the state and
 * whether to stop.
 */
#include "lookup/reference_machine.h"

#include <array>
#include <string>

#include "corpus/finder.h"
#include "lookup/book_names.h"
#include "text/unicode.h"

namespace lumo {

namespace {

enum class ChunkKind : std::uint8_t { Book, Number };

// Each action reads or updates the context's book, chapter and range start; n is the chunk's
// number, and the three book actions never use it.
enum class Action : std::uint8_t {
  None,
  PrintBook,         // first..last verse of the book
  OpenBookRange,     // range start := first verse of the book
  PrintChapter,      // chapter := n; first..last verse of chapter n
  SetChapter,        // chapter := n
  OpenChapterRange,  // range start := first verse of chapter n; chapter := n
  PrintVerse,        // verse n of the current chapter
  OpenVerseRange,    // range start := verse n of the current chapter
  CloseAtVerse,      // range start..verse n of the current chapter
  CloseAtChapter,    // range start..last verse of chapter n; chapter := n
  CloseAtBook,       // range start..last verse of the book
};

// Turns a state or a delimiter into a one-bit mask, so one table row can accept several of them;
// the largest values, 5 and 6, still fit in eight bits.
constexpr std::uint8_t bit(LookupState state) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(state));
}

constexpr std::uint8_t bit(Delimiter delimiter) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(delimiter));
}

struct Transition {
  std::uint8_t states;  // bits by LookupState
  ChunkKind kind;
  std::uint8_t delimiters;  // bits by Delimiter
  Action action;
  LookupState next;
};

using S = LookupState;
using D = Delimiter;

// These are the three states in which a range is open: a book here ends the range at that book
// (End) or names the book whose chapter ends it (Space).
constexpr std::uint8_t RangeEnds =
    bit(S::ExpectVerseRangeEnd) | bit(S::ExpectChapterRangeEnd) | bit(S::ExpectBookRangeEnd);
constexpr std::uint8_t EndOrComma = bit(D::End) | bit(D::Comma);

// The whole grammar: a combination missing here rejects the reference.
constexpr std::array<Transition, 14> Transitions = {{
    {bit(S::Start), ChunkKind::Book, EndOrComma, Action::PrintBook, S::Start},
    {bit(S::Start), ChunkKind::Book, bit(D::Space), Action::None, S::ExpectChapter},
    {bit(S::Start), ChunkKind::Book, bit(D::Dash), Action::OpenBookRange, S::ExpectBookRangeEnd},
    {bit(S::Start) | bit(S::ExpectChapter), ChunkKind::Number, EndOrComma, Action::PrintChapter,
     S::ExpectChapter},
    {bit(S::Start) | bit(S::ExpectChapter), ChunkKind::Number, bit(D::Colon), Action::SetChapter,
     S::ExpectVerse},
    {bit(S::Start) | bit(S::ExpectChapter), ChunkKind::Number, bit(D::Dash),
     Action::OpenChapterRange, S::ExpectChapterRangeEnd},
    {bit(S::ExpectVerse), ChunkKind::Number, EndOrComma, Action::PrintVerse, S::ExpectVerse},
    {bit(S::ExpectVerse), ChunkKind::Number, bit(D::Colon), Action::SetChapter, S::ExpectVerse},
    {bit(S::ExpectVerse), ChunkKind::Number, bit(D::Dash), Action::OpenVerseRange,
     S::ExpectVerseRangeEnd},
    {bit(S::ExpectVerseRangeEnd), ChunkKind::Number, EndOrComma, Action::CloseAtVerse,
     S::ExpectVerse},
    {bit(S::ExpectVerseRangeEnd) | bit(S::ExpectChapterRangeEnd), ChunkKind::Number, bit(D::Colon),
     Action::SetChapter, S::ExpectVerseRangeEnd},
    {bit(S::ExpectChapterRangeEnd), ChunkKind::Number, EndOrComma, Action::CloseAtChapter,
     S::ExpectChapter},
    {RangeEnds, ChunkKind::Book, bit(D::End), Action::CloseAtBook, S::Start},
    {RangeEnds, ChunkKind::Book, bit(D::Space), Action::None, S::ExpectChapterRangeEnd},
}};

// Returns the first row whose state and delimiter masks hold the given bits and whose kind
// matches; for example ExpectChapter, Number and Colon hit the SetChapter row, which leads to
// ExpectVerse.
const Transition* find_transition(LookupState state, ChunkKind kind, Delimiter delimiter) {
  for (const Transition& t : Transitions) {
    if ((t.states & bit(state)) && t.kind == kind && (t.delimiters & bit(delimiter))) return &t;
  }
  return nullptr;
}

// One or more ASCII digits with a value of at most 255; leading zeros allowed.
std::optional<std::uint8_t> parse_number(std::string_view chunk) {
  // The bound is checked after each digit, so the sum cannot overflow: "12" gives 12, "256" fails
  // once 256 exceeds 255, and "007" gives 7.
  if (chunk.empty()) return std::nullopt;
  unsigned value = 0;
  for (const char c : chunk) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

void report_message(const LookupContext& context, LookupProblemKind kind,
                    std::string_view message) {
  // Messages carry no verse range, so both indices are 0.
  context.sink({LookupEventKind::Message, 0, 0, message, kind});
}

// A passage with an end that is no verse (no book yet, a missing chapter)
// reports nothing.
void report_passage(const LookupContext& context, std::optional<VerseIndex> first,
                    std::optional<VerseIndex> last) {
  if (first && last) context.sink({LookupEventKind::Passage, *first, *last, {}});
}

void carry_out(LookupContext& c, Action action, std::uint8_t n) {
  switch (action) {
    case Action::None:
      break;
    case Action::PrintBook:
      report_passage(c, find_verse_index(c.book, 1, 1), find_verse_index(c.book, 0, 0));
      break;
    case Action::OpenBookRange:
      c.range_start = find_verse_index(c.book, 1, 1);
      break;
    case Action::PrintChapter:
      c.chapter = n;
      report_passage(c, find_verse_index(c.book, n, 1), find_verse_index(c.book, n, 0));
      break;
    case Action::SetChapter:
      c.chapter = n;
      break;
    case Action::OpenChapterRange:
      c.range_start = find_verse_index(c.book, n, 1);
      c.chapter = n;
      break;
    case Action::PrintVerse: {
      const auto verse = find_verse_index(c.book, c.chapter, n);
      report_passage(c, verse, verse);
      break;
    }
    case Action::OpenVerseRange:
      c.range_start = find_verse_index(c.book, c.chapter, n);
      break;
    case Action::CloseAtVerse:
      report_passage(c, c.range_start, find_verse_index(c.book, c.chapter, n));
      break;
    case Action::CloseAtChapter:
      c.chapter = n;
      report_passage(c, c.range_start, find_verse_index(c.book, n, 0));
      break;
    case Action::CloseAtBook:
      report_passage(c, c.range_start, find_verse_index(c.book, 0, 0));
      break;
  }
}

}  // namespace

void take_chunk(LookupContext& context, ReferenceWalk& walk, const Chunk& chunk) {
  // This is set before classification, so the chunk that ended the reference stops the walk
  // whatever then happens to it.
  if (chunk.delimiter == Delimiter::End) walk.done = true;

  ChunkKind kind = ChunkKind::Book;
  std::uint8_t number = 0;
  // A book becomes current at once, even if the reference is then rejected.
  if (const BookIndex book = resolve_book(chunk.text)) {
    context.book = book;
  } else if (const auto parsed = parse_number(chunk.text)) {
    kind = ChunkKind::Number;
    number = *parsed;
  } else {
    report_message(context, LookupProblemKind::UnknownChunk,
                   std::string("chunk is not a book or a number: ").append(chunk.text));
    walk.done = true;
    return;
  }

  // A state value past ExpectBookRangeEnd matches no row; it is reported and this chunk is
  // skipped, but the walk goes on unless this chunk was the last.
  const auto state_number = static_cast<unsigned>(walk.state);
  if (state_number > static_cast<unsigned>(LookupState::ExpectBookRangeEnd)) {
    report_message(
        context, LookupProblemKind::BrokenState,
        "Lookup state machine has gone bonkers (state is " + std::to_string(state_number) + ")!");
    return;
  }

  // For "john 3:16-18": the book with Space moves to ExpectChapter, 3 with Colon sets chapter 3,
  // 16 with Dash opens the range at 3:16, and 18 with End reports 3:16 to 3:18 and returns to
  // ExpectVerse.
  const Transition* transition = find_transition(walk.state, kind, chunk.delimiter);
  if (!transition) {
    report_message(
        context, LookupProblemKind::IncorrectReference,
        std::string("Incorrect reference found in lookup passage: '").append(walk.raw).append("'"));
    walk.done = true;
    return;
  }
  // The action runs before the state changes; for a book chunk, number is still 0.
  carry_out(context, transition->action, number);
  walk.state = transition->next;
}

// The Reference event goes out even for an empty reference, which then yields no chunk. A
// reference that ends in a delimiter, such as "john-", leaves an empty rest and stops with its
// range open and nothing reported.
void walk_reference(LookupContext& context, std::string_view raw_reference) {
  context.sink({LookupEventKind::Reference, 0, 0, raw_reference});
  ReferenceWalk walk{raw_reference};
  std::string_view remaining = trim_white_space(raw_reference);
  while (!walk.done && !remaining.empty()) {
    const Chunk chunk = next_chunk(remaining);
    remaining = chunk.rest;
    take_chunk(context, walk, chunk);
  }
}

}  // namespace lumo
