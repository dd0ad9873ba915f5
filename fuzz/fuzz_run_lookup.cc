// Two checks per input. The bytes, read as a few references of the forms the
// help promises (books, chapters, verses, ranges of each, lists of them,
// ranges into other books, the current book carried on to the next
// reference) with white space around them and perhaps a rejected tail, give
// a lookup string whose printed output is compared with a literal model: the
// list rules as the help states them, both ends of every passage found by a
// walk of the verse file on disk, and each message's exact text. The bytes as
// a lookup string of their own (UTF-8, without line feeds) print only verse
// lines, empty lines and the three lookup messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "cli/run.h"
#include "cli/writer.h"
#include "corpus/books.h"
#include "corpus/finder.h"
#include "corpus/verses.h"
#include "fuzz_check.h"
#include "lookup/book_names.h"
#include "text/utf8.h"
#include "verse_file.h"

namespace {

constexpr std::uint64_t MaxCheckedBytes = 2 * 4'600'000;

bool is_message(std::string_view line) {
  return line.starts_with("chunk is not a book or a number: ") ||
         (line.starts_with("Incorrect reference found in lookup passage: '") &&
          line.ends_with("'")) ||
         (line.starts_with("Lookup state machine has gone bonkers (state is ") &&
          line.ends_with(")!"));
}

// The book whose record code opens a line, exactly; 0 for none.
lumo::BookIndex book_of_code(std::string_view code) {
  for (lumo::BookIndex book = 1; book <= lumo::BookCount; ++book)
    if (lumo::RecordCodeTable[book] == code) return book;
  return 0;
}

// A verse line is exactly what the printer gives for the verse it names.
bool is_verse_line(std::string_view line) {
  const std::size_t space = line.find(' ');
  const std::size_t colon = line.find(':');
  if (space != 3 || colon == std::string_view::npos) return false;
  const lumo::BookIndex book = book_of_code(line.substr(0, 3));
  const std::size_t verse_end = line.find(' ', colon);
  if (book == 0 || verse_end == std::string_view::npos) return false;
  const int chapter = std::stoi(std::string(line.substr(4, colon - 4)));
  const int verse = std::stoi(std::string(line.substr(colon + 1, verse_end - colon - 1)));
  if (chapter < 1 || chapter > 255 || verse < 1 || verse > 255) return false;
  const auto index = lumo::find_verse_index(book, static_cast<std::uint8_t>(chapter),
                                            static_cast<std::uint8_t>(verse));
  if (!index) return false;
  // One writer for every line: a whole Bible of lines must stay well inside
  // the fuzzer's time limit.
  static std::string expected;
  static lumo::Writer out = lumo::capture_writer(expected);
  expected.clear();
  lumo::print_verses(out, {*index, *index});
  lumo::flush_writer(out);
  return expected.size() == line.size() + 1 && expected.compare(0, line.size(), line) == 0;
}

// The passage end finder, step by step: walk every record, keep the marks,
// answer the exact verse at once. Books are numbered by the order in which
// their codes first appear in the file. -1 is no verse.
long walk_file(int book, int chapter, int verse) {
  const auto& verses = lumo::model::file_verses();
  long chapter_mark = -1;
  long end_mark = -1;
  for (std::size_t i = 0; i < verses.size(); ++i) {
    const int record_book = verses[i].book;
    const bool in_chapter = record_book == book && verses[i].chapter == chapter && chapter != 0;
    if (in_chapter && verse != 0 && verses[i].verse == verse) return static_cast<long>(i);
    if (in_chapter && verse != 0) chapter_mark = static_cast<long>(i);
    if (in_chapter && verse == 0) end_mark = static_cast<long>(i);
    if (chapter == 0 && record_book == book) end_mark = static_cast<long>(i);
  }
  return chapter == 0 || verse == 0 ? end_mark : chapter_mark;
}

// Each answer of the walk is kept: the same few thousand questions come up
// again and again, and a walk of the whole file for each would slow the
// fuzzer down to a few inputs a second.
long find_in_file(int book, int chapter, int verse) {
  static std::map<std::tuple<int, int, int>, long> answers;
  const auto key = std::make_tuple(book, chapter, verse);
  const auto known = answers.find(key);
  if (known != answers.end()) return known->second;
  return answers[key] = walk_file(book, chapter, verse);
}

struct ModelLookup {
  std::string text;
  std::string printed;
};

// The input's bytes one at a time; past its end every byte reads as 0.
struct ByteReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  int next() { return at < size ? data[at++] : 0; }
};

// Mostly numbers that name a chapter of most books, some past every book.
int chapter_number(ByteReader& in) {
  const int b = in.next();
  return b < 224 ? b % 28 : b - 96;
}

// Mostly numbers inside a chapter, some past its end.
int verse_number(ByteReader& in) {
  const int b = in.next();
  return b < 192 ? b % 48 : b;
}

int book_number(ByteReader& in) {
  return 1 + in.next() % 66;
}

// A range's end book: the one before its start book (nothing is printed),
// the same one, or one of the two after it, so that passages stay short
// enough for many inputs a second.
int end_book_number(ByteReader& in, int from) {
  return std::clamp(from - 1 + in.next() % 4, 1, 66);
}

std::string book_name(int book) {
  return std::string(lumo::BookNameTable[static_cast<std::size_t>(book)].abbreviation);
}

void print_passage(std::string& printed, long first, long last) {
  if (first < 0 || last < first) return;
  for (long i = first; i <= last; ++i)
    printed += lumo::model::file_verses()[static_cast<std::size_t>(i)].printed;
}

// Where a list stands, as the help describes lists: a bare number names a
// chapter at the start of a reference and after a book or a chapter, and a
// verse of the current chapter after a verse. The book named last stays
// current into the next reference.
struct ListPosition {
  int book = 0;
  int chapter = 0;
  bool verses = false;
};

// One item of a list: [c:]x, optionally followed by a range end -y, -d:y,
// -Book d, -Book d:y or, only as the reference's last chunk, -Book. Returns
// false when the item ended the reference.
bool list_item(ByteReader& in, ListPosition& at, ModelLookup& lookup, bool may_end_at_book) {
  const int form = in.next();
  const bool names_chapter = form & 1;
  const bool ends_at_verse = form & 2;
  int range_end = form / 4 % 5;
  if (range_end == 4 && !may_end_at_book) range_end = 0;
  if (names_chapter) {
    at.chapter = chapter_number(in);
    lookup.text += std::to_string(at.chapter) + ":";
  }
  const bool from_verse = names_chapter || at.verses;
  long first;
  long last;
  if (from_verse) {
    const int v = verse_number(in);
    lookup.text += std::to_string(v);
    first = last = find_in_file(at.book, at.chapter, v);
  } else {
    at.chapter = chapter_number(in);
    lookup.text += std::to_string(at.chapter);
    first = find_in_file(at.book, at.chapter, 1);
    last = find_in_file(at.book, at.chapter, 0);
  }
  at.verses = from_verse;
  switch (range_end) {
    case 1:
      if (from_verse) {
        const int w = verse_number(in);
        lookup.text += "-" + std::to_string(w);
        last = find_in_file(at.book, at.chapter, w);
      } else {
        at.chapter = chapter_number(in);
        lookup.text += "-" + std::to_string(at.chapter);
        last = find_in_file(at.book, at.chapter, 0);
      }
      break;
    case 2: {
      at.chapter = chapter_number(in);
      const int w = verse_number(in);
      lookup.text += "-" + std::to_string(at.chapter) + ":" + std::to_string(w);
      last = find_in_file(at.book, at.chapter, w);
      at.verses = true;
      break;
    }
    case 3:
      at.book = end_book_number(in, at.book);
      at.chapter = chapter_number(in);
      lookup.text += "-" + book_name(at.book) + " " + std::to_string(at.chapter);
      at.verses = ends_at_verse;
      if (at.verses) {
        const int w = verse_number(in);
        lookup.text += ":" + std::to_string(w);
        last = find_in_file(at.book, at.chapter, w);
      } else {
        last = find_in_file(at.book, at.chapter, 0);
      }
      break;
    case 4:
      at.book = end_book_number(in, at.book);
      lookup.text += "-" + book_name(at.book);
      last = find_in_file(at.book, 0, 0);
      break;
    default:
      break;
  }
  print_passage(lookup.printed, first, last);
  return range_end != 4;
}

// White space that the normaliser leaves alone and that trimming removes:
// padding that a reference's raw text keeps and its working text drops.
constexpr std::string_view Pads[] = {"",   "\t",       "\v",           "\f",
                                     "\r", "\xc2\xa0", "\xe3\x80\x80", "\t\t"};

std::string ascii_lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A reference: a head (a book and a space, whole books, no book at all, or a
// range of books), a comma-separated list of items, and perhaps a tail that
// the lookup rejects; padded where a semicolon borders it.
void add_reference(ByteReader& in, ListPosition& at, ModelLookup& lookup, bool first_reference,
                   bool last_reference) {
  const int head = in.next();
  const int pads = in.next();
  const std::string_view lead = first_reference ? "" : Pads[pads % 8];
  const std::string_view trail = last_reference ? "" : Pads[pads / 8 % 8];
  const std::size_t begin = lookup.text.size();
  lookup.text += lead;
  lookup.printed += "\n";
  // A head that names a book is followed by at least one list item.
  int items = head / 4 % 4 + (head % 4 == 0 || head % 4 == 3);
  bool open = true;     // more chunks may follow
  bool listed = false;  // the next list entry needs a comma
  at.verses = false;
  switch (head % 4) {
    case 0:
      at.book = book_number(in);
      lookup.text += book_name(at.book) + " ";
      break;
    case 1:
      for (int books = 1 + head / 64; books > 0; --books) {
        at.book = book_number(in);
        lookup.text += (listed ? "," : "") + book_name(at.book);
        print_passage(lookup.printed, find_in_file(at.book, 1, 1), find_in_file(at.book, 0, 0));
        listed = true;
      }
      break;
    case 2:
      break;
    default: {
      // Book-Book, Book-Book d or Book-Book d:y.
      const int from = book_number(in);
      const long first = find_in_file(from, 1, 1);
      at.book = end_book_number(in, from);
      lookup.text += book_name(from) + "-" + book_name(at.book);
      long last = find_in_file(at.book, 0, 0);
      switch (head / 64) {
        case 0:
          open = false;
          break;
        case 1:
          at.chapter = chapter_number(in);
          lookup.text += " " + std::to_string(at.chapter);
          last = find_in_file(at.book, at.chapter, 0);
          break;
        default: {
          at.chapter = chapter_number(in);
          const int w = verse_number(in);
          lookup.text += " " + std::to_string(at.chapter) + ":" + std::to_string(w);
          last = find_in_file(at.book, at.chapter, w);
          at.verses = true;
          break;
        }
      }
      print_passage(lookup.printed, first, last);
      listed = true;
      break;
    }
  }
  const int tail = in.next() % 8;
  for (int i = 0; open && i < items; ++i) {
    if (listed) lookup.text += ",";
    listed = true;
    open = list_item(in, at, lookup, i + 1 == items && tail >= 4);
  }
  // A tail the grammar has no transition for, or a chunk that is neither a
  // book nor a number: the reference stops there with its message.
  std::string message;
  if (open && tail < 4) {
    if (listed) lookup.text += ",";
    const std::size_t tail_begin = lookup.text.size();
    switch (tail) {
      case 0:  // a number followed by a space
      case 1:  // a number followed by a plus
        lookup.text += std::to_string(verse_number(in));
        lookup.text += tail == 0 ? " " : "+";
        lookup.text += std::to_string(verse_number(in));
        break;
      case 2:  // a book followed by a colon: it becomes current all the same
        at.book = book_number(in);
        lookup.text += book_name(at.book) + ":" + std::to_string(verse_number(in));
        break;
      default:  // a number above 255
        lookup.text += std::to_string(256 + in.next() * 3);
        message = "chunk is not a book or a number: " + lookup.text.substr(tail_begin);
        break;
    }
    if (message.empty()) {
      const std::string raw = lookup.text.substr(begin) + std::string(trail);
      message = "Incorrect reference found in lookup passage: '" + ascii_lower(raw) + "'";
    }
    lookup.printed += message + "\n";
  }
  lookup.text += trail;
}

// A few references separated by semicolons.
void structured_lookup(const std::uint8_t* data, std::size_t size, ModelLookup& lookup) {
  ByteReader in{data, size};
  lookup.text.clear();
  lookup.printed.clear();
  ListPosition at;
  const int references = 1 + in.next() % 5;
  for (int r = 0; r < references; ++r) {
    if (r > 0) lookup.text += ";";
    add_reference(in, at, lookup, r == 0, r + 1 == references);
  }
}

// Into a string that keeps its memory from one input to the next: fresh
// megabytes for every input cost more page faults than the lookup itself.
const std::string& print_lookup(std::string_view lookup) {
  static std::string printed;
  printed.clear();
  lumo::Writer out = lumo::capture_writer(printed);
  lumo::run_lookup(out, lookup);
  lumo::flush_writer(out);
  return printed;
}

}  // namespace

// Reading and lower-casing the verse file takes seconds; done before the
// first input so that it does not count against the timeout.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lumo::model::file_verses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ModelLookup model;
  structured_lookup(data, size, model);
  FUZZ_CHECK(print_lookup(model.text) == model.printed);

  const std::string_view lookup(reinterpret_cast<const char*>(data), size);
  // The program refuses arguments that are not UTF-8 before it runs any.
  if (lookup.find('\n') != std::string_view::npos || !lumo::is_valid_utf8(lookup)) return 0;
  // A few bytes ask for the whole Bible many times over ("gen-rev;gen-rev;..."),
  // and checking every line costs time in proportion. Past two Bibles the
  // lines are the same as in shorter inputs, so only their count is taken.
  lumo::Writer counter = lumo::count_writer();
  lumo::run_lookup(counter, lookup);
  lumo::flush_writer(counter);
  if (lumo::writer_bytes_written(counter) > MaxCheckedBytes) return 0;
  const std::string& printed = print_lookup(lookup);
  FUZZ_CHECK(printed.empty() || printed.back() == '\n');
  std::size_t start = 0;
  while (start < printed.size()) {
    const std::size_t end = printed.find('\n', start);
    const std::string_view line(printed.data() + start, end - start);
    FUZZ_CHECK(line.empty() || is_message(line) || is_verse_line(line));
    start = end + 1;
  }
  return 0;
}
