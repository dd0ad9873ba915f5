// The lower-case mapping and White_Space helpers against ICU, which the build
// takes their tables from, and against hand-checked cases.
#include "text/unicode.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "icu_lower.h"
#include "text/utf8.h"

namespace lumo {
namespace {

std::string utf8(char32_t cp) {
  std::string text;
  append_utf8(text, cp);
  return text;
}

std::string hex(char32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X ", static_cast<unsigned>(cp));
  return buffer;
}

bool is_surrogate(char32_t cp) {
  return cp >= 0xD800 && cp <= 0xDFFF;
}

TEST(ToLowerFull, EveryCodePointAloneMatchesIcu) {
  int mismatches = 0;
  std::string first_mismatches;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (is_surrogate(cp)) continue;
    const std::string text = utf8(cp);
    if (to_lower_full(text) != icu_lower(text) && ++mismatches <= 20) first_mismatches += hex(cp);
  }
  EXPECT_EQ(mismatches, 0) << first_mismatches;
}

struct TextCase {
  std::string_view text;
  std::string_view expected;
};

TEST(ToLowerFull, HandCheckedCases) {
  const TextCase cases[] = {
      {"", ""},
      {"In the Beginning GOD", "in the beginning god"},
      {"Σ", "σ"},
      {"ΟΔΥΣΣΕΥΣ", "οδυσσευς"},
      {"ΣΣ", "σς"},
      {"ΑΣ. Β", "ας. β"},
      {"ΑΣ'Β", "ασ'β"},
      {"Α'Σ", "α'ς"},
      {"Α\u0301Σ\u0301", "α\u0301ς\u0301"},
      {"ΑΣ\u0345", "ας\u0345"},
      {"aΣ", "aς"},
      {"Α1Σ", "α1σ"},
      {"İSTANBUL", "i\u0307stanbul"},
      {"ǅ Ⅻ 𐐀 Ａ", "ǆ ⅻ 𐐨 ａ"},
  };
  for (const auto& [text, lower] : cases) {
    EXPECT_EQ(to_lower_full(text), lower) << text;
    EXPECT_EQ(to_lower_full(text), icu_lower(std::string(text))) << text;
  }
}

// Random mixtures of cased letters, Case_Ignorable characters and others, so
// that capital sigma meets every kind of neighbour on both sides.
TEST(ToLowerFull, GeneratedStringsMatchIcu) {
  const std::vector<std::string_view> pieces = {
      "A",      "b", "Z", " ", "1",  "'",      ".",      ":",      "Σ",      "Σ",      "Σ",
      "σ",      "ς", "Α", "ω", "Ά",  "\u0301", "\u0345", "\u00B7", "\u00AD", "\u2019", "\u02BC",
      "\u200D", "İ", "Ж", "д", "中", "ǅ",      "ᾈ",      "𐐀",      "\u00A0", "-"};
  std::mt19937 random(20240613);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 10);
  int mismatches = 0;
  std::string first_mismatches;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    if (to_lower_full(text) != icu_lower(text) && ++mismatches <= 5)
      first_mismatches += "[" + text + "] ";
  }
  EXPECT_EQ(mismatches, 0) << first_mismatches;
}

TEST(ToLowerFull, InvalidBytesPassThroughUnchanged) {
  const TextCase cases[] = {
      {"\x80", "\x80"},
      {"A\xFF"
       "B",
       "a\xFF"
       "b"},
      {"\xC3(\xC3", "\xC3(\xC3"},
      {"\xC0\xAF", "\xC0\xAF"},                  // overlong
      {"\xED\xA0\x80", "\xED\xA0\x80"},          // surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // above U+10FFFF
      {"Ä\xE2\x82", "ä\xE2\x82"},                // cut short
      {"Α\x80Σ", "α\x80σ"},                      // no cased letter before the sigma
      {"ΑΣ\x80"
       "Β",
       "ας\x80"
       "β"},  // nor after it
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(to_lower_full(text), lower) << text;
}

TEST(WhiteSpace, MatchesIcuForEveryCodePoint) {
  int mismatches = 0;
  std::string first_mismatches;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (is_white_space(cp) != static_cast<bool>(u_isUWhiteSpace(static_cast<UChar32>(cp))) &&
        ++mismatches <= 20)
      first_mismatches += hex(cp);
  }
  EXPECT_EQ(mismatches, 0) << first_mismatches;
}

TEST(WhiteSpace, TrimsBothEnds) {
  const TextCase cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"\u00A0 abc\t", "abc"},
      {"\u3000x\u3000", "x"},
      {"\t\n\v\f\r x  y \u2028\u0085", "x  y"},
      {" \u00A0\u3000\t\u2029", ""},
      {"a\u00A0b", "a\u00A0b"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero width space is not White_Space
      {"\x80 x \x80", "\x80 x \x80"},
      {" \xC2 x \xA0 ", "\xC2 x \xA0"},
      {"\u3000\xE3\x80", "\xE3\x80"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim_white_space(text), trimmed) << text;
}

}  // namespace
}  // namespace lumo
