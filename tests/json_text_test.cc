#include "json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct JsonCase {
  std::string_view text;
  std::string_view literal;
};

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
  using namespace std::string_view_literals;
  // The "\0"sv entry keeps its embedded NUL, which a plain character pointer would end the text
  // at.
  const JsonCase cases[] = {
      {"", R"("")"},
      {"Jn 3:16", R"("Jn 3:16")"},
      {R"("mercy endures forever" LORD)", R"("\"mercy endures forever\" LORD")"},
      {R"(a\b)", R"("a\\b")"},
      {"\\\"", R"("\\\"")"},
      {"line\nnext\r\ttab", R"("line\nnext\r\ttab")"},
      {"\0"sv, R"("\u0000")"},
      {"\x01\x08\x0c\x1f", R"("\u0001\u0008\u000c\u001f")"},
      // Not control characters for JSON: copied as they are.
      {"\x20\x7f", "\"\x20\x7f\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},
      {"/", R"("/")"},
  };
  for (const JsonCase& c : cases)
    EXPECT_EQ(lumo::json_string(c.text), c.literal) << "for " << std::string(c.text);
}

}  // namespace
