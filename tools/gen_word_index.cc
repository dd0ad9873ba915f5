// Build-time generator of the data set "words", the word index of the corpus
// with its table of word forms (src/search/word_index_builder.h). Writes two
// files of the set: the stored one, which the native library embeds, and the
// derived one, which holds the table of forms alone, for the WebAssembly
// module to make the same index from as the page first needs it.
// Usage: gen_word_index LINES_BIN FORMS_TXT STORED_OUTPUT DERIVED_OUTPUT
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "corpus/data_set.h"
#include "corpus/data_set_format.h"
#include "search/word_index_builder.h"
#include "whole_file.h"

namespace {

void write_set(const char* path, const lumo::DataSetHeader& header, const std::string& contents) {
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes += contents;
  lumo::write_whole_file(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: gen_word_index LINES_BIN FORMS_TXT STORED_OUTPUT DERIVED_OUTPUT\n";
    return 2;
  }
  const std::string lines = lumo::read_whole_file(argv[1]);
  const std::string forms = lumo::read_whole_file(argv[2]);
  std::string body;
  try {
    body = lumo::build_word_index(lines, forms);
  } catch (const std::invalid_argument& error) {
    std::cerr << "gen_word_index: " << error.what() << '\n';
    return 1;
  }
  const lumo::DataSetInfo& info = lumo::data_set_info(lumo::DataSetId::Words);
  lumo::DataSetHeader header{};
  std::memcpy(header.magic, lumo::DataSetMagic.data(), sizeof header.magic);
  std::memcpy(header.name, info.name.data(), info.name.size());
  header.format = info.format;
  header.corpus = lumo::hash_bytes(lines.data(), lines.size());
  header.size = body.size();
  header.checksum = lumo::hash_bytes(body.data(), body.size());
  header.encoding = lumo::DataSetEncoding::Stored;
  write_set(argv[3], header, body);
  header.encoding = lumo::DataSetEncoding::Derived;
  write_set(argv[4], header, forms);
  return 0;
}
