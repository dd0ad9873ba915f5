#include "serve/json.h"

#include <rapidjson/writer.h>

#include <stdexcept>

#include "serve/usfm.h"

namespace lumo::serve {

namespace {

// The writer's output stream: appends to a std::string.
struct StringSink {
  using Ch = char;
  std::string* out;
  void Put(char c) { out->push_back(c); }
  void Flush() {}
};

using JsonWriter =
    rapidjson::Writer<StringSink, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteValidateEncodingFlag>;

void put_string(JsonWriter& writer, std::string_view text) {
  if (!writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size())))
    throw std::invalid_argument("JSON text is not UTF-8");
}

void put_key(JsonWriter& writer, std::string_view key) {
  put_string(writer, key);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  StringSink sink{&out};
  JsonWriter writer(sink);
  put_string(writer, text);
}

void append_json_number(std::string& out, std::uint64_t value) {
  StringSink sink{&out};
  JsonWriter writer(sink);
  writer.Uint64(value);
}

void append_verse(std::string& out, const Verse& verse) {
  StringSink sink{&out};
  JsonWriter writer(sink);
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
}

void append_compat_verse(std::string& out, const Verse& verse, std::string_view name_key) {
  StringSink sink{&out};
  JsonWriter writer(sink);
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
}

std::string error_json(std::string_view message) {
  std::string out = "{\"error\":";
  append_json_string(out, message);
  out += '}';
  return out;
}

}  // namespace lumo::serve
