// Build-time generator: checks the study data (src/corpus/data/marks.txt,
// strongs.txt and lexicon.txt, written by tools/regen_study.py and
// tools/regen_lexicon.py) against the verse records and lays each out as
// a data set of its own (corpus/data_set.h), so that only what uses it
// links it: marks, strongs and lexicon, each as <name>.stored.lumo, which the
// native library embeds, and <name>.lumo, which the WebAssembly module is
// handed at run time (the same bytes). The layouts are described in
// src/study/study_data.h. All integers are
// little-endian. Anything that breaks the files' format, or a span that does
// not fall on the words of its verse, stops the build with a message naming
// the line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/data_set.h"
#include "corpus/data_set_format.h"
#include "lumo/types.h"
#include "study/study_data.h"
#include "study/words.h"
#include "whole_file.h"

namespace {

using lumo::VerseCount;

struct Source {
  std::string path;
  std::size_t line = 0;
  // Prints "path:line: problem" and exits with status 1, so any bad input stops the build at the
  // line that holds it.
  [[noreturn]] void fail(const std::string& problem) const {
    std::cerr << path << ":" << line << ": " << problem << '\n';
    std::exit(1);
  }
};

// Always returns at least one part: an empty text gives one empty part, and adjacent separators
// give empty parts, so "a\t\tb" gives "a", "", "b".
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = text.find(separator, start);
    // When no separator remains, cut is npos and substr takes the rest of the text.
    parts.push_back(text.substr(start, cut - start));
    if (cut == std::string_view::npos) return parts;
    start = cut + 1;
  }
}

// The problem "'FIELD' is no KIND", appended piece by piece: GCC 12 warns
// falsely at -O3 over "'" + std::string(...).
[[noreturn]] void fail_as_no(const Source& source, std::string_view field, std::string_view kind) {
  std::string problem = "'";
  problem += field;
  problem += "' is no ";
  problem += kind;
  source.fail(problem);
}

unsigned long number_of(const Source& source, std::string_view field, unsigned long limit) {
  // Allowing at most nine digits keeps the value below 10^9, so the arithmetic cannot overflow
  // even a 32-bit unsigned long. Leading zeros are accepted here.
  if (field.empty() || field.size() > 9) fail_as_no(source, field, "number");
  unsigned long value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') fail_as_no(source, field, "number");
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  // The limit is inclusive.
  if (value > limit) source.fail(std::string(field) + " is above " + std::to_string(limit));
  return value;
}

// A Strong's number as the blobs code it (StrongGreek for G): H or G, then
// digits without leading zeros.
unsigned strong_code(const Source& source, std::string_view number) {
  // A leading zero is rejected through number[1], so "H0430" and "G0" fail. "G3056" gives 3056
  // with StrongGreek set.
  if (number.size() < 2 || (number[0] != 'H' && number[0] != 'G') || number[1] == '0')
    fail_as_no(source, number, "Strong's number");
  const auto value =
      static_cast<unsigned>(number_of(source, number.substr(1), lumo::StrongValueMask));
  return value | (number[0] == 'G' ? lumo::StrongGreek : 0u);
}

void append_u8(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
}
// Bytes go out lowest first, so append_u32 of 0x01020304 writes 04 03 02 01.
void append_u16(std::string& out, unsigned value) {
  append_u8(out, value);
  append_u8(out, value >> 8);
}
void append_u32(std::string& out, std::uint32_t value) {
  append_u16(out, value & 0xFFFF);
  append_u16(out, value >> 16);
}

// Calls take(line) for every line of a data file but its comments.
template <typename Take>
void for_each_line(const std::string& path, const std::string& text, Take take) {
  Source source{path, 0};
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The count is raised before each line, so the first line is 1, and skipped comment and blank
    // lines still count.
    ++source.line;
    std::size_t end = text.find('\n', pos);
    // A last line without a line feed stops the build. An empty file yields no lines.
    if (end == std::string::npos) source.fail("does not end in a line feed");
    const std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line[0] != '#') take(source, line);
  }
}

// The records' keys ("Gen 001:001") to verse indices, and their texts.
struct Records {
  // std::less<> lets find look up a string_view key without building a string.
  std::map<std::string, std::size_t, std::less<>> index;
  std::vector<std::string_view> texts;
};

Records read_records(const std::string& verses) {
  Records records;
  std::size_t pos = 0;
  while (pos < verses.size()) {
    const std::size_t end = verses.find('\n', pos);
    const std::string_view record(verses.data() + pos, end - pos);
    // Each record's first 11 bytes are its key, and its text starts at byte 12, so byte 11 is
    // skipped. A verse's index is its place in the file.
    records.index.emplace(std::string(record.substr(0, 11)), records.texts.size());
    records.texts.push_back(record.substr(12));
    pos = end + 1;
  }
  // Every verse needs a record, because the data sets below have one slot per verse index.
  if (records.texts.size() != VerseCount) {
    std::cerr << "verses.txt: expected " << VerseCount << " records\n";
    std::exit(1);
  }
  return records;
}

std::size_t verse_of(const Source& source, const Records& records, std::string_view key,
                     std::size_t& last) {
  const auto found = records.index.find(key);
  if (found == records.index.end()) source.fail("no record '" + std::string(key) + "'");
  // last is shared by every line of one file, so keys must not go backwards. Several lines for the
  // same verse in a row pass.
  if (found->second < last) source.fail("'" + std::string(key) + "' out of canonical order");
  last = found->second;
  return found->second;
}

// A pool of strings the records point into, each (u32 offset, u16 length).
struct Pool {
  std::string bytes;
  // The offset is taken before the text is appended, so it is where the text starts in the pool.
  // Equal texts are stored again each time.
  void append_ref(std::string& out, const Source& source, std::string_view text) {
    if (text.empty() || text.size() > 0xFFFF) source.fail("a text empty or over 65,535 bytes");
    append_u32(out, static_cast<std::uint32_t>(bytes.size()));
    append_u16(out, static_cast<unsigned>(text.size()));
    bytes += text;
  }
};

// One verse's marks as gathered from the file. spans, lines and notes already hold their encoded
// records.
struct VerseMarks {
  bool paragraph = false;
  std::string title, subscription;
  std::vector<std::string> spans, lines, notes;
};

std::string lay_out_marks(const std::string& path, const std::string& text,
                          const Records& records) {
  std::vector<VerseMarks> verses(VerseCount);
  std::size_t last = 0;
  std::vector<std::string> note_texts;
  Pool pool;
  for_each_line(path, text, [&](const Source& source, std::string_view line) {
    const auto fields = split(line, '\t');
    if (fields.size() < 2) source.fail("expected a key and a kind");
    const std::size_t verse = verse_of(source, records, fields[0], last);
    const std::string_view verse_text = records.texts[verse];
    VerseMarks& marks = verses[verse];
    const std::string_view kind = fields[1];
    // Offsets are byte positions in the verse text, from 0 up to its length.
    const auto offset = [&](std::string_view field) {
      return static_cast<unsigned>(number_of(source, field, verse_text.size()));
    };
    std::string record;
    if (kind == "paragraph" && fields.size() == 2) {
      marks.paragraph = true;
    } else if (kind == "title" && fields.size() == 3 && marks.title.empty()) {
      marks.title = fields[2];
    } else if (kind == "subscription" && fields.size() == 3 && marks.subscription.empty()) {
      marks.subscription = fields[2];
    } else if (kind == "line" && fields.size() == 3) {
      // A line record is a u16 offset, 2 bytes.
      append_u16(record, offset(fields[2]));
      marks.lines.push_back(record);
    } else if (kind == "note" && fields.size() == 4) {
      // A note record is a u16 offset and then a pool reference, 8 bytes in all. Because "note" is
      // tested first, it can never be taken as a span kind.
      append_u16(record, offset(fields[2]));
      pool.append_ref(record, source, fields[3]);
      marks.notes.push_back(record);
    } else if (fields.size() == 4) {
      // Any other kind with four fields is a span whose kind is looked up by name. Its record is a
      // u8 kind followed by u16 start and end, 5 bytes.
      const int span_kind = lumo::mark_kind_of(kind);
      if (span_kind < 0) source.fail("unknown kind '" + std::string(kind) + "'");
      const unsigned start = offset(fields[2]), end = offset(fields[3]);
      // Empty spans, where start equals end, are rejected too.
      if (start >= end) source.fail("a span that ends before it starts");
      append_u8(record, static_cast<unsigned>(span_kind));
      append_u16(record, start);
      append_u16(record, end);
      marks.spans.push_back(record);
    } else {
      source.fail("unknown mark or wrong number of fields");
    }
    // Each count is written later as a single byte.
    if (marks.spans.size() > 255 || marks.lines.size() > 255 || marks.notes.size() > 255)
      source.fail("over 255 marks of one kind in a verse");
  });

  std::string offsets, body;
  for (std::size_t verse = 0; verse < VerseCount; ++verse) {
    // A verse with no marks gets its offset but no bytes, so equal consecutive offsets mean the
    // verse has no marks.
    append_u32(offsets, static_cast<std::uint32_t>(body.size()));
    const VerseMarks& marks = verses[verse];
    if (!marks.paragraph && marks.title.empty() && marks.subscription.empty() &&
        marks.spans.empty() && marks.lines.empty() && marks.notes.empty())
      continue;
    const Source source{path, 0};
    unsigned flags = 0;
    if (marks.paragraph) flags |= lumo::MarksParagraph;
    if (!marks.title.empty()) flags |= lumo::MarksTitle;
    if (!marks.subscription.empty()) flags |= lumo::MarksSubscription;
    // A verse record is flags, then the span, line and note counts (one byte each), then title and
    // subscription references if their flags are set, then the spans, lines and notes.
    append_u8(body, flags);
    append_u8(body, static_cast<unsigned>(marks.spans.size()));
    append_u8(body, static_cast<unsigned>(marks.lines.size()));
    append_u8(body, static_cast<unsigned>(marks.notes.size()));
    // Titles and subscriptions are pooled only now, after every note was pooled while reading.
    if (!marks.title.empty()) pool.append_ref(body, source, marks.title);
    if (!marks.subscription.empty()) pool.append_ref(body, source, marks.subscription);
    for (const auto& part : marks.spans) body += part;
    for (const auto& part : marks.lines) body += part;
    for (const auto& part : marks.notes) body += part;
  }
  // One more offset closes the last verse, so the table has VerseCount + 1 entries.
  append_u32(offsets, static_cast<std::uint32_t>(body.size()));
  // The pool follows the records; its offsets count from the pool's start.
  std::string blob;
  // Leading u32 giving the pool's start: its own 4 bytes, plus 4 × (VerseCount + 1) offset bytes,
  // plus the body.
  append_u32(blob, static_cast<std::uint32_t>(4 + offsets.size() + body.size()));
  return blob + offsets + body + pool.bytes;
}

std::string lay_out_strongs(const std::string& path, const std::string& text,
                            const Records& records) {
  // One encoded string per verse index. A string that is not empty marks a verse already filled.
  std::vector<std::string> verses(VerseCount);
  std::size_t last = 0;
  for_each_line(path, text, [&](const Source& source, std::string_view line) {
    const auto fields = split(line, '\t');
    // fields[0] always exists because split returns at least one part.
    const std::size_t verse = verse_of(source, records, fields[0], last);
    if (!verses[verse].empty()) source.fail("a verse on two lines");
    const auto words = lumo::study_words(records.texts[verse]);
    std::string& out = verses[verse];
    // Spans must follow one another through the verse's words without overlap. next_word is the
    // first word not yet covered.
    std::size_t next_word = 0;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const auto parts = split(fields[i], ' ');
      if (parts.size() < 3) source.fail("a span needs a start, an end and a number");
      const std::size_t start = number_of(source, parts[0], 0xFFFF);
      const std::size_t end = number_of(source, parts[1], 0xFFFF);
      std::size_t first = next_word;
      while (first < words.size() && words[first].start < start) ++first;
      std::size_t past = first;
      while (past < words.size() && words[past].end <= end) ++past;
      // The span must start exactly at a word's start and end exactly at a later word's end,
      // covering at least one word.
      if (first == words.size() || words[first].start != start || past == first ||
          words[past - 1].end != end)
        source.fail("span " + std::string(fields[i]) + " does not start and end on its words");
      // gap counts the words skipped since the previous span, and count counts the words the span
      // covers.
      const std::size_t gap = first - next_word, count = past - first;
      if (gap < 15 && count <= 16) {
        // Short form: gap (0 to 14) in the high nibble and count − 1 (0 to 15) in the low nibble.
        // A gap of 2 with 3 words gives 0x22.
        append_u8(out, static_cast<unsigned>(gap << 4 | (count - 1)));
      } else {
        if (gap > 255 || count > 255) source.fail("a span too far or too long");
        // A high nibble of 15 marks the long form: 0xF0, then gap and count in a byte each, with
        // count not reduced. A gap of 20 with 3 words gives F0 14 03.
        append_u8(out, 0xF0);
        append_u8(out, static_cast<unsigned>(gap));
        append_u8(out, static_cast<unsigned>(count));
      }
      for (std::size_t n = 2; n < parts.size(); ++n) {
        unsigned word = strong_code(source, parts[n]);
        // Every number but the last carries StrongMore, which tells a reader that another follows.
        if (n + 1 < parts.size()) word |= lumo::StrongMore;
        append_u16(out, word);
      }
      next_word = past;
    }
  });
  std::string offsets, body;
  for (const auto& verse : verses) {
    append_u32(offsets, static_cast<std::uint32_t>(body.size()));
    body += verse;
  }
  append_u32(offsets, static_cast<std::uint32_t>(body.size()));
  // Unlike marks, this set has no leading size word: VerseCount + 1 offsets, then the body.
  return offsets + body;
}

std::string lay_out_lexicon(const std::string& path, const std::string& text) {
  // By language: every entry's record, in number order.
  std::map<unsigned, std::string> entries[2];
  for_each_line(path, text, [&](const Source& source, std::string_view line) {
    const auto fields = split(line, '\t');
    if (fields.size() != 7) source.fail("expected 7 tab-separated fields");
    const std::string_view number = fields[0];
    // The mask drops StrongGreek, leaving the bare number as the key.
    const unsigned value = strong_code(source, number) & lumo::StrongValueMask;
    std::string record;
    // Fields 1 to 5 are each written as a u16 length followed by their bytes.
    for (std::size_t field = 1; field <= 5; ++field) {
      if (fields[field].size() > 0xFFFF) source.fail("a field over 65,535 bytes");
      append_u16(record, static_cast<unsigned>(fields[field].size()));
      record += fields[field];
    }
    const auto renderings =
        fields[6].empty() ? std::vector<std::string_view>{} : split(fields[6], ';');
    if (renderings.size() > 0xFFFF) source.fail("too many renderings");
    append_u16(record, static_cast<unsigned>(renderings.size()));
    for (std::string_view rendering : renderings) {
      // Renderings are separated by ';' with an optional single space after each one. The split is
      // at the last '=', so a text may contain '='. "word=12" becomes 04, "word", 0C 00 00 00.
      if (!rendering.empty() && rendering[0] == ' ') rendering.remove_prefix(1);
      const std::size_t cut = rendering.rfind('=');
      if (cut == std::string_view::npos || cut == 0 || cut > 255)
        source.fail("a rendering is TEXT=COUNT, its text under 256 bytes");
      append_u8(record, static_cast<unsigned>(cut));
      record += rendering.substr(0, cut);
      append_u32(record, static_cast<std::uint32_t>(
                             number_of(source, rendering.substr(cut + 1), 0xFFFFFFFFul)));
    }
    if (!entries[number[0] == 'G'].emplace(value, record).second)
      source.fail(std::string(number) + " twice");
  });
  // Header: for each language the highest number, then a table of offsets
  // by number (0 for none), then the records.
  std::string head, body;
  const unsigned highest[2] = {entries[0].empty() ? 0 : entries[0].rbegin()->first,
                               entries[1].empty() ? 0 : entries[1].rbegin()->first};
  append_u32(head, highest[0]);
  append_u32(head, highest[1]);
  // Byte offset where the records start: 8 header bytes plus 4 for each slot from 0 to highest in
  // each language. With highest numbers 3 and 2 this is 8 + 4 × 7 = 36. Because that is never
  // below 16, an offset of 0 can only mean no entry.
  const std::size_t tables = 8 + 4 * (highest[0] + 1 + highest[1] + 1);
  std::string table;
  for (int language = 0; language < 2; ++language) {
    for (unsigned value = 0; value <= highest[language]; ++value) {
      const auto found = entries[language].find(value);
      if (found == entries[language].end()) {
        append_u32(table, 0);
        continue;
      }
      // Table entries are counted from the start of the returned bytes, not from the body.
      append_u32(table, static_cast<std::uint32_t>(tables + body.size()));
      body += found->second;
    }
  }
  return head + table + body;
}

// The set's file: the data set header (corpus/data_set_format.h), then the body.
std::string data_set_file(lumo::DataSetId id, const std::string& lines, const std::string& body) {
  const lumo::DataSetInfo& info = lumo::data_set_info(id);
  // Zero-initialised, so the name bytes past the set's name stay zero.
  lumo::DataSetHeader header{};
  std::memcpy(header.magic, lumo::DataSetMagic.data(), sizeof header.magic);
  std::memcpy(header.name, info.name.data(), info.name.size());
  header.format = info.format;
  header.encoding = lumo::DataSetEncoding::Stored;
  // The hash of the printed lines ties the set to the lines it was built for, and size and
  // checksum cover the body alone.
  header.corpus = lumo::hash_bytes(lines.data(), lines.size());
  header.size = body.size();
  header.checksum = lumo::hash_bytes(body.data(), body.size());
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: gen_study DATA_DIR LINES_BIN OUTPUT_DIR\n"
                 "  reads DATA_DIR/verses.txt, marks.txt, strongs.txt and lexicon.txt, and the\n"
                 "  printed lines the data sets are made for\n";
    return 2;
  }
  const std::string data = argv[1], dir = argv[3];
  const std::string verses = lumo::read_whole_file(data + "/verses.txt");
  const std::string lines = lumo::read_whole_file(argv[2]);
  // The verse records are read once and used by both marks and strongs. The lexicon needs none.
  const Records records = read_records(verses);
  const struct {
    lumo::DataSetId id;
    std::string body;
  } outputs[] = {
      {lumo::DataSetId::Marks,
       lay_out_marks(data + "/marks.txt", lumo::read_whole_file(data + "/marks.txt"), records)},
      {lumo::DataSetId::Strongs,
       lay_out_strongs(data + "/strongs.txt", lumo::read_whole_file(data + "/strongs.txt"),
                       records)},
      {lumo::DataSetId::Lexicon,
       lay_out_lexicon(data + "/lexicon.txt", lumo::read_whole_file(data + "/lexicon.txt"))},
  };
  for (const auto& output : outputs) {
    // The same file is embedded by the native library (stored) and handed
    // to the WebAssembly module at run time: nothing smaller makes it.
    const std::string file = data_set_file(output.id, lines, output.body);
    const std::string name(lumo::data_set_info(output.id).name);
    // The same bytes are written under both names.
    lumo::write_whole_file(dir + "/" + name + ".stored.lumo", file);
    lumo::write_whole_file(dir + "/" + name + ".lumo", file);
  }
  return 0;
}
