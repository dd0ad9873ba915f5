// JSON writing for the answers. Every answer is written through one writer,
// RapidJSON's, which places the commas and colons and escapes quotes,
// backslashes and control characters, after a check that refuses text that
// is not UTF-8. A streamed answer is the one exception in form, not in
// kind: its head is a writer's unfinished text, and its pieces join
// writer-made values with fixed ASCII commas and brackets. So every answer
// is valid UTF-8 JSON.
#pragma once

// RapidJSON copies the runs of a string that need no escape 16 bytes at a
// time with SSE2, which every x86-64 processor has; long answers spend most
// of their time there. That copy misses the control bytes 0x1A to 0x1F, so
// JsonWriter::string hands text holding any control byte to a writer that
// goes a byte at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lumo/lumo.h"

namespace lumo::serve {

// The shapes a verse takes in the answers.
enum class VerseShape : unsigned char {
  // lumo's own routes: {"index","book","book_id" (OSIS),"osis","usfm","book_name","chapter",
  // "verse","text"}
  Own,
  // GET /{reference}: {"book_id" (USFM),"book_name","chapter","verse","text"}
  Reference,
  // the /data routes: {"book_id" (USFM),"book","chapter","verse","text"}
  Data,
};

// The study members a verse carries besides its own: with marks, its marks
// ("marks", and where the verse has them "paragraph", "lines", "title",
// "subscription", "notes"); with strong, "words", the spans of its words that
// carry Strong's numbers. A verse with neither is written as it always was.
struct StudyMembers {
  bool marks = false;
  bool strong = false;

  bool any() const { return marks || strong; }
};

// A JSON text being written. The methods return the writer, so that calls
// chain. string() and member() throw std::invalid_argument for text that is
// not UTF-8 (no input reaches that: every query was checked on decoding).
struct JsonWriter {
  JsonWriter() : writer(buffer) {}

  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  // A member name: one of the ASCII names this program writes.
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view text);
  JsonWriter& number(std::uint64_t value);
  JsonWriter& null();
  JsonWriter& boolean(bool value);
  JsonWriter& member(std::string_view name, std::string_view text);
  JsonWriter& member(std::string_view name, std::uint64_t value);
  JsonWriter& verse(const Verse& verse, VerseShape shape, StudyMembers study = {});

  // The text written so far, finished or not.
  std::string_view text() const { return {buffer.GetString(), buffer.GetSize()}; }

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer;
};

// The verses first..last (inclusive, last < verse_count()) in the shape Own,
// joined by commas: a view into a table of every verse, made once, on first
// use, so that long answers are copied rather than written again (the table
// takes about 7 MB).
std::string_view verse_objects(std::size_t first, std::size_t last);

// The verse at which an answer filled a piece at a time stops, given `room`
// bytes left in the piece: the last verse j of first..last for which the
// verses first..j-1 and their commas take fewer than `room` bytes (first
// itself at least), as if they were appended one by one while the piece was
// short of its budget.
std::size_t last_verse_within(std::size_t first, std::size_t last, std::size_t room);

// The JSON escape of text, without the quotes around it. Throws as
// JsonWriter::string does.
void append_escaped(std::string& out, std::string_view text);

// {"error":message}
std::string error_json(std::string_view message);

}  // namespace lumo::serve
