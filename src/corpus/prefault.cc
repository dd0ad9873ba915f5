#include "corpus/prefault.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "corpus/corpus_data.h"

// The WebAssembly build has one flat memory and nothing to map.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define LUMO_HAS_POPULATE 1
// Linux 5.14; older kernels refuse it with EINVAL, which is ignored.
#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif
#endif

namespace lumo {

namespace {

// Hits at least this dense touch every 64 KiB window of their range.
constexpr std::size_t DenseHitBytes = std::size_t{16} << 10;

std::atomic<bool> search_text_prepared{false};
std::atomic<bool> lines_prepared{false};

// Pages of the two blocks that are not in the page cache yet (the first read
// after a reboot, where read-ahead is small) are then read in folios as large
// as a page-table page maps (2 MiB with 4 KiB pages), which later runs map
// with one entry each. Only whole such units inside the blocks are marked, so
// that the mapping is split where no large entry could span anyway.
void ask_for_huge_pages() {
#ifdef LUMO_HAS_POPULATE
  static std::atomic<bool> asked{false};
  if (asked.exchange(true, std::memory_order_relaxed)) return;
  const int saved_errno = errno;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t unit = page * (page / sizeof(std::uint64_t));
  const auto start = reinterpret_cast<std::uintptr_t>(lumo_lines);
  const auto end = reinterpret_cast<std::uintptr_t>(lumo_folded) + folded_corpus().size();
  const std::uintptr_t first = (start + unit - 1) & ~(unit - 1);
  const std::uintptr_t last = end & ~(unit - 1);
  if (first < last) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  errno = saved_errno;
#endif
}

void prepare_once(std::atomic<bool>& prepared, std::string_view block) {
  if (!prepared.load(std::memory_order_relaxed) &&
      !prepared.exchange(true, std::memory_order_relaxed)) {
    ask_for_huge_pages();
    populate_for_reading(block.data(), block.size());
  }
}

}  // namespace

void populate_for_reading(const void* data, std::size_t size) noexcept {
#ifdef LUMO_HAS_POPULATE
  if (size == 0) return;
  const int saved_errno = errno;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first_page = start & ~(page - 1);
  // A hint only: an unmapped region, an old kernel or a filter that forbids
  // the call all leave the reads to ordinary page faults.
  (void)madvise(reinterpret_cast<void*>(first_page), start + size - first_page, MADV_POPULATE_READ);
  errno = saved_errno;
#else
  (void)data;
  (void)size;
#endif
}

void prepare_search_text() {
  prepare_once(search_text_prepared, folded_corpus());
}

void prepare_lines() {
  prepare_once(lines_prepared, {lumo_lines, LineStarts[VerseCount]});
}

void prepare_lines_of(const std::vector<VerseIndex>& hits) {
  if (hits.empty()) return;
  const std::size_t span = LineStarts[hits.back() + 1] - LineStarts[hits.front()];
  if (span >= LargeReadBytes && hits.size() * DenseHitBytes >= span) prepare_lines();
}

}  // namespace lumo
