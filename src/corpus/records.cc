#include "corpus/records.h"

#include <string>

#include "cli/fatal.h"
#include "corpus/books.h"
#include "corpus/corpus_data.h"

namespace lumo {

namespace {

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::uint8_t parse_field(std::string_view field, std::string_view record) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  unsigned value = 0;
  bool any = false;
  for (char c : field) {
    if (c < '0' || c > '9') fatal_error("malformed number field in record: " + std::string(record));
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) fatal_error("number field above 255 in record: " + std::string(record));
    any = true;
  }
  if (!any) fatal_error("empty number field in record: " + std::string(record));
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string_view verse_record(std::uint32_t index) {
  if (index >= VerseCount) fatal_error("verse index beyond the verse table");
  return {lumo_records + RecordStarts[index], RecordStarts[index + 1] - RecordStarts[index]};
}

VerseRef parse_record_prefix(std::string_view record) {
  if (record.size() < 11) fatal_error("record shorter than its prefix: " + std::string(record));
  for (std::size_t boundary : {3, 4, 7, 8, 11}) {
    if (boundary < record.size() && is_continuation(record[boundary]))
      fatal_error("record prefix cuts a character: " + std::string(record));
  }
  VerseRef ref;
  ref.chapter = parse_field(record.substr(4, 3), record);
  ref.verse = parse_field(record.substr(8, 3), record);
  ref.book = book_index_of_code(record.substr(0, 3));
  return ref;
}

BookIndex book_index_of_code(std::string_view code) {
  for (BookIndex book = 1; book <= BookCount; ++book)
    if (RecordCodeTable[book] == code) return book;
  return 0;
}

std::string_view record_code_of(unsigned book) {
  if (book > BookCount) fatal_error("book index above 66: " + std::to_string(book));
  return RecordCodeTable[book];
}

}  // namespace lumo
