/*
 * Drives walk_lookup_events and take_chunk directly and compares the events they report, in order,
 * against expected lists. A Collector turns each event into a SeenEvent holding its kind and its
 * first and last verse index, plus the text only for messages. Cases cover a lookup of several
 * references, a backward range, and a walk whose state lies outside the machine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lookup/lookup.h"
#include "lookup/reference_machine.h"

namespace lumo {
namespace {

struct SeenEvent {
  LookupEventKind kind;
  VerseIndex first;
  VerseIndex last;
  std::string message;

  // Defaulted equality compares all four fields, and PrintTo lets gtest show mismatched events
  // readably.
  friend bool operator==(const SeenEvent&, const SeenEvent&) = default;
  friend void PrintTo(const SeenEvent& e, std::ostream* os) {
    *os << "{" << static_cast<int>(e.kind) << ", " << e.first << ", " << e.last << ", \""
        << e.message << "\"}";
  }
};

struct Collector {
  std::vector<SeenEvent> seen;
  void operator()(const LookupEvent& event) {
    // A reference's raw text is checked where the groups are built.
    const std::string_view text = event.kind == LookupEventKind::Message ? event.message : "";
    seen.push_back({event.kind, event.first, event.last, std::string(text)});
  }
};

std::vector<SeenEvent> walk(std::string_view lookup) {
  Collector collector;
  walk_lookup_events(lookup, collector);
  return collector.seen;
}

constexpr auto Reference = LookupEventKind::Reference;
constexpr auto Passage = LookupEventKind::Passage;
constexpr auto Message = LookupEventKind::Message;

TEST(LookupEvents, WalkReportsEventsInOrder) {
  // Each reference opens with a Reference event. The chunk x yields a message instead of a
  // passage, and the bare 3:1 still resolves to John 3:1, using the book from an earlier
  // reference.
  const std::vector<SeenEvent> seen = walk("Jn 3:16-18, 20; x; 3:1");
  const std::vector<SeenEvent> expected = {
      {Reference, 0, 0, ""},
      {Passage, 26136, 26138, ""},
      {Passage, 26140, 26140, ""},
      {Reference, 0, 0, ""},
      {Message, 0, 0, "chunk is not a book or a number: x"},
      {Reference, 0, 0, ""},
      {Passage, 26121, 26121, ""},
  };
  EXPECT_EQ(seen, expected);
}

TEST(LookupEvents, BackwardRangeIsAnEmptyPassage) {
  const std::vector<SeenEvent> seen = walk("john 5-3; 3:16; 99");
  // John 5:1 is 26211 and John 3 ends at 26156; chapter 99 has no verses at all.
  const std::vector<SeenEvent> expected = {
      {Reference, 0, 0, ""},       {Passage, 26211, 26156, ""}, {Reference, 0, 0, ""},
      {Passage, 26136, 26136, ""}, {Reference, 0, 0, ""},
  };
  EXPECT_EQ(seen, expected);
}

TEST(LookupEvents, StateOutsideTheMachineIsReportedAndSkipped) {
  Collector collector;
  LookupContext context{collector, 0, 0, std::nullopt};
  // Casting 6 to LookupState gives a state the machine does not handle, so each chunk taken
  // reports the message below.
  ReferenceWalk walk{"jude 1", static_cast<LookupState>(6)};
  take_chunk(context, walk, next_chunk("jude 1"));
  // The book is taken before the state is looked at; the reference goes on.
  EXPECT_EQ(context.book, 65);
  EXPECT_FALSE(walk.done);
  take_chunk(context, walk, next_chunk("1"));
  EXPECT_TRUE(walk.done);
  const std::vector<SeenEvent> expected = {
      {Message, 0, 0, "Lookup state machine has gone bonkers (state is 6)!"},
      {Message, 0, 0, "Lookup state machine has gone bonkers (state is 6)!"},
  };
  EXPECT_EQ(collector.seen, expected);
}

}  // namespace
}  // namespace lumo
