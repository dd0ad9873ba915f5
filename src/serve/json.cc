#include "serve/json.h"

// RapidJSON copies the runs of a string that need no escape 16 bytes at a
// time with SSE2, which every x86-64 processor has; a whole-Bible answer
// spends most of its time there.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "serve/usfm.h"

namespace lumo::serve {

namespace {

// The writer's own buffer type is the one its fast string copy is made for;
// what it holds is appended to the answer when a value is complete.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;
constexpr std::size_t KeptBufferSize = 16 * 1024;

// Text is checked here rather than by the writer, whose check goes a byte at
// a time: ASCII text, all but a few verses, needs no further look, and is
// told eight bytes at a time.
bool is_utf8(std::string_view text) {
  std::uint64_t high_bits = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    high_bits |= word;
  }
  for (; i < text.size(); ++i) high_bits |= static_cast<unsigned char>(text[i]);
  return (high_bits & 0x8080808080808080u) == 0 || valid_utf8(text);
}

void put_string(JsonWriter& writer, std::string_view text) {
  if (!is_utf8(text)) throw std::invalid_argument("JSON text is not UTF-8");
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// A member name: always one of the ASCII names written in this program.
void put_key(JsonWriter& writer, std::string_view key) {
  writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

// The buffer a value is written into before it is appended to the answer:
// one per thread, kept between values, but given back after a large one.
rapidjson::StringBuffer& value_buffer() {
  thread_local rapidjson::StringBuffer buffer;
  buffer.Clear();
  return buffer;
}

void append_buffer(std::string& out, rapidjson::StringBuffer& buffer) {
  out.append(buffer.GetString(), buffer.GetSize());
  if (buffer.GetSize() > KeptBufferSize) {
    buffer.Clear();
    buffer.ShrinkToFit();
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  rapidjson::StringBuffer& buffer = value_buffer();
  JsonWriter writer(buffer);
  put_string(writer, text);
  append_buffer(out, buffer);
}

void append_json_number(std::string& out, std::uint64_t value) {
  rapidjson::StringBuffer& buffer = value_buffer();
  JsonWriter writer(buffer);
  writer.Uint64(value);
  append_buffer(out, buffer);
}

void append_verse(std::string& out, const Verse& verse) {
  rapidjson::StringBuffer& buffer = value_buffer();
  JsonWriter writer(buffer);
  writer.StartObject();
  put_key(writer, "index");
  writer.Uint(verse.index);
  put_key(writer, "book");
  writer.Uint(verse.book);
  put_key(writer, "book_id");
  put_string(writer, verse.osis);
  put_key(writer, "book_name");
  put_string(writer, verse.book_name);
  put_key(writer, "chapter");
  writer.Uint(verse.chapter);
  put_key(writer, "verse");
  writer.Uint(verse.verse);
  put_key(writer, "text");
  put_string(writer, verse.text);
  writer.EndObject();
  append_buffer(out, buffer);
}

namespace {

// Every verse as append_verse writes it, each followed by a comma, and where
// each starts; starts has one more entry, the end of the text.
struct VerseTable {
  std::string text;
  std::vector<std::size_t> starts;
};

const VerseTable& verse_table() {
  static const VerseTable table = [] {
    VerseTable made;
    made.starts.reserve(verse_count() + 1);
    for (std::size_t i = 0; i < verse_count(); ++i) {
      made.starts.push_back(made.text.size());
      append_verse(made.text, verse_at(i));
      made.text += ',';
    }
    made.starts.push_back(made.text.size());
    return made;
  }();
  return table;
}

}  // namespace

std::string_view verse_objects(std::size_t first, std::size_t last) {
  const VerseTable& table = verse_table();
  const std::size_t start = table.starts.at(first);
  return std::string_view(table.text).substr(start, table.starts.at(last + 1) - 1 - start);
}

std::size_t last_verse_within(std::size_t first, std::size_t last, std::size_t room) {
  const std::vector<std::size_t>& starts = verse_table().starts;
  // Verse j is taken while starts[j] - 1 - starts[first] < room.
  const auto stop = std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                     starts.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                     starts.at(first) + room + 1);
  return static_cast<std::size_t>(stop - starts.begin()) - 1;
}

void append_compat_verse(std::string& out, const Verse& verse, std::string_view name_key) {
  rapidjson::StringBuffer& buffer = value_buffer();
  JsonWriter writer(buffer);
  writer.StartObject();
  put_key(writer, "book_id");
  put_string(writer, usfm_code(verse.book));
  put_key(writer, name_key);
  put_string(writer, verse.book_name);
  put_key(writer, "chapter");
  writer.Uint(verse.chapter);
  put_key(writer, "verse");
  writer.Uint(verse.verse);
  put_key(writer, "text");
  put_string(writer, verse.text);
  writer.EndObject();
  append_buffer(out, buffer);
}

std::string error_json(std::string_view message) {
  std::string out = "{\"error\":";
  append_json_string(out, message);
  out += '}';
  return out;
}

}  // namespace lumo::serve
