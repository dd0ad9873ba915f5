// Maps the pages of the built-in text ahead of a large read in one system
// call. Left to page faults, the kernel maps a file-backed block 64 KiB per
// fault when its page cache holds it in small folios (as it does for a copied
// or installed program, and after the cache was dropped), so a scan of the
// whole search text would take some 65 faults. The text is also marked for
// huge pages first, so that a part not yet cached is read in 2 MiB folios,
// which later runs map whole. Only hints: the result never depends on them,
// and where the system cannot take them nothing happens.
#pragma once

#include <cstddef>
#include <vector>

#include "lumo/types.h"

namespace lumo {

// A read of at least this much of a block prepares the whole block: mapping
// all of it in one call costs less than the faults of this part alone.
inline constexpr std::size_t LargeReadBytes = std::size_t{1} << 20;

// Before a scan of the search text. Each block is prepared at most once per
// process: after that its pages stay mapped, and asking again would only walk
// them (tens of microseconds).
void prepare_search_text();

// Before a large read of the printed lines.
void prepare_lines();

// Before the printed lines of these hits (ascending) are read: prepares the
// lines when the hits are spread densely over a large range, as every 64 KiB
// of that range would be faulted in anyway.
void prepare_lines_of(const std::vector<VerseIndex>& hits);

// Asks the kernel to map the pages of [data, data + size) for reading now.
// Any region is accepted, mapped or not; a failure is ignored and errno is
// left as it was.
void populate_for_reading(const void* data, std::size_t size) noexcept;

}  // namespace lumo
