/*
 * Builds expected verse text two ways: by sending a range through print_verses into a string, and
 * by reformatting the fixed-column records of verses.txt.
 */
#include "expected_verses.h"

#include "cli/run.h"
#include "cli/writer.h"
#include "run_app.h"

namespace lumo::testing {

std::string printed_verses(VerseIndex first, VerseIndex last) {
  std::string text;
  Writer out = capture_writer(text);
  print_verses(out, {first, last});
  // Without the flush, output still buffered in the writer would be missing from the returned
  // text.
  flush_writer(out);
  return text;
}

std::string corpus_file_as_verse_lines() {
  const std::string corpus = read_file(LUMO_SOURCE_DIR "/src/corpus/data/verses.txt");
  std::string lines;
  std::size_t pos = 0;
  while (pos < corpus.size()) {
    const std::size_t end = corpus.find('\n', pos);
    const std::string record = corpus.substr(pos, end - pos);
    lines += record.substr(0, 3) + " " + std::to_string(std::stoi(record.substr(4, 3))) + ":" +
             std::to_string(std::stoi(record.substr(8, 3))) + " " + record.substr(12) + "\n";
    pos = end + 1;
  }
  return lines;
}

}  // namespace lumo::testing
