// The recognizer: finds the Bible references people write in prose
// ("Jn 3:16", "1 John 3:16-18", "Song of Songs 2:1; 4:7") and names the
// verses they stand for. Independent of the lookup's grammar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo {

// The verses first..last inclusive.
struct VerseSpan {
  VerseIndex first = 0;
  VerseIndex last = 0;

  friend bool operator==(const VerseSpan&, const VerseSpan&) = default;
};

enum class RecognizedStatus : std::uint8_t {
  Found,          // every part names verses
  NoSuchChapter,  // a part names a chapter the book lacks ("Ps 151")
  NoSuchVerse,    // a part names a verse the chapter lacks ("Jude 26")
  BackwardRange,  // a part ends before it starts ("Gen 1:5-3")
};

struct Recognized {
  std::size_t start = 0;  // byte offsets of the reference in the text
  std::size_t end = 0;
  BookIndex book = 0;
  std::vector<VerseSpan> spans;  // the parts that name verses, in the text's order
  RecognizedStatus status = RecognizedStatus::Found;
  std::string problem;  // for any other status: why, in words
};

// Every reference in the text, in order, none overlapping. Any bytes are
// accepted; the time taken grows linearly with the text.
std::vector<Recognized> recognize_references(std::string_view text);

}  // namespace lumo
