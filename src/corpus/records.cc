/*
 * Rebuilds verse records in their stored layout from the printed verse lines, and reads record
 * prefixes back. verse_line splits a line into its fields, record_prefix zero-pads chapter and
 * verse into the fixed 12-byte prefix, and verse_record appends the text to that prefix.
 * parse_record_prefix reads the fields back from fixed offsets, and book codes are matched against
 * RecordCodeTable. Every consistency failure throws std::logic_error through corrupt.
 */
#include "corpus/records.h"

#include <stdexcept>

#include "corpus/books.h"
#include "corpus/corpus_data.h"

namespace lumo {

namespace {

// A record that breaks its own layout cannot come from any input; only
// broken data or a broken caller gets here, and the caller decides what a
// failure of its own data means.
[[noreturn]] void corrupt(const std::string& problem, std::string_view record) {
  throw std::logic_error(problem + ": " + std::string(record));
}

bool is_continuation(char c) {
  // A UTF-8 continuation byte has the form 10xxxxxx. A field boundary that lands on one would
  // split a character.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::uint8_t parse_field(std::string_view field, std::string_view record) {
  // One leading '+' is skipped, so "+12" reads as 12. A lone "+" still fails as an empty field.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  unsigned value = 0;
  bool any = false;
  for (char c : field) {
    if (c < '0' || c > '9') corrupt("malformed number field in record", record);
    value = value * 10 + static_cast<unsigned>(c - '0');
    // The value is checked after each digit, so a long run of digits fails before unsigned
    // arithmetic could wrap.
    if (value > 255) corrupt("number field above 255 in record", record);
    any = true;
  }
  if (!any) corrupt("empty number field in record", record);
  return static_cast<std::uint8_t>(value);
}

// Left-pads with zeros to three digits, so "7" becomes "007". Digits that are already three or
// more long are written unchanged.
char* put_padded(char* out, std::string_view digits) {
  for (std::size_t i = digits.size(); i < 3; ++i) *out++ = '0';
  for (const char c : digits) *out++ = c;
  return out;
}

}  // namespace

VerseLine verse_line(std::size_t index) {
  if (index >= VerseCount) throw std::logic_error("verse index beyond the verse table");
  // "Ccc C:V text\n": the code is three bytes, chapter and verse plain digits.
  std::string_view line =
      verse_lines(static_cast<VerseIndex>(index), static_cast<VerseIndex>(index));
  line.remove_suffix(1);
  // The search starts at offset 4, past the three-byte code and its space, so the first ':' found
  // is the one that separates chapter from verse.
  const std::size_t colon = line.find(':', 4);
  const std::size_t space = line.find(' ', colon);
  return {line.substr(0, 3), line.substr(4, colon - 4), line.substr(colon + 1, space - colon - 1),
          line.substr(space + 1)};
}

RecordPrefix record_prefix(const VerseLine& line) {
  RecordPrefix prefix;
  char* out = prefix.data();
  for (const char c : line.code) *out++ = c;
  *out++ = ' ';
  out = put_padded(out, line.chapter);
  *out++ = ':';
  out = put_padded(out, line.verse);
  *out = '|';
  return prefix;
}

std::string verse_record(std::size_t index) {
  const VerseLine line = verse_line(index);
  const RecordPrefix prefix = record_prefix(line);
  std::string record(prefix.data(), prefix.size());
  record.append(line.text);
  return record;
}

VerseRef parse_record_prefix(std::string_view record) {
  // In "Gen 001:001|" the chapter is bytes 4 to 6 and the verse is bytes 8 to 10, so 11 bytes are
  // enough to read every field.
  if (record.size() < 11) corrupt("record shorter than its prefix", record);
  // Offset 11 is checked only when the record is longer than 11 bytes, so a record of exactly 11
  // bytes passes on its fields alone.
  for (std::size_t boundary : {3, 4, 7, 8, 11}) {
    if (boundary < record.size() && is_continuation(record[boundary]))
      corrupt("record prefix cuts a character", record);
  }
  VerseRef ref;
  ref.chapter = parse_field(record.substr(4, 3), record);
  ref.verse = parse_field(record.substr(8, 3), record);
  // An unknown code does not throw; it gives book 0.
  ref.book = book_index_of_code(record.substr(0, 3));
  return ref;
}

BookIndex book_index_of_code(std::string_view code) {
  for (BookIndex book = 1; book <= BookCount; ++book)
    if (RecordCodeTable[book] == code) return book;
  return 0;
}

std::string_view record_code_of(unsigned book) {
  // Book 0 is accepted and returns row 0 of the table.
  if (book > BookCount) throw std::logic_error("book index above 66: " + std::to_string(book));
  return RecordCodeTable[book];
}

}  // namespace lumo
