/*
 * Hands the engine each data set's body, taking a file attached at run time before the one built
 * in, and checks and keeps files handed over from outside. check_data_set reads a file's header
 * and checks its name, layout, encoding and corpus hash, plus the body's size and checksum for a
 * stored file. keep_data_set copies a body into 64-byte-aligned memory, runs the engine's check on
 * the copy and publishes it in AttachedSets. data_set_bytes reads that slot with acquire order, so
 * it sees the Attached fully filled in.
 */
#include "corpus/data_set.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "corpus/corpus_data.h"
#include "corpus/data_set_format.h"
#include "lumo/types.h"

namespace lumo {

namespace {

// A body handed over at run time, kept until the program ends: calls may
// read it at any time, from any thread.
struct Attached {
  const std::uint8_t* body = nullptr;
  std::size_t size = 0;
  std::uint64_t checksum = 0;
};

// One slot per row of DataSetTable, indexed by DataSetId; null until a set is attached, and filled
// at most once, since keep_data_set only swaps in over null.
std::array<std::atomic<const Attached*>, DataSetTable.size()> AttachedSets{};

// Copying out, rather than casting the pointer, reads a header whose bytes need not be aligned for
// DataSetHeader.
DataSetHeader header_of(const void* file) {
  DataSetHeader header;
  std::memcpy(&header, file, sizeof header);
  return header;
}

bool has_magic(const DataSetHeader& header) {
  return std::string_view(header.magic, sizeof header.magic) == DataSetMagic;
}

// The hash of the printed lines, which every data set records as the corpus
// it was made from.
std::uint64_t corpus_hash() {
  // Hashed once, on the first call, over every printed line.
  static const std::uint64_t hash = [] {
    const std::string_view lines = verse_lines(0, VerseCount - 1);
    return hash_bytes(lines.data(), lines.size());
  }();
  return hash;
}

std::string quoted(DataSetId id) {
  return "data set '" + std::string(data_set_info(id).name) + "'";
}

}  // namespace

std::span<const std::uint8_t> data_set_bytes(DataSetId id, const unsigned char* built_in) {
  if (const Attached* attached =
          AttachedSets[static_cast<std::size_t>(id)].load(std::memory_order_acquire))
    return {attached->body, attached->size};
  const DataSetHeader header = header_of(built_in);
  // The blank header of a build without the set carries no magic.
  if (!has_magic(header)) throw MissingDataSet(std::string(data_set_info(id).name));
  return {reinterpret_cast<const std::uint8_t*>(built_in) + sizeof header,
          static_cast<std::size_t>(header.size)};
}

CheckedDataSet check_data_set(std::span<const std::uint8_t> file) {
  if (file.size() < sizeof(DataSetHeader))
    throw std::invalid_argument("not a lumo data set: too short for its header");
  const DataSetHeader header = header_of(file.data());
  if (!has_magic(header)) throw std::invalid_argument("not a lumo data set");
  const std::string_view name = data_set_name(header);
  const DataSetInfo* info = nullptr;
  // Found by the name in the header, since that is all the file says of which set it is.
  for (const DataSetInfo& row : DataSetTable)
    if (row.name == name) info = &row;
  if (info == nullptr) throw std::invalid_argument("unknown data set '" + std::string(name) + "'");
  if (header.format != info->format)
    throw std::invalid_argument(quoted(info->id) + " has layout " + std::to_string(header.format) +
                                "; this build reads layout " + std::to_string(info->format));
  if (header.encoding != DataSetEncoding::Stored && header.encoding != DataSetEncoding::Derived)
    throw std::invalid_argument(quoted(info->id) + " is in an unknown encoding");
  if (header.corpus != corpus_hash())
    throw std::invalid_argument(quoted(info->id) + " was made from another text of the Bible");
  // For a derived file the contents are what the body is made from, so its size and checksum can
  // only be checked against the body that keep_data_set is given.
  const CheckedDataSet set{info->id, header.encoding, file.subspan(sizeof header), header.size,
                           header.checksum};
  if (header.encoding == DataSetEncoding::Stored &&
      (set.contents.size() != header.size ||
       hash_bytes(set.contents.data(), set.contents.size()) != header.checksum))
    throw std::invalid_argument(quoted(info->id) + " is damaged: its size or checksum is wrong");
  return set;
}

void keep_data_set(const CheckedDataSet& set, std::span<const std::uint8_t> body,
                   void (*check_body)(std::span<const std::uint8_t> body)) {
  if (body.size() != set.body_size || hash_bytes(body.data(), body.size()) != set.body_checksum)
    throw std::invalid_argument(quoted(set.id) + " does not make the body its header describes");
  std::atomic<const Attached*>& slot = AttachedSets[static_cast<std::size_t>(set.id)];
  const auto same_body = [&](const Attached* kept) {
    if (kept->checksum != set.body_checksum || kept->size != body.size())
      throw std::invalid_argument("another file of the " + quoted(set.id) + " is attached already");
  };
  // An attached set is never replaced: the same body returns quietly, another throws.
  if (const Attached* kept = slot.load(std::memory_order_acquire)) return same_body(kept);
  // Aligned like the embedded files, so that the tables can be read in place.
  struct Free {
    void operator()(std::uint8_t* bytes) const { ::operator delete (bytes, std::align_val_t{64}); }
  };
  std::unique_ptr<std::uint8_t, Free> copy(
      static_cast<std::uint8_t*>(::operator new (body.size(), std::align_val_t{64})));
  std::memcpy(copy.get(), body.data(), body.size());
  // Checked on the aligned copy, so the bytes checked are those kept; if it throws, the copy is
  // freed.
  check_body({copy.get(), body.size()});
  auto fresh = std::make_unique<Attached>(Attached{copy.get(), body.size(), set.body_checksum});
  // The exchange succeeds only over null; on failure `expected` holds the winner, which same_body
  // compares, and this copy is freed.
  const Attached* expected = nullptr;
  // Another thread may have attached the set meanwhile.
  if (!slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
    return same_body(expected);
  // Kept for the rest of the program's life.
  copy.release();
  // Ownership is given up only after the slot holds the pointer, so a published body is never
  // freed.
  fresh.release();
}

}  // namespace lumo
