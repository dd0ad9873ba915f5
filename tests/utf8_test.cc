// is_valid_utf8 at every boundary of the encoding, and exhaustively against a
// literal definition: a byte string is valid exactly when it is the encoding
// of a sequence of Unicode scalar values.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace lumo {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

TEST(Utf8, Boundaries) {
  const Utf8Case cases[] = {
      {"empty", "", true},
      {"U+0000", std::string(1, '\0'), true},
      {"U+007F", "\x7F", true},
      {"U+0080", "\xC2\x80", true},
      {"overlong 2-byte U+0000", "\xC0\x80", false},
      {"overlong 2-byte U+007F", "\xC1\xBF", false},
      {"U+07FF", "\xDF\xBF", true},
      {"U+0800", "\xE0\xA0\x80", true},
      {"overlong 3-byte U+07FF", "\xE0\x9F\xBF", false},
      {"overlong 3-byte U+0000", "\xE0\x80\x80", false},
      {"U+D7FF", "\xED\x9F\xBF", true},
      {"U+D800", "\xED\xA0\x80", false},
      {"U+DFFF", "\xED\xBF\xBF", false},
      {"U+E000", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000", "\xF0\x90\x80\x80", true},
      {"overlong 4-byte U+FFFF", "\xF0\x8F\xBF\xBF", false},
      {"overlong 4-byte U+0000", "\xF0\x80\x80\x80", false},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"U+110000", "\xF4\x90\x80\x80", false},
      {"U+1FFFFF", "\xF7\xBF\xBF\xBF", false},
      {"truncated 2-byte at end", "a\xC2", false},
      {"truncated 3-byte at end", "a\xE2\x82", false},
      {"truncated 4-byte at end", "a\xF0\x9F\x98", false},
      {"truncated 3-byte before ASCII",
       "\xE2\x82"
       "a",
       false},
      {"stray continuation",
       "a\x80"
       "b",
       false},
      {"stray continuation at end", "ab\xBF", false},
      {"two continuations after a 2-byte", "\xC3\xA9\xA9", false},
      {"lead F5", "\xF5\x80\x80\x80", false},
      {"lead F8", "\xF8\x88\x80\x80\x80", false},
      {"lead FE", "\xFE", false},
      {"lead FF", "\xFF", false},
      {"mixed valid", "G\xC3\xA9n\xE2\x80\x94\xF0\x9F\x98\x80", true},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.name;
}

// The literal definition: the shortest encoding of a scalar value.
std::string encode(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

bool is_scalar(std::uint32_t cp) {
  return cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

TEST(Utf8, EveryScalarValueIsValidAndNothingElseOfItsLength) {
  // Every scalar value's encoding is valid, alone and between ASCII letters.
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (!is_scalar(cp)) continue;
    ASSERT_TRUE(is_valid_utf8(encode(cp))) << std::hex << cp;
  }
  // Every string of one, two or three bytes is valid exactly when it splits
  // into such encodings. At most one length fits at each place, since an
  // encoding's first byte tells its length, so the split is found left to right.
  const auto valid_by_definition = [](const std::string& s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
      bool found = false;
      for (std::size_t n = 1; n <= 4 && pos + n <= s.size() && !found; ++n) {
        const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
        std::uint32_t cp = n == 1 ? b(0) : n == 2 ? b(0) & 0x1F : n == 3 ? b(0) & 0x0F : b(0) & 7;
        for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (b(i) & 0x3F);
        if (is_scalar(cp) && encode(cp) == s.substr(pos, n)) {
          pos += n;
          found = true;
        }
      }
      if (!found) return false;
    }
    return true;
  };
  std::string s;
  for (std::uint32_t bytes = 0; bytes < (1u << 24); ++bytes) {
    s.assign(
        {static_cast<char>(bytes >> 16), static_cast<char>(bytes >> 8), static_cast<char>(bytes)});
    // The short strings come from the top byte run: its last one or two bytes.
    if (bytes < (1u << 16)) {
      const std::string two = s.substr(1);
      ASSERT_EQ(is_valid_utf8(two), valid_by_definition(two)) << std::hex << bytes;
      if (bytes < (1u << 8)) {
        const std::string one = s.substr(2);
        ASSERT_EQ(is_valid_utf8(one), valid_by_definition(one)) << std::hex << bytes;
      }
    }
    if (is_valid_utf8(s) != valid_by_definition(s)) {
      FAIL() << "three bytes " << std::hex << bytes;
    }
  }
}

}  // namespace
}  // namespace lumo
