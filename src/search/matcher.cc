#include "search/matcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string_view>

#include "corpus/corpus_data.h"
#include "corpus/prefault.h"

namespace lumo {

namespace {

// Bytes of the lower-cased corpus from the most to the least frequent; bytes
// not listed are rarer than all of them. Only the speed of the search depends
// on this order, never its result.
constexpr std::string_view CorpusByteOrder = " ethaonisrdlfum,wygcbp|v.k:;j?z'xq!()-";

constexpr std::array<std::uint8_t, 256> ByteRarity = [] {
  std::array<std::uint8_t, 256> rarity{};
  rarity.fill(255);
  for (std::size_t i = 0; i < CorpusByteOrder.size(); ++i)
    rarity[static_cast<unsigned char>(CorpusByteOrder[i])] = static_cast<std::uint8_t>(i);
  return rarity;
}();

// A term prepared for scanning: every window whose bytes at the two rarest
// offsets of the term match is a candidate that gets compared in full.
struct Needle {
  std::string_view text;
  std::size_t rare_offset = 0;
  std::size_t second_offset = 0;
};

std::uint8_t rarity_at(std::string_view text, std::size_t i) {
  return ByteRarity[static_cast<unsigned char>(text[i])];
}

Needle make_needle(std::string_view text) {
  Needle needle{text};
  for (std::size_t i = 1; i < text.size(); ++i)
    if (rarity_at(text, i) > rarity_at(text, needle.rare_offset)) needle.rare_offset = i;
  if (text.size() > 1) {
    needle.second_offset = needle.rare_offset == 0 ? 1 : 0;
    for (std::size_t i = 0; i < text.size(); ++i)
      if (i != needle.rare_offset && rarity_at(text, i) > rarity_at(text, needle.second_offset))
        needle.second_offset = i;
  }
  return needle;
}

// Sixteen bytes compared at once; the compiler maps this onto the target's
// vector registers.
constexpr std::ptrdiff_t Lanes = 16;
using ByteVector = signed char __attribute__((vector_size(Lanes)));
constexpr int LaneWords = Lanes / 8;

ByteVector load(const char* at) {
  ByteVector v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// A bit per lane that compared equal, lane 0 in the lowest bit; 0 when none did.
std::uint32_t lane_mask(ByteVector equal) {
  std::uint64_t words[LaneWords];
  std::memcpy(words, &equal, sizeof words);
  std::uint64_t any = 0;
  for (const std::uint64_t word : words) any |= word;
  if (any == 0) return 0;
  std::uint32_t mask = 0;
  for (int w = 0; w < LaneWords; ++w) {
    // Each lane is 0x00 or 0xFF: gather one bit per byte.
    std::uint64_t bits = words[w] & 0x0101010101010101u;
    if constexpr (std::endian::native == std::endian::little) {
      bits = (bits * 0x0102040810204080u) >> 56;
    } else {
      bits = (bits * 0x8040201008040201u) >> 56;
    }
    mask |= static_cast<std::uint32_t>(bits) << (8 * w);
  }
  return mask;
}

bool matches_at(const char* at, const Needle& needle) {
  return std::memcmp(at, needle.text.data(), needle.text.size()) == 0;
}

// The first occurrence of the needle that lies wholly inside [first, last), or
// last when there is none.
const char* find_needle(const char* first, const char* last, const Needle& needle) {
  const auto size = static_cast<std::ptrdiff_t>(needle.text.size());
  if (last - first < size) return last;
  const char* const final_start = last - size;
  const char rare = needle.text[needle.rare_offset];
  const char second = needle.text[needle.second_offset];
  const ByteVector rare_lanes = ByteVector{} + static_cast<signed char>(rare);
  const ByteVector second_lanes = ByteVector{} + static_cast<signed char>(second);
  const char* at = first;
  while (final_start - at >= Lanes - 1) {
    const ByteVector equal = (load(at + needle.rare_offset) == rare_lanes) &
                             (load(at + needle.second_offset) == second_lanes);
    for (std::uint32_t mask = lane_mask(equal); mask != 0; mask &= mask - 1) {
      const char* const candidate = at + std::countr_zero(mask);
      if (matches_at(candidate, needle)) return candidate;
    }
    at += Lanes;
  }
  for (; at <= final_start; ++at)
    if (at[needle.rare_offset] == rare && at[needle.second_offset] == second &&
        matches_at(at, needle))
      return at;
  return last;
}

// Keeps the verses of hits (ascending) whose search text holds the needle.
void keep_matching(std::vector<VerseIndex>& hits, const Needle& needle) {
  const char* const corpus = folded_corpus().data();
  std::size_t kept = 0;
  std::size_t k = 0;
  while (k < hits.size()) {
    // Consecutive verses lie back to back, so each run is scanned in one pass.
    std::size_t run_end = k + 1;
    while (run_end < hits.size() && hits[run_end] == hits[run_end - 1] + 1) ++run_end;
    const char* const last = corpus + FoldedStarts[hits[run_end - 1] + 1];
    const char* at = corpus + FoldedStarts[hits[k]];
    for (const char* match; (match = find_needle(at, last, needle)) != last;) {
      const auto offset = static_cast<std::uint32_t>(match - corpus);
      while (FoldedStarts[hits[k] + 1] <= offset) ++k;
      const std::uint32_t end = FoldedStarts[hits[k] + 1];
      // Only a term holding '|' can run on past its verse; that is no match.
      if (offset + needle.text.size() <= end) hits[kept++] = hits[k];
      at = corpus + end;
    }
    k = run_end;
  }
  hits.resize(kept);
}

}  // namespace

std::vector<VerseIndex> find_search_hits(const SearchTermList& terms) {
  std::vector<VerseIndex> hits(VerseCount);
  std::iota(hits.begin(), hits.end(), VerseIndex{0});

  // The result is the same in any order; longer terms tend to be rarer and
  // leave fewer verses for the rest. A repeated term need not be scanned again.
  std::vector<std::string_view> order(terms.begin(), terms.end());
  std::sort(order.begin(), order.end(), [](std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  order.erase(std::unique(order.begin(), order.end()), order.end());

  for (const std::string_view term : order) {
    if (term.empty()) continue;
    prepare_search_text();
    keep_matching(hits, make_needle(term));
    if (hits.empty()) break;
  }
  prepare_lines_of(hits);
  return hits;
}

}  // namespace lumo
