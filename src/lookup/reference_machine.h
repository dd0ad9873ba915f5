// The state machine that reads the chunks of one reference and turns them
// into passages: books, chapters, verses, ranges of each, and lists.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "lookup/events.h"
#include "lookup/normalize.h"
#include "lumo/types.h"

namespace lumo {

enum class LookupState : std::uint8_t {
  Start = 0,                  // a reference begins, or a book was just reported
  ExpectChapter = 1,          // after a book and a space, or a reported chapter
  ExpectVerse = 2,            // after "chapter:", or a reported verse
  ExpectVerseRangeEnd = 3,    // a range is open; its end verse or a book comes next
  ExpectChapterRangeEnd = 4,  // a range is open; its end chapter comes next
  ExpectBookRangeEnd = 5,     // a range opened at a whole book; its end book comes next
};

// Lives for one whole lookup string: the book named last stays current
// across references.
struct LookupContext {
  LookupSink sink;
  BookIndex book = 0;
  std::uint8_t chapter = 0;
  std::optional<VerseIndex> range_start;
};

// Lives for one reference.
struct ReferenceWalk {
  std::string_view raw;  // as split off, untrimmed; quoted when rejected
  LookupState state = LookupState::Start;
  bool done = false;
};

// Classifies one chunk, carries out its transition and reports its events;
// sets walk.done after the last chunk or a rejection.
void take_chunk(LookupContext& context, ReferenceWalk& walk, const Chunk& chunk);

// Reports the reference's opening event, then takes its chunks until the
// text runs out or the reference is rejected.
void walk_reference(LookupContext& context, std::string_view raw_reference);

}  // namespace lumo
