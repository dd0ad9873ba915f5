// References as people write them, found in free text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/lumo.h"

namespace lumo {

// The verses first..last inclusive.
struct VerseRange {
  VerseIndex first = 0;
  VerseIndex last = 0;

  friend bool operator==(const VerseRange&, const VerseRange&) = default;
};

enum class ReferenceStatus : std::uint8_t {
  Found,          // every part of the reference names verses
  NoSuchChapter,  // a part names a chapter the book lacks: "Ps 151"
  NoSuchVerse,    // a part names a verse the chapter lacks: "Jude 26", "Ps 23:7"
  BackwardRange,  // a part ends before it starts: "Gen 1:5-3"
};

struct FoundReference {
  std::size_t start = 0;  // byte offsets of the reference in the text, end excluded
  std::size_t end = 0;
  unsigned book = 0;               // 1 (Genesis) to 66 (Revelation)
  std::vector<VerseRange> ranges;  // the parts that name verses, in the text's order
  std::string osis;                // "John.3.16-John.3.18", "Ps.23", "Jude.1.3", joined by ','
  std::string display;             // "John 3:16–18", "Psalm 23", "Jude 3"
  ReferenceStatus status = ReferenceStatus::Found;
  std::string problem;  // unless Found: why, e.g. "Psalms has 150 chapters"
};

LUMO_API std::vector<FoundReference> find_references(std::string_view text);
LUMO_API std::string format_reference(std::span<const VerseRange> ranges);
LUMO_API std::string format_osis(std::span<const VerseRange> ranges);

}  // namespace lumo
