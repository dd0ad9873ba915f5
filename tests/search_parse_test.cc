/*
 * Checks parse_search_string against a table of search strings and the term lists they must give.
 * Braced phrases come first in written order, then loose words. Letters are lower-cased, while
 * white space and separators such as commas and hyphens split words. Unbalanced and nested braces
 * give exactly the terms the cases list.
 */
#include <gtest/gtest.h>

#include "search/parse.h"

namespace lumo {
namespace {

// A search string and the terms it must parse to, in order.
struct ParseCase {
  std::string search;
  SearchTermList terms;
};

TEST(SearchParse, TermsOfEachString) {
  const ParseCase cases[] = {
      {"Alpha {Beta  Gamma} delta-epsilon {zeta}",
       {"beta  gamma", "zeta", "alpha", "delta", "epsilon"}},
      {"", {}},
      {" \t\n ", {}},
      {",;:", {}},
      {"- + -", {}},
      {",;:_^$#@<>|/\\&+-=`~][", {}},
      {"{}", {""}},
      {"{   }", {""}},
      {"{abc", {}},
      {"word {abc", {"word"}},
      {"abc}def", {"abcdef"}},
      {"{a {b} c}", {"b"}},
      {"{{a}}", {"a"}},
      {"x}{y}", {"y", "x"}},
      {"{a}{a} a", {"a", "a", "a"}},
      {"{lord, god}", {"lord  god"}},
      {"{ Lord\u3000}", {"lord"}},
      {"well-being", {"well", "being"}},
      {"a,b", {"a", "b"}},
      {"3:16", {"3", "16"}},
      {"Lord's", {"lord's"}},
      {"...", {"..."}},
      {"? !", {"?", "!"}},
      {"(*%)", {"(*%)"}},
      {"\"In the Beginning\"", {"\"in", "the", "beginning\""}},
      {"lord lord", {"lord", "lord"}},
      {"{ab} ab", {"ab", "ab"}},
      {"a\tb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\u00A0b", {"a", "b"}},
      {"a\u3000b", {"a", "b"}},
      {"\u2003a \u2028", {"a"}},
      {"\u00C9T\u00E9", {"\u00C9t\u00E9"}},
      {"GOD World LOVED", {"god", "world", "loved"}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_search_string(c.search), c.terms) << c.search;
}

}  // namespace
}  // namespace lumo
