// The data sets: tables that only some calls need, each made by a generator
// of its own into a file in the format of data_set_format.h. The native
// library embeds each file; a build that leaves them out to stay small (the
// WebAssembly module, whose page fetches a set when first needed) is handed
// the files at run time. A new set takes a row in DataSetTable, a generator
// and a call of lumo_data_set() in cmake/data_sets.cmake.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "corpus/data_set_format.h"

namespace lumo {

enum class DataSetId : std::uint8_t {
  Words,    // the word index of search and its table of word forms
  Marks,    // the KJV's marks (lumo/study.h)
  Strongs,  // the Strong's numbers of the words
  Lexicon,  // the Strong's lexicon
};

struct DataSetInfo {
  DataSetId id;
  std::string_view name;  // as in the file's header, and in the file name <name>.lumo
  std::uint32_t format;   // the layout version the engine reads
};

inline constexpr std::array<DataSetInfo, 4> DataSetTable = {{
    {DataSetId::Words, "words", 1},
    {DataSetId::Marks, "marks", 1},
    {DataSetId::Strongs, "strongs", 1},
    {DataSetId::Lexicon, "lexicon", 1},
}};

constexpr const DataSetInfo& data_set_info(DataSetId id) {
  return DataSetTable[static_cast<std::size_t>(id)];
}

// The bytes after the header of a data set: the file attached at run time,
// or else `built_in`, the symbol its generated object defines (a build that
// is handed the set at run time links a blank header there). Throws
// MissingDataSet when neither holds the set.
std::span<const std::uint8_t> data_set_bytes(DataSetId id, const unsigned char* built_in);

struct CheckedDataSet {
  DataSetId id = DataSetId::Words;
  DataSetEncoding encoding = DataSetEncoding::Stored;
  std::span<const std::uint8_t> contents;  // after the header: the body, or what it is made from
  std::uint64_t body_size = 0;
  std::uint64_t body_checksum = 0;
};

// Checks a data set file from outside the program: its header, a known name
// and format, that it was made from this corpus and, for a stored file, the
// body's size and checksum. Throws std::invalid_argument saying what is
// wrong.
CheckedDataSet check_data_set(std::span<const std::uint8_t> file);

// Keeps a copy of a set's body for the rest of the program's life, once its
// size and checksum are those the file's header promised and `check_body`
// (the engine's own check of its tables, throwing std::invalid_argument)
// has passed the copy, aligned as the tables need. Attaching the same set
// again changes nothing; another body for a set already attached throws
// std::invalid_argument, since calls running meanwhile may be reading the
// first.
void keep_data_set(const CheckedDataSet& set, std::span<const std::uint8_t> body,
                   void (*check_body)(std::span<const std::uint8_t> body));

}  // namespace lumo
