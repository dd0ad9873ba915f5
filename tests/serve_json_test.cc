// The server's JSON strings: escapes as JSON requires, UTF-8 passed through,
// and text that is not UTF-8 refused wherever in the string the fault lies
// (the check looks at eight bytes at a time, then at the rest one by one).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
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
    JsonWriter json;
    EXPECT_EQ(json.string(c.text).text(), c.json) << c.text;
  }
}

// Every control byte, at the start, inside and at the end of texts shorter
// and longer than the 16 bytes RapidJSON copies at a time, wherever the text
// starts against a 16-byte boundary.
TEST(ServeJson, ControlBytesAreEscapedWhereverTheyStand) {
  const std::string_view escapes[0x20] = {
      "\\u0000", "\\u0001", "\\u0002", "\\u0003", "\\u0004", "\\u0005", "\\u0006", "\\u0007",
      "\\b",     "\\t",     "\\n",     "\\u000B", "\\f",     "\\r",     "\\u000E", "\\u000F",
      "\\u0010", "\\u0011", "\\u0012", "\\u0013", "\\u0014", "\\u0015", "\\u0016", "\\u0017",
      "\\u0018", "\\u0019", "\\u001A", "\\u001B", "\\u001C", "\\u001D", "\\u001E", "\\u001F",
  };
  alignas(16) char memory[96];
  std::size_t wrong = 0;
  for (const std::size_t length : {1, 2, 15, 16, 17, 31, 32, 33, 47, 64})
    for (const std::size_t at : {std::size_t{0}, length / 2, length - 1})
      for (std::size_t start = 0; start < 16; ++start)
        for (std::size_t byte = 0; byte < 0x20; ++byte) {
          std::fill(std::begin(memory), std::end(memory), 'a');
          memory[start + at] = static_cast<char>(byte);
          std::string expected(1, '"');
          expected.append(at, 'a')
              .append(escapes[byte])
              .append(length - 1 - at, 'a')
              .append(1, '"');
          JsonWriter json;
          const std::string_view written =
              json.string(std::string_view(memory + start, length)).text();
          // The first few tell the fault; the rest are only counted.
          if (written != expected && wrong++ < 10)
            ADD_FAILURE() << "byte " << byte << " at " << at << " of " << length << ", from "
                          << start << ": " << written;
        }
  EXPECT_EQ(wrong, 0u);
}

TEST(ServeJson, TextThatIsNotUtf8IsRefused) {
  const std::string bad[] = {
      "\xFF",     "abcdefg\xFF",          "abcdefgh\xFF",     "abcdefghijklmnopqrstuvw\xC3",
      "\xC0\xAF", "abcdefgh\xED\xA0\x80", "\xF4\x90\x80\x80", "caf\xC3\xA9 \xE9t\xE9",
  };
  for (const std::string& text : bad) {
    JsonWriter json;
    EXPECT_THROW(json.string(text), std::invalid_argument) << text;
  }
}

TEST(ServeJson, VersesInEachShape) {
  const Verse verse = verse_at(26136);
  const std::string text =
      R"("text":"For God so loved the world, that he gave his only begotten Son, that )"
      R"(whosoever believeth in him should not perish, but have everlasting life."})";
  const std::pair<VerseShape, std::string> cases[] = {
      {VerseShape::Own,
       R"({"index":26136,"book":43,"book_id":"John","osis":"John","usfm":"JHN","book_name":"John",)"
       R"("chapter":3,"verse":16,)" +
           text},
      {VerseShape::Reference,
       R"({"book_id":"JHN","book_name":"John","chapter":3,"verse":16,)" + text},
      {VerseShape::Data, R"({"book_id":"JHN","book":"John","chapter":3,"verse":16,)" + text},
  };
  for (const auto& [shape, expected] : cases) {
    JsonWriter json;
    EXPECT_EQ(json.verse(verse, shape).text(), expected);
  }
}

TEST(ServeJson, WriterPlacesCommasAndColons) {
  JsonWriter json;
  json.begin_object().member("a", "x").key("b").begin_array().number(1).number(2).end_array();
  json.member("c", 0).key("d").begin_object().end_object().end_object();
  EXPECT_EQ(json.text(), R"({"a":"x","b":[1,2],"c":0,"d":{}})");
  // Text with a control byte is written another way, into the same places.
  JsonWriter escaped;
  escaped.begin_object().member("a", "\x1b").key("b").begin_array().string("x\x1f").string("y");
  escaped.end_array().member("c", "\x01z").end_object();
  EXPECT_EQ(escaped.text(), R"({"a":"\u001B","b":["x\u001F","y"],"c":"\u0001z"})");
  EXPECT_EQ(error_json("a \"b\""), R"({"error":"a \"b\""})");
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
      JsonWriter json;
      expected += json.verse(verse_at(i), VerseShape::Own).text();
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
      JsonWriter json;
      prefix += json.verse(verse_at(j), VerseShape::Own).text();
      for (const std::size_t near : {prefix.size() - 1, prefix.size(), prefix.size() + 1})
        rooms.push_back(near);
    }
    const auto object = [](std::size_t i) {
      JsonWriter json;
      return std::string(json.verse(verse_at(i), VerseShape::Own).text());
    };
    for (const std::size_t room : rooms) {
      std::size_t taken = first;
      std::string piece = object(first);
      while (taken < last && piece.size() < room) piece += ',' + object(++taken);
      EXPECT_EQ(last_verse_within(first, last, room), taken) << first << " room " << room;
    }
  }
}

}  // namespace
}  // namespace lumo::serve
