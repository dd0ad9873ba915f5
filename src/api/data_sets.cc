// lumo::attach_data_set: makes the body of a derived file, and hands every
// body to the engine that reads it for the checks of its own tables before
// the set is kept.
#include <stdexcept>
#include <string>

#include "corpus/corpus_data.h"
#include "corpus/data_set.h"
#include "lumo/lumo.h"
#include "search/word_index.h"
#include "search/word_index_builder.h"
#include "study/study_data.h"

namespace lumo {

namespace {

void check_words(std::span<const std::uint8_t> body) {
  checked_word_index(body);
}

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string attach_data_set(const std::uint8_t* bytes, std::size_t size) {
  const std::span<const std::uint8_t> file(bytes, size);
  const CheckedDataSet set = check_data_set(file);
  switch (set.id) {
    case DataSetId::Words:
      if (set.encoding == DataSetEncoding::Derived) {
        // The file holds the table of forms; the rest comes from the corpus.
        const std::string body = build_word_index(
            verse_lines(0, VerseCount - 1),
            {reinterpret_cast<const char*>(set.contents.data()), set.contents.size()});
        keep_data_set(set, bytes_of(body), check_words);
      } else {
        keep_data_set(set, set.contents, check_words);
      }
      break;
    case DataSetId::Marks:
    case DataSetId::Strongs:
    case DataSetId::Lexicon: {
      // The study data is only ever stored: nothing smaller makes it.
      if (set.encoding != DataSetEncoding::Stored)
        throw std::invalid_argument("data set '" + std::string(data_set_info(set.id).name) +
                                    "' comes stored only");
      void (*const check)(std::span<const std::uint8_t>) =
          set.id == DataSetId::Marks     ? check_marks_body
          : set.id == DataSetId::Strongs ? check_strongs_body
                                         : check_lexicon_body;
      keep_data_set(set, set.contents, check);
      break;
    }
  }
  return std::string(data_set_info(set.id).name);
}

}  // namespace lumo
