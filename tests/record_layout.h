// The verse file's record layout, "Gen 001:001|In the beginning ...", rebuilt
// from the printed lines so that tests can compare the library with the
// source file record by record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/types.h"

namespace lumo {

struct VerseRef {
  BookIndex book = 0;
  std::uint8_t chapter = 0;
  std::uint8_t verse = 0;

  friend bool operator==(const VerseRef&, const VerseRef&) = default;
};

// Record `index` in the file's layout, without line feed.
std::string verse_record(std::size_t index);

// The book, chapter and verse of a record, read from its fixed-position
// prefix. A record too short, cut inside a character at a field boundary, or
// with a number field that is not 0 to 255 throws std::logic_error. An
// unknown code is no error and gives book 0.
VerseRef parse_record_prefix(std::string_view record);

// Every record's book, chapter and verse, by the layout, in the table's
// order: the one walk of the whole table that the tests compare the
// library's indexes with, made on first use.
const std::vector<VerseRef>& record_refs();

}  // namespace lumo
