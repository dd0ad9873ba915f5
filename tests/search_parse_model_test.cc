// The linear parser against the literal reading of the rule (one removal
// pass per phrase), on generated strings rich in braces and on the shapes
// that made the repeated passes slow.
#include "models/search_parse_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/parse.h"

namespace lumo {
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SearchParseModel, AgreesOnGeneratedStrings) {
  // Pieces that exercise every step: braces, case, stripped punctuation,
  // ASCII and other white space, multi-byte letters.
  const std::vector<std::string> alphabet = {
      "{", "}",  "{",      "}",      "a",      "b",      "ab",  "A",  "B",   " ", "  ", ",",
      "-", "\t", "\u00A0", "\u3000", "\u00C9", "\u00E9", "ab}", "{a", "{b}", "'", "."};
  std::mt19937 random(20261213);
  for (int round = 0; round < 20'000; ++round) {
    std::string search;
    const std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i) search += alphabet[random() % alphabet.size()];
    ASSERT_EQ(parse_search_string(search), model::parse_search(search)) << search;
  }
}

TEST(SearchParseModel, AgreesOnNestedUnbalancedAndRepeatedBraces) {
  const std::string shapes[] = {
      repeat("{b}{{{", 200),
      repeat("{a{b}c}}", 200),
      repeat("{a{b}c}", 100) + "{ac}",
      "{ac}" + repeat("{a{b}c}", 100),
      repeat("{", 100) + "a" + repeat("}", 100),
      repeat("}", 50) + "x" + repeat("{", 50) + "y",
      repeat("{ab}", 300) + " ab",
      repeat("{{a}}", 100),
      repeat("{x}", 50) + repeat("{y}{x}", 50) + "z",
      "{a {b} c} {a  c} {b}",
      "{{}} {} {{}}}}",
      repeat("{aa}{ab}{ba}{bb}", 60),
  };
  for (const std::string& search : shapes)
    EXPECT_EQ(parse_search_string(search), model::parse_search(search)) << search;
}

}  // namespace
}  // namespace lumo
