// The full lower-case mapping over UTF-8 text, from tables that
// lumo_gen_case_tables derives from ICU at build time.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/ascii.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Flag bits of a CaseEntry; lumo_gen_case_tables writes them with these values.
constexpr std::uint8_t Cased = 1;
constexpr std::uint8_t CaseIgnorable = 2;
constexpr std::uint8_t Expands = 4;  // delta is a row of CaseExpansions

struct CaseEntry {
  std::int32_t delta;  // lower-case code point minus the code point
  std::uint8_t flags;
};

#include "case_tables.inc"

constexpr char32_t CapitalSigma = 0x03A3;
constexpr char32_t FinalSmallSigma = 0x03C2;

const CaseEntry& case_entry(char32_t cp) {
  const std::size_t block = CaseBlockIndex[cp >> CaseBlockShift];
  return CaseEntries[CaseBlocks[block * CaseBlockSize + (cp & (CaseBlockSize - 1))]];
}

// Final_Sigma looks past Case_Ignorable characters on either side of a capital
// sigma to the nearest other character and asks whether it is cased; a byte
// that is not valid UTF-8 counts as neither.
bool followed_by_cased(std::string_view text, std::size_t pos) {
  while (pos < text.size()) {
    const DecodedChar c = decode_utf8(text, pos);
    if (!c.valid) return false;
    const std::uint8_t flags = case_entry(c.code_point).flags;
    if (!(flags & CaseIgnorable)) return (flags & Cased) != 0;
    pos += c.length;
  }
  return false;
}

// ASCII needs no tables except to learn, once per run, whether the run leaves
// a cased letter behind for a following capital sigma.
bool cased_after_ascii(std::string_view run, bool cased_before) {
  for (std::size_t i = run.size(); i-- > 0;) {
    const std::uint8_t flags = case_entry(static_cast<unsigned char>(run[i])).flags;
    if (!(flags & CaseIgnorable)) return (flags & Cased) != 0;
  }
  return cased_before;
}

}  // namespace

std::string to_lower_full(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool after_cased = false;  // the last character that is not Case_Ignorable is cased
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t run_start = pos;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
      out += ascii_lower(text[pos++]);
    if (pos != run_start)
      after_cased = cased_after_ascii(text.substr(run_start, pos - run_start), after_cased);
    if (pos == text.size()) break;

    const DecodedChar c = decode_utf8(text, pos);
    if (!c.valid) {
      out += text[pos++];
      after_cased = false;
      continue;
    }
    pos += c.length;
    const CaseEntry& entry = case_entry(c.code_point);
    if (entry.flags & Expands) {
      for (const char32_t lower : CaseExpansions[entry.delta]) {
        if (lower == 0) break;
        append_utf8(out, lower);
      }
    } else if (c.code_point == CapitalSigma && after_cased && !followed_by_cased(text, pos)) {
      append_utf8(out, FinalSmallSigma);
    } else {
      append_utf8(out,
                  static_cast<char32_t>(static_cast<std::int32_t>(c.code_point) + entry.delta));
    }
    if (!(entry.flags & CaseIgnorable)) after_cased = (entry.flags & Cased) != 0;
  }
  return out;
}

}  // namespace lumo
