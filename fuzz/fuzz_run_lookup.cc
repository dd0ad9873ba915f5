// For a lookup string without line feeds, every printed line is a verse line,
// an empty line, or one of the three lookup messages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/output.h"
#include "cli/print_lookup.h"
#include "cli/print_verses.h"
#include "corpus/finder.h"
#include "corpus/records.h"
#include "fuzz_check.h"

namespace {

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
  std::string expected;
  lumo::Output out = lumo::capture_output(expected);
  lumo::print_verses(out, *index, *index);
  lumo::flush_output(out);
  return expected.size() == line.size() + 1 && expected.compare(0, line.size(), line) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view lookup(reinterpret_cast<const char*>(data), size);
  if (lookup.find('\n') != std::string_view::npos) return 0;
  std::string printed;
  lumo::Output out = lumo::capture_output(printed);
  lumo::run_lookup(out, lookup);
  lumo::flush_output(out);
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
