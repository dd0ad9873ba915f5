// Two checks per input. The bytes, read as a list of references of the common
// forms (book and chapter, a verse, a verse range, a chapter range), give a
// lookup string whose printed verses are compared with a literal walk of the
// verse file on disk that finds both ends of every passage. The bytes as a
// lookup string of their own (without line feeds) print only verse lines,
// empty lines and the three lookup messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/run.h"
#include "cli/writer.h"
#include "corpus/books.h"
#include "corpus/finder.h"
#include "corpus/verses.h"
#include "fuzz_check.h"
#include "lookup/book_names.h"
#include "verse_file.h"

namespace {

constexpr std::uint64_t MaxCheckedBytes = 2 * 4'600'000;

bool is_message(std::string_view line) {
  return line.starts_with("chunk is not a book or a number: ") ||
         (line.starts_with("Incorrect reference found in lookup passage: '") &&
          line.ends_with("'")) ||
         (line.starts_with("Lookup state machine has gone bonkers (state is ") &&
          line.ends_with(")!"));
}

// A verse line is exactly what the printer gives for the verse it names.
bool is_verse_line(std::string_view line) {
  const std::size_t space = line.find(' ');
  const std::size_t colon = line.find(':');
  if (space != 3 || colon == std::string_view::npos) return false;
  const lumo::BookIndex book = lumo::book_index_of_code(line.substr(0, 3));
  const std::size_t verse_end = line.find(' ', colon);
  if (book == 0 || verse_end == std::string_view::npos) return false;
  const int chapter = std::stoi(std::string(line.substr(4, colon - 4)));
  const int verse = std::stoi(std::string(line.substr(colon + 1, verse_end - colon - 1)));
  if (chapter < 1 || chapter > 255 || verse < 1 || verse > 255) return false;
  const auto index = lumo::find_verse_index(book, static_cast<std::uint8_t>(chapter),
                                            static_cast<std::uint8_t>(verse));
  if (!index) return false;
  // One writer for every line: a whole Bible of lines must stay well inside
  // the fuzzer's time limit.
  static std::string expected;
  static lumo::Writer out = lumo::capture_writer(expected);
  expected.clear();
  lumo::print_verses(out, {*index, *index});
  lumo::flush_writer(out);
  return expected.size() == line.size() + 1 && expected.compare(0, line.size(), line) == 0;
}

// The passage end finder, step by step: walk every record, keep the marks,
// answer the exact verse at once. Books are numbered by the order in which
// their codes first appear in the file. -1 is no verse.
long find_in_file(int book, int chapter, int verse) {
  const auto& verses = lumo::model::file_verses();
  long chapter_mark = -1;
  long end_mark = -1;
  for (std::size_t i = 0; i < verses.size(); ++i) {
    const int record_book = verses[i].book;
    const bool in_chapter = record_book == book && verses[i].chapter == chapter && chapter != 0;
    if (in_chapter && verse != 0 && verses[i].verse == verse) return static_cast<long>(i);
    if (in_chapter && verse != 0) chapter_mark = static_cast<long>(i);
    if (in_chapter && verse == 0) end_mark = static_cast<long>(i);
    if (chapter == 0 && record_book == book) end_mark = static_cast<long>(i);
  }
  return chapter == 0 || verse == 0 ? end_mark : chapter_mark;
}

struct ModelLookup {
  std::string text;
  std::string printed;
};

// Five bytes a reference: book, form, and three numbers.
ModelLookup structured_lookup(const std::uint8_t* data, std::size_t size) {
  ModelLookup lookup;
  for (std::size_t at = 0; at + 5 <= size && at < 60; at += 5) {
    const int book = 1 + data[at] % 66;
    const int form = data[at + 1] % 4;
    const int c = 1 + data[at + 2] % 152;
    const int v = 1 + data[at + 3] % 180;
    const int w = 1 + data[at + 4] % 180;
    std::string reference(lumo::BookNameTable[book].abbreviation);
    reference += " " + std::to_string(c);
    long first = -1;
    long last = -1;
    switch (form) {
      case 0:
        first = find_in_file(book, c, 1), last = find_in_file(book, c, 0);
        break;
      case 1:
        reference += ":" + std::to_string(v);
        first = last = find_in_file(book, c, v);
        break;
      case 2:
        reference += ":" + std::to_string(v) + "-" + std::to_string(w);
        first = find_in_file(book, c, v), last = find_in_file(book, c, w);
        break;
      default:
        reference += "-" + std::to_string(w);
        first = find_in_file(book, c, 1), last = find_in_file(book, w, 0);
        break;
    }
    if (!lookup.text.empty()) lookup.text += "; ";
    lookup.text += reference;
    lookup.printed += "\n";
    if (first >= 0 && last >= first)
      for (long i = first; i <= last; ++i)
        lookup.printed += lumo::model::file_verses()[static_cast<std::size_t>(i)].printed;
  }
  return lookup;
}

std::string print_lookup(std::string_view lookup) {
  std::string printed;
  lumo::Writer out = lumo::capture_writer(printed);
  lumo::run_lookup(out, lookup);
  lumo::flush_writer(out);
  return printed;
}

}  // namespace

// Reading and lower-casing the verse file takes seconds; done before the
// first input so that it does not count against the timeout.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::model::file_verses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ModelLookup model = structured_lookup(data, size);
  if (!model.text.empty()) FUZZ_CHECK(print_lookup(model.text) == model.printed);

  const std::string_view lookup(reinterpret_cast<const char*>(data), size);
  if (lookup.find('\n') != std::string_view::npos) return 0;
  // A few bytes ask for the whole Bible many times over ("gen-rev;gen-rev;..."),
  // and checking every line costs time in proportion. Past two Bibles the
  // lines are the same as in shorter inputs, so only their count is taken.
  lumo::Writer counter = lumo::count_writer();
  lumo::run_lookup(counter, lookup);
  lumo::flush_writer(counter);
  if (lumo::writer_bytes_written(counter) > MaxCheckedBytes) return 0;
  std::string printed;
  lumo::Writer out = lumo::capture_writer(printed);
  lumo::run_lookup(out, lookup);
  lumo::flush_writer(out);
  FUZZ_CHECK(printed.empty() || printed.back() == '\n');
  std::size_t start = 0;
  while (start < printed.size()) {
    const std::size_t end = printed.find('\n', start);
    const std::string_view line(printed.data() + start, end - start);
    FUZZ_CHECK(line.empty() || is_message(line) || is_verse_line(line));
    start = end + 1;
  }
  return 0;
}
