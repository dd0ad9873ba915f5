// The server's JSON strings: escapes as JSON requires, UTF-8 passed through,
// and text that is not UTF-8 refused wherever in the string the fault lies
// (the check looks at eight bytes at a time, then at the rest one by one).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "serve/json.h"

namespace lumo::serve {
namespace {

struct StringCase {
  std::string text;
  std::string json;
};

TEST(ServeJson, StringsAreEscaped) {
  const std::string long_run(40, 'a');
  const StringCase cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {std::string("\x01\n\t\x1f\x7f", 5), "\"\\u0001\\n\\t\\u001F\x7f\""},
      {std::string(1, '\0'), R"("\u0000")"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80",
       "\"\xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\""},
      {long_run + "\"" + long_run + "\n" + long_run,
       "\"" + long_run + "\\\"" + long_run + "\\n" + long_run + "\""},
  };
  for (const StringCase& c : cases) {
    std::string out = "[";
    append_json_string(out, c.text);
    EXPECT_EQ(out, "[" + c.json) << c.text;
  }
}

TEST(ServeJson, TextThatIsNotUtf8IsRefused) {
  const std::string bad[] = {
      "\xFF",     "abcdefg\xFF",          "abcdefgh\xFF",     "abcdefghijklmnopqrstuvw\xC3",
      "\xC0\xAF", "abcdefgh\xED\xA0\x80", "\xF4\x90\x80\x80", "caf\xC3\xA9 \xE9t\xE9",
  };
  for (const std::string& text : bad) {
    std::string out;
    EXPECT_THROW(append_json_string(out, text), std::invalid_argument) << text;
  }
}

TEST(ServeJson, VersesInBothShapes) {
  const Verse verse = verse_at(26136);
  std::string out;
  append_verse(out, verse);
  EXPECT_EQ(out, R"({"index":26136,"book":43,"book_id":"John","book_name":"John","chapter":3,)"
                 R"("verse":16,"text":"For God so loved the world, that he gave his only begotten )"
                 R"(Son, that whosoever believeth in him should not perish, but have everlasting )"
                 R"(life."})");
  out.clear();
  append_compat_verse(out, verse_at(0), "book");
  EXPECT_EQ(out, R"({"book_id":"GEN","book":"Genesis","chapter":1,"verse":1,)"
                 R"("text":"In the beginning God created the heaven and the earth."})");
}

// The table's verses are the writer's, and a piece stops where appending the
// verses one by one while the piece is short of its budget would stop.
TEST(ServeJson, VerseTableMatchesTheWriter) {
  const std::pair<std::size_t, std::size_t> ranges[] = {
      {0, 0}, {0, 2}, {26135, 26137}, {31100, 31102}, {31102, 31102}, {1532, 1534}};
  for (const auto& [first, last] : ranges) {
    std::string expected;
    for (std::size_t i = first; i <= last; ++i) {
      if (i > first) expected += ',';
      append_verse(expected, verse_at(i));
    }
    EXPECT_EQ(verse_objects(first, last), expected) << first << ".." << last;
  }
  // Rooms around each boundary where one more verse would start, and far ones.
  for (const std::size_t first : {std::size_t{0}, std::size_t{30000}}) {
    const std::size_t last = first + 500;
    std::vector<std::size_t> rooms = {0, 1, 65536, 1000000};
    std::string prefix;
    for (std::size_t j = first; j < first + 6; ++j) {
      if (j > first) prefix += ',';
      append_verse(prefix, verse_at(j));
      for (const std::size_t near : {prefix.size() - 1, prefix.size(), prefix.size() + 1})
        rooms.push_back(near);
    }
    for (const std::size_t room : rooms) {
      std::string piece;
      std::size_t taken = first;
      append_verse(piece, verse_at(first));
      while (taken < last && piece.size() < room) {
        piece += ',';
        append_verse(piece, verse_at(++taken));
      }
      EXPECT_EQ(last_verse_within(first, last, room), taken) << first << " room " << room;
    }
  }
}

}  // namespace
}  // namespace lumo::serve
