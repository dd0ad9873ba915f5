/*
 * Rebuilds each verse's record, such as "Gen 001:001|In the beginning ...", from its printed line,
 * and reads the book, chapter and verse back from the record's fixed positions. verse_record pads
 * chapter and verse to three digits, so the fields start at fixed offsets. parse_record_prefix
 * reads those offsets and throws std::logic_error through corrupt on a malformed field.
 * record_refs runs both over every index once and keeps the result.
 */
#include "record_layout.h"

#include <stdexcept>

#include "corpus/books.h"
#include "corpus/verses.h"

namespace lumo {

namespace {

// Every layout error ends here, with the whole record in the message, so a failure shows which
// record broke.
[[noreturn]] void corrupt(const std::string& problem, std::string_view record) {
  throw std::logic_error(problem + ": " + std::string(record));
}

// The book whose record code is `code`, exactly; 0 for none.
BookIndex book_of_code(std::string_view code) {
  // Searches books 1 to BookCount with exact, case-sensitive comparison, so "gen" gives 0; index 0
  // is never searched and can mean none.
  for (BookIndex book = 1; book <= BookCount; ++book)
    if (RecordCodeTable[book] == code) return book;
  return 0;
}

// UTF-8 continuation bytes have the form 10xxxxxx; one at a field boundary means a multibyte
// character was split.
bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// An optional leading '+' is dropped, so "+12" reads 12. The bound is checked after each digit, so
// "256" fails at its third digit before the value can grow further.
std::uint8_t parse_field(std::string_view field, std::string_view record) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  unsigned value = 0;
  bool any = false;
  for (char c : field) {
    if (c < '0' || c > '9') corrupt("malformed number field in record", record);
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) corrupt("number field above 255 in record", record);
    any = true;
  }
  if (!any) corrupt("empty number field in record", record);
  return static_cast<std::uint8_t>(value);
}

// "7" becomes "007"; three or more digits are appended unchanged.
void put_padded(std::string& out, std::string_view digits) {
  for (std::size_t i = digits.size(); i < 3; ++i) out += '0';
  out += digits;
}

}  // namespace

std::string verse_record(std::size_t index) {
  const VerseLine line = verse_line(index);
  std::string record(line.code);
  record += ' ';
  put_padded(record, line.chapter);
  record += ':';
  put_padded(record, line.verse);
  record += '|';
  record += line.text;
  return record;
}

VerseRef parse_record_prefix(std::string_view record) {
  if (record.size() < 11) corrupt("record shorter than its prefix", record);
  // These are the offsets of the space, chapter, colon, verse and bar. Each byte must start a
  // character, so every field both ends and begins on a character boundary; offset 11 is checked
  // only when the record is longer than its prefix.
  for (std::size_t boundary : {3, 4, 7, 8, 11}) {
    if (boundary < record.size() && is_continuation(record[boundary]))
      corrupt("record prefix cuts a character", record);
  }
  VerseRef ref;
  ref.chapter = parse_field(record.substr(4, 3), record);
  ref.verse = parse_field(record.substr(8, 3), record);
  ref.book = book_of_code(record.substr(0, 3));
  return ref;
}

const std::vector<VerseRef>& record_refs() {
  // A function-local static: built on the first call, with initialization the language makes
  // thread-safe, then shared for the program's life.
  static const std::vector<VerseRef> refs = [] {
    std::vector<VerseRef> walked;
    walked.reserve(VerseCount);
    for (std::size_t i = 0; i < VerseCount; ++i)
      walked.push_back(parse_record_prefix(verse_record(i)));
    return walked;
  }();
  return refs;
}

}  // namespace lumo
