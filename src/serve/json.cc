/*
 * Writes JSON through a RapidJSON writer behind JsonWriter's chainable methods. Each string is
 * checked for UTF-8 and control bytes first, so most text takes the writer's ordinary path. Verses
 * are written member by member in the order of their shape's table, with marks and Strong's words
 * appended when asked. A table built once holds every verse in the shape Own, each ending in a
 * comma, so verse_objects and last_verse_within can cut byte slices from it without writing the
 * verses again.
 */
#include "json.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

#include "lumo/study.h"

namespace lumo::serve {

namespace {

// What the writer needs to know of a text before it takes it.
struct TextCheck {
  bool utf8 = false;
  bool control = false;  // a byte below 0x20
};

// Text is checked here rather than by the writer, whose check goes a byte at
// a time: ASCII text, all but a few verses, needs no further look, and is
// told eight bytes at a time.
TextCheck check_text(std::string_view text) {
  // Subtracting 0x20 from a byte underflows into its high bit only if the byte is below 0x20, and
  // ANDing with ~word drops bytes whose own high bit was set. For example, 0x0A - 0x20 = 0xEA,
  // whose high bit is set, and ~0x0A has that bit too.
  constexpr std::uint64_t Spaces = 0x2020202020202020u;
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  std::uint64_t high_bits = 0;
  // A byte below 0x20 sets its high bit in (word - Spaces) & ~word; a borrow
  // it causes can set a higher one too, but never without it.
  std::uint64_t below_space = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    high_bits |= word;
    below_space |= (word - Spaces) & ~word;
  }
  for (; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    high_bits |= byte;
    // The tail bytes are tested one at a time and flagged with 0x80, the same high bit the word
    // test sets.
    if (byte < 0x20) below_space |= 0x80;
  }
  // Text in which no byte has its high bit set is ASCII and so already valid UTF-8; only other
  // text is passed to valid_utf8.
  return {(high_bits & HighBits) == 0 || valid_utf8(text), (below_space & HighBits) != 0};
}

// A writer whose strings take RapidJSON's byte-at-a-time path: its SSE2 copy
// is made for a writer to a StringBuffer alone.
using BytewiseBuffer =
    rapidjson::GenericStringBuffer<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>>;

// The members of a verse, in the order each shape gives them.
enum class VerseField : unsigned char { Index, Book, Osis, Usfm, BookName, Chapter, Number, Text };

struct VerseMember {
  std::string_view name;
  VerseField field;
};

// The shape Own writes both book_id and osis from the same field, so it carries the OSIS code
// twice.
constexpr VerseMember OwnMembers[] = {
    {"index", VerseField::Index},     {"book", VerseField::Book},
    {"book_id", VerseField::Osis},    {"osis", VerseField::Osis},
    {"usfm", VerseField::Usfm},       {"book_name", VerseField::BookName},
    {"chapter", VerseField::Chapter}, {"verse", VerseField::Number},
    {"text", VerseField::Text},
};
constexpr VerseMember ReferenceMembers[] = {
    {"book_id", VerseField::Usfm},    {"book_name", VerseField::BookName},
    {"chapter", VerseField::Chapter}, {"verse", VerseField::Number},
    {"text", VerseField::Text},
};
constexpr VerseMember DataMembers[] = {
    {"book_id", VerseField::Usfm}, {"book", VerseField::BookName}, {"chapter", VerseField::Chapter},
    {"verse", VerseField::Number}, {"text", VerseField::Text},
};

std::span<const VerseMember> members_of(VerseShape shape) {
  switch (shape) {
    case VerseShape::Own:
      return OwnMembers;
    case VerseShape::Reference:
      return ReferenceMembers;
    case VerseShape::Data:
      return DataMembers;
  }
  // Reached only for a value outside the enumeration, which falls back to Own.
  return OwnMembers;
}

void marks_members(JsonWriter& json, const VerseMarks& marks) {
  json.key("marks").begin_array();
  for (const MarkSpan& span : marks.spans)
    json.begin_object()
        .member("kind", mark_kind_name(span.kind))
        .member("start", span.start)
        .member("end", span.end)
        .end_object();
  json.end_array();
  if (marks.paragraph) json.key("paragraph").boolean(true);
  if (!marks.lines.empty()) {
    json.key("lines").begin_array();
    for (const std::size_t line : marks.lines) json.number(line);
    json.end_array();
  }
  if (!marks.title.empty()) json.member("title", marks.title);
  if (!marks.subscription.empty()) json.member("subscription", marks.subscription);
  if (!marks.notes.empty()) {
    json.key("notes").begin_array();
    for (const VerseNote& note : marks.notes)
      json.begin_object().member("at", note.at).member("text", note.text).end_object();
    json.end_array();
  }
}

void words_member(JsonWriter& json, const std::vector<TaggedWords>& words) {
  json.key("words").begin_array();
  for (const TaggedWords& span : words) {
    json.begin_object().member("start", span.start).member("end", span.end).key("strong");
    json.begin_array();
    for (const std::string& number : span.strong) json.string(number);
    json.end_array().end_object();
  }
  json.end_array();
}

}  // namespace

JsonWriter& JsonWriter::begin_object() {
  writer.StartObject();
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  writer.EndObject();
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  writer.StartArray();
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  writer.EndArray();
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  const TextCheck check = check_text(text);
  // Text that is not UTF-8 throws rather than being written.
  if (!check.utf8) throw std::invalid_argument("JSON text is not UTF-8");
  if (!check.control) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return *this;
  }
  // With a control byte present, the string is escaped by a separate byte-at-a-time writer and
  // spliced in as a raw string value, so the main writer still tracks commas and nesting.
  BytewiseBuffer escaped;
  rapidjson::Writer<BytewiseBuffer> bytewise(escaped);
  bytewise.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  writer.RawValue(escaped.GetString(), escaped.GetSize(), rapidjson::kStringType);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  writer.Bool(value);
  return *this;
}

JsonWriter& JsonWriter::number(std::uint64_t value) {
  writer.Uint64(value);
  return *this;
}

JsonWriter& JsonWriter::null() {
  writer.Null();
  return *this;
}

JsonWriter& JsonWriter::member(std::string_view name, std::string_view text) {
  return key(name).string(text);
}

JsonWriter& JsonWriter::member(std::string_view name, std::uint64_t value) {
  return key(name).number(value);
}

JsonWriter& JsonWriter::verse(const Verse& verse, VerseShape shape, StudyMembers study) {
  begin_object();
  for (const VerseMember& m : members_of(shape)) {
    key(m.name);
    switch (m.field) {
      case VerseField::Index:
        number(verse.index);
        break;
      case VerseField::Book:
        number(verse.book);
        break;
      case VerseField::Osis:
        string(verse.osis);
        break;
      case VerseField::Usfm:
        string(book_at(verse.book).usfm());
        break;
      case VerseField::BookName:
        string(verse.book_name);
        break;
      case VerseField::Chapter:
        number(verse.chapter);
        break;
      case VerseField::Number:
        number(verse.verse);
        break;
      case VerseField::Text:
        string(verse.text);
        break;
    }
  }
  // Study members follow the shape's own members, with marks before words.
  if (study.marks) marks_members(*this, verse_marks(verse.index));
  if (study.strong) words_member(*this, verse_strongs(verse.index));
  return end_object();
}

namespace {

// Every verse in the shape Own, each followed by a comma, and where each
// starts; starts has one more entry, the end of the text.
struct VerseTable {
  std::string text;
  std::vector<std::size_t> starts;
};

const VerseTable& verse_table() {
  // Built on first use under C++'s thread-safe static initialization, so the first call pays for
  // writing every verse.
  static const VerseTable table = [] {
    VerseTable made;
    made.starts.reserve(verse_count() + 1);
    for (std::size_t i = 0; i < verse_count(); ++i) {
      made.starts.push_back(made.text.size());
      JsonWriter json;
      made.text += json.verse(verse_at(i), VerseShape::Own).text();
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
  // starts.at throws for an index past the table. The slice runs from the start of verse first to
  // the end of verse last, dropping only last's trailing comma: with starts {0, 50}, first = last
  // = 0 gives bytes 0 to 48.
  const std::size_t start = table.starts.at(first);
  return std::string_view(table.text).substr(start, table.starts.at(last + 1) - 1 - start);
}

std::size_t last_verse_within(std::size_t first, std::size_t last, std::size_t room) {
  const std::vector<std::size_t>& starts = verse_table().starts;
  // Verse j is taken while starts[j] - 1 - starts[first] < room.
  const auto stop = std::lower_bound(starts.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                                     starts.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                     starts.at(first) + room + 1);
  // With starts {0, 50, 100}, first 0 and last 1: room 49 gives 0, and room 99 finds nothing so
  // returns 1. Verse first is returned even when it alone is larger than room.
  return static_cast<std::size_t>(stop - starts.begin()) - 1;
}

void append_escaped(std::string& out, std::string_view text) {
  JsonWriter json;
  // The writer quotes the string, so its first and last bytes are dropped to leave only the
  // escaped content.
  const std::string_view quoted = json.string(text).text();
  out.append(quoted.data() + 1, quoted.size() - 2);
}

std::string error_json(std::string_view message) {
  JsonWriter json;
  return std::string(json.begin_object().member("error", message).end_object().text());
}

}  // namespace lumo::serve
