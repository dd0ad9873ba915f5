// The file format of a data set: a table that only some calls need, kept out
// of the corpus so that what does not need it stays small. The generator of
// each data set writes this header before the set's own bytes, the body. A
// set that can be made from the corpus and something small also comes as a
// derived file: the header of the body, then only that something, from which
// the engine makes the body and checks it against the header. The native
// library embeds the stored file; the WebAssembly module is handed a file at
// run time. Everything is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lumo {

inline constexpr std::string_view DataSetMagic = "lumodata";
inline constexpr std::size_t DataSetNameSize = 16;

enum class DataSetEncoding : std::uint32_t {
  Stored = 0,   // the body follows the header
  Derived = 1,  // what the body is made from follows the header
};

struct DataSetHeader {
  char magic[8];               // DataSetMagic
  char name[DataSetNameSize];  // "words", padded with NUL bytes
  std::uint32_t format;        // the version of the body's layout
  DataSetEncoding encoding;
  std::uint64_t corpus;    // hash_bytes of the printed lines it was made from
  std::uint64_t size;      // bytes of the body
  std::uint64_t checksum;  // hash_bytes of the body
  std::uint64_t padding;   // 0: what follows starts 64-byte aligned
};
static_assert(sizeof(DataSetHeader) == 64);

// A 64-bit hash, eight bytes a step: enough to tell a data set made from
// another corpus, or truncated or damaged on its way, from the right one.
// Not meant to withstand anyone who forges a file on purpose.
inline std::uint64_t hash_bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t hash = 0x9e3779b97f4a7c15u ^ size;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xff51afd7ed558ccdu;
    hash ^= hash >> 32;
  };
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[at + static_cast<std::size_t>(i)];
    mix(word);
  }
  std::uint64_t tail = 0;
  for (std::size_t i = size; i > at; --i) tail = (tail << 8) | bytes[i - 1];
  mix(tail);
  return hash;
}

inline std::string_view data_set_name(const DataSetHeader& header) {
  const char* const end = static_cast<const char*>(std::memchr(header.name, '\0', DataSetNameSize));
  return {header.name, end ? static_cast<std::size_t>(end - header.name) : DataSetNameSize};
}

}  // namespace lumo
