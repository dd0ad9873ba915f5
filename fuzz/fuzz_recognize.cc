// The recognizer of references in prose, two ways. Raw bytes: it never
// crashes, and what it reports is well formed. Generated prose: the input
// bytes choose pieces (references written in many ways, some after a citing
// word, traps, filler) and the model, which knows what each piece stands for
// by construction, says which references must be found, where, with which
// verses and status. The model's book spellings and their rules are its own
// list; chapter and verse counts and positions come from the verse file on
// disk.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "recognize/recognize.h"
#include "verse_file.h"

namespace {

using lumo::Recognized;
using lumo::ReferenceStatus;

// Every reference of the text, gathered from each one's end as the library
// does.
std::vector<Recognized> all_references(std::string_view text) {
  std::vector<Recognized> found;
  lumo::ReferenceScan scan{text};
  while (std::optional<Recognized> r = lumo::next_reference(scan)) found.push_back(std::move(*r));
  return found;
}

// ---- The canon, from the verse file ----------------------------------------

struct Canon {
  std::map<std::pair<int, int>, int> verses_in;    // (book, chapter) -> verses
  std::map<int, int> chapters_in;                  // book -> chapters
  std::map<std::tuple<int, int, int>, int> index;  // (book, chapter, verse) -> position
};

const Canon& canon() {
  static const Canon c = [] {
    Canon built;
    const auto& verses = lumo::model::file_verses();
    for (std::size_t i = 0; i < verses.size(); ++i) {
      const auto& v = verses[i];
      built.verses_in[{v.book, v.chapter}] = v.verse;
      built.chapters_in[v.book] = v.chapter;
      built.index[{v.book, v.chapter, v.verse}] = static_cast<int>(i);
    }
    return built;
  }();
  return c;
}

// ---- The rules, as the model states them ------------------------------------

enum class Needs { Nothing, Capital, CapitalAndVerse };

struct Spelling {
  std::string_view text;
  int book;
  Needs needs;
};

// Written forms people use, each with the book it names and what a weak
// form (an everyday English word) needs to count.
constexpr Spelling Spellings[] = {
    {"Genesis", 1, Needs::Nothing},
    {"Gen.", 1, Needs::Nothing},
    {"gen", 1, Needs::Nothing},
    {"Gn", 1, Needs::Nothing},
    {"Nm", 4, Needs::Nothing},
    {"Jgs", 7, Needs::Nothing},
    {"Ru", 8, Needs::CapitalAndVerse},
    {"1 Sm", 9, Needs::Nothing},
    {"Jb", 18, Needs::CapitalAndVerse},
    {"Sg", 22, Needs::CapitalAndVerse},
    {"Hb", 35, Needs::CapitalAndVerse},
    {"Hag", 37, Needs::CapitalAndVerse},
    {"Ti", 56, Needs::CapitalAndVerse},
    {"1 Pt", 60, Needs::Nothing},
    {"Rv", 66, Needs::Nothing},
    {"Exodus", 2, Needs::Nothing},
    {"Ex", 2, Needs::CapitalAndVerse},
    {"Exod", 2, Needs::Nothing},
    {"Judg", 7, Needs::Nothing},
    {"Judges", 7, Needs::Capital},
    {"Ruth", 8, Needs::Nothing},
    {"1 Sam", 9, Needs::Nothing},
    {"2 Kgs", 12, Needs::Nothing},
    {"II Kings", 12, Needs::Nothing},
    {"Second Kings", 12, Needs::Nothing},
    {"Job", 18, Needs::Capital},
    {"Psalm", 19, Needs::Nothing},
    {"Psalms", 19, Needs::Nothing},
    {"Ps", 19, Needs::Nothing},
    {"Prov", 20, Needs::Nothing},
    {"Eccl", 21, Needs::Nothing},
    {"Song of Songs", 22, Needs::Nothing},
    {"Song of Solomon", 22, Needs::Nothing},
    {"Song", 22, Needs::Capital},
    {"Is", 23, Needs::CapitalAndVerse},
    {"Isa", 23, Needs::Nothing},
    {"Lam", 25, Needs::CapitalAndVerse},
    {"Ezek", 26, Needs::Nothing},
    {"Am", 30, Needs::CapitalAndVerse},
    {"Amos", 30, Needs::Nothing},
    {"Obad", 31, Needs::Nothing},
    {"Jon", 32, Needs::Capital},
    {"Jonah", 32, Needs::Nothing},
    {"Matt", 40, Needs::Nothing},
    {"Mark", 41, Needs::Capital},
    {"Mk", 41, Needs::Nothing},
    {"John", 43, Needs::Nothing},
    {"Jn", 43, Needs::Nothing},
    {"Acts", 44, Needs::Capital},
    {"Rom", 45, Needs::Nothing},
    {"1 Cor", 46, Needs::Nothing},
    {"1st Corinthians", 46, Needs::Nothing},
    {"Phil", 50, Needs::Nothing},
    {"Phlm", 57, Needs::Nothing},
    {"Philem", 57, Needs::Nothing},
    {"Jas", 59, Needs::Nothing},
    {"First Peter", 60, Needs::Nothing},
    {"1 John", 62, Needs::Nothing},
    {"1Jn", 62, Needs::Nothing},
    {"I John", 62, Needs::Nothing},
    {"2 John", 63, Needs::Nothing},
    {"Third John", 64, Needs::Nothing},
    {"Jude", 65, Needs::Nothing},
    {"Rev", 66, Needs::Nothing},
};

// Pieces with no reference in them, whatever surrounds them. ("Is 2
// enough" is one only alone: beside a reference it reads as Isaiah 2, as
// the spellings generate it.)
constexpr std::string_view Traps[] = {
    "I am 7 years old",
    "Please mark 8 boxes",
    "Mark my words",
    "Job was perfect",
    "acts 2 of kindness",
    "is 2 enough",
    "the numbers 1 to 10",
    "job 3:1",
    "ex 2:3",
    "so 5 of them",
    "Genesis is long",
    "Johnson 3:16",
    "John 3000",
    "Gen 1ff",
    "caf\u00e9Jn 3:16",
    "na\u00efve",
    "the 3rd of May",
    "song 2 was loud",
    "see lam 3",
};

constexpr std::string_view Fillers[] = {
    "the", "said", "years", "boxes", "of",    "kindness", "read",      "today",
    "see", "also", "we",    "it",    "verse", "chapter",  "caf\u00e9", "\u201cquoted\u201d"};

// What may stand between two pieces; it always holds a character that is
// neither a letter, a digit nor a joiner of parts. Some end a sentence.
struct Separator {
  std::string_view text;
  bool ends_sentence;
};

constexpr Separator Separators[] = {{". ", true},  {" / ", false}, {".\n\n", true}, {" | ", false},
                                    {" (", false}, {") ", false},  {"! ", true}};

// The words that cite a reference, written right before it. "cf." also ends
// the sentence before it, as any period before a space does.
struct Citing {
  std::string_view text;
  bool ends_sentence;
};

constexpr Citing CitingWords[] = {{"see ", false},      {"See ", false},     {"cf. ", true},
                                  {"read ", false},     {"compare ", false}, {"in ", false},
                                  {"see also ", false}, {"cf ", false},      {"look at ", false},
                                  {"Turn to ", false}};

// What may be glued to a number: nothing, a part letter, or other letters.
enum class Glue { Nothing, PartLetter, Letters };

struct Glued {
  std::string_view text;
  Glue glue;
};

constexpr Glued GluedToNumber[] = {
    {"", Glue::Nothing},     {"", Glue::Nothing},     {"", Glue::Nothing},
    {"a", Glue::PartLetter}, {"b", Glue::PartLetter}, {"c", Glue::PartLetter},
    {"and", Glue::Letters},  {"ab", Glue::Letters},   {"aff", Glue::Letters},
    {"bff", Glue::Letters},  {"d", Glue::Letters},    {"a\u00e9", Glue::Letters},
};

// The rule for what is glued to a number: a part letter standing alone after
// a verse ("119:105a") names the whole verse; any other letters, or a part
// letter after a chapter, make the number part of a word, and the part no
// reference.
bool keeps_part(const Glued& glued, bool after_verse) {
  return glued.glue == Glue::Nothing || (glued.glue == Glue::PartLetter && after_verse);
}

constexpr std::string_view SpacesAfterName[] = {" ", "\u00a0", "\u2009", "", "  "};
constexpr std::string_view Dashes[] = {"-", "\u2013", "\u2014", " - ", " to "};

// ---- Drawing from the fuzzer's bytes -----------------------------------------

struct Draw {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  unsigned next() { return at < size ? data[at++] : 0; }
  bool done() const { return at >= size; }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[next() % N];
  }
};

struct Expected {
  std::size_t start, end;
  std::vector<lumo::VerseRange> ranges;
  ReferenceStatus status;
};

struct Point {
  int chapter, verse;  // verse -1: none written
};

// Writes one part and records its verses or its fault, as the rules say.
struct PartWriter {
  int book;
  bool one_chapter;
  std::string text;
  std::vector<lumo::VerseRange> ranges;
  ReferenceStatus status = ReferenceStatus::Found;
  bool counts = true;                   // false: the first part is no reference
  std::size_t end = std::string::npos;  // where a later part that is none cut it

  void fault(ReferenceStatus s) {
    if (status == ReferenceStatus::Found) status = s;
  }

  bool check(const Point& p) {
    const Canon& c = canon();
    const int chapters = c.chapters_in.at(book);
    if (p.chapter < 1 || p.chapter > chapters) return fault(ReferenceStatus::NoSuchChapter), false;
    const int verses = c.verses_in.at({book, p.chapter});
    if (p.verse != -1 && (p.verse < 1 || p.verse > verses))
      return fault(ReferenceStatus::NoSuchVerse), false;
    return true;
  }

  void add(Point first, Point last, bool to_end) {
    if (!check(first) || !check(last)) return;
    const Canon& c = canon();
    const int a = c.index.at({book, first.chapter, first.verse == -1 ? 1 : first.verse});
    const int last_verse =
        last.verse == -1 || to_end ? c.verses_in.at({book, last.chapter}) : last.verse;
    const int b = c.index.at({book, last.chapter, last_verse});
    if (a > b) return fault(ReferenceStatus::BackwardRange);
    ranges.push_back({static_cast<lumo::VerseIndex>(a), static_cast<lumo::VerseIndex>(b)});
  }
};

// A chapter or verse number: mostly inside the book, sometimes just past it
// or 0.
int draw_number(Draw& draw, int limit) {
  const unsigned r = draw.next();
  if (r % 16 == 0) return limit + 1 + static_cast<int>(r / 16 % 3);
  if (r % 16 == 1) return 0;
  return 1 + static_cast<int>(draw.next() % static_cast<unsigned>(limit));
}

// Writes the numbers of a reference to `w`; returns whether the first part
// was written chapter:verse with ':'.
bool write_numbers(Draw& draw, PartWriter& w) {
  const Canon& c = canon();
  const int chapters = c.chapters_in.at(w.book);
  const int chapter = draw_number(draw, chapters);
  const int verses = chapter >= 1 && chapter <= chapters ? c.verses_in.at({w.book, chapter}) : 20;
  const int verse = draw_number(draw, verses);
  const int verse2 = draw_number(draw, verses);
  const std::string ch = std::to_string(chapter), v = std::to_string(verse),
                    v2 = std::to_string(verse2);
  if (w.one_chapter) {
    switch (draw.next() % 3) {
      case 0: {
        w.text += v;
        const Glued& glued = draw.pick(GluedToNumber);
        w.text += glued.text;
        if (!keeps_part(glued, true)) w.counts = false;
        w.add({1, verse}, {1, verse}, false);
        return false;
      }
      case 1:
        w.text += v + std::string(draw.pick(Dashes)) + v2;
        w.add({1, verse}, {1, verse2}, false);
        return false;
      default:
        w.text += ch + ":" + v;
        w.add({chapter, verse}, {chapter, verse}, false);
        return true;
    }
  }
  switch (draw.next() % 8) {
    case 0: {
      w.text += ch;
      const Glued& glued = draw.pick(GluedToNumber);
      w.text += glued.text;
      if (!keeps_part(glued, false)) w.counts = false;
      w.add({chapter, -1}, {chapter, -1}, false);
      return false;
    }
    case 1: {
      const int chapter2 = draw_number(draw, chapters);
      w.text += ch + std::string(draw.pick(Dashes)) + std::to_string(chapter2);
      w.add({chapter, -1}, {chapter2, -1}, false);
      return false;
    }
    case 2:
    case 3: {
      w.text += ch + (draw.next() % 4 == 0 ? "." : ":") + v;
      const Glued& glued = draw.pick(GluedToNumber);
      w.text += glued.text;
      if (!keeps_part(glued, true)) w.counts = false;
      // A part letter, then " ff": from that verse to the chapter's end.
      const bool to_end = glued.glue == Glue::PartLetter && draw.next() % 4 == 0;
      if (to_end) w.text += " ff";
      w.add({chapter, verse}, {chapter, verse}, to_end);
      return w.text.find(':') != std::string::npos;
    }
    case 4:
      w.text += ch + ":" + v + std::string(draw.pick(Dashes)) + v2;
      w.add({chapter, verse}, {chapter, verse2}, false);
      return true;
    case 5:
      w.text += ch + ":" + v + (draw.next() % 2 ? "ff" : " ff");
      w.add({chapter, verse}, {chapter, verse}, true);
      return true;
    case 6: {
      w.text += ch + ":" + v;
      w.add({chapter, verse}, {chapter, verse}, false);
      const std::size_t first_end = w.text.size();
      w.text += (draw.next() % 2 ? ", " : " and ") + v2;
      const Glued& glued = draw.pick(GluedToNumber);
      w.text += glued.text;
      if (keeps_part(glued, true)) {
        w.add({chapter, verse2}, {chapter, verse2}, false);
      } else {
        w.end = first_end;
      }
      return true;
    }
    default: {
      const int chapter2 = draw_number(draw, chapters);
      w.text += ch + ":" + v + "; " + std::to_string(chapter2);
      w.add({chapter, verse}, {chapter, verse}, false);
      w.add({chapter2, -1}, {chapter2, -1}, false);
      return true;
    }
  }
}

std::string cased(std::string_view text, unsigned how) {
  std::string out(text);
  for (char& ch : out) {
    if (how == 1 && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (how == 2 && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

// How a reference piece counts: never, on its own, or only where the context
// settles it (a weak form with a capital and a chapter without ':').
enum class Counts { Never, Alone, WithContext };

struct Piece {
  Expected expected;
  Counts counts;
  bool cited;
  std::size_t sentence;  // pieces of one sentence share the number
};

// The context rule: a piece that needs context counts after a citing word,
// or with another reference counted before it in its sentence, or with one
// that counts alone after it in its sentence.
std::vector<Expected> counted(const std::vector<Piece>& pieces) {
  std::vector<Expected> out;
  bool sentence_has_reference = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (i > 0 && pieces[i - 1].sentence != piece.sentence) sentence_has_reference = false;
    bool counts = piece.counts == Counts::Alone;
    if (piece.counts == Counts::WithContext) {
      counts = piece.cited || sentence_has_reference;
      for (std::size_t j = i + 1;
           !counts && j < pieces.size() && pieces[j].sentence == piece.sentence; ++j)
        counts = pieces[j].counts == Counts::Alone;
    }
    if (!counts) continue;
    sentence_has_reference = true;
    out.push_back(piece.expected);
  }
  return out;
}

void check_generated(Draw& draw) {
  std::string text;
  std::vector<Piece> pieces;
  std::size_t sentence = 0;
  while (!draw.done() && text.size() < 4096) {
    if (!text.empty()) {
      const Separator& separator = draw.pick(Separators);
      text += separator.text;
      if (separator.ends_sentence) ++sentence;
    }
    const unsigned kind = draw.next() % 4;
    if (kind == 0) {
      text += draw.pick(Traps);
    } else if (kind == 1) {
      text += draw.pick(Fillers);
      text += ' ';
      text += draw.pick(Fillers);
    } else {
      const Citing* citing = draw.next() % 4 == 0 ? &draw.pick(CitingWords) : nullptr;
      if (citing != nullptr) {
        text += citing->text;
        if (citing->ends_sentence) ++sentence;
      }
      const Spelling& spelling = draw.pick(Spellings);
      const unsigned casing = draw.next() % 4;  // 0 and 3 as written
      const std::string name = cased(spelling.text, casing == 3 ? 0 : casing);
      PartWriter w{spelling.book,    canon().chapters_in.at(spelling.book) == 1, {}, {}, {}, true,
                   std::string::npos};
      std::string_view space = draw.pick(SpacesAfterName);
      // A period glued to digits would read as chapter and verse.
      if (space.empty() && name.back() == '.') space = " ";
      const bool colon = write_numbers(draw, w);
      const bool tag = draw.next() % 8 == 0;
      const std::size_t start = text.size();
      text += name;
      text += space;
      text += w.text;
      if (tag) text += " (KJV)";
      const bool capital =
          name[name.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                  name[0] >= '1' && name[0] <= '3' ? 1 : 0)] <= 'Z';
      Counts counts = Counts::Never;
      if (w.counts && (spelling.needs == Needs::Nothing || capital)) {
        counts = spelling.needs == Needs::CapitalAndVerse && !colon ? Counts::WithContext
                                                                    : Counts::Alone;
      }
      const std::size_t numbers = start + name.size() + space.size();
      const std::size_t end = w.end == std::string::npos ? text.size() : numbers + w.end;
      pieces.push_back({{start, end, w.ranges, w.status}, counts, citing != nullptr, sentence});
      // A name with a period that begins no reference ends the sentence:
      // "Gen. 3and" reads as the word "Gen", then ". ".
      if (!w.counts && name.back() == '.') {
        pieces.back().sentence = ++sentence;
        ++sentence;
      }
    }
  }
  const std::vector<Expected> expected = counted(pieces);
  const std::vector<Recognized> found = all_references(text);
  if (found.size() != expected.size()) {
    std::fprintf(stderr, "text: %s\nfound %zu, expected %zu\n", text.c_str(), found.size(),
                 expected.size());
    for (const Recognized& r : found)
      std::fprintf(stderr, "  found %zu..%zu %s\n", r.start, r.end,
                   text.substr(r.start, r.end - r.start).c_str());
  }
  FUZZ_CHECK(found.size() == expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i].start != expected[i].start || found[i].end != expected[i].end ||
        found[i].ranges != expected[i].ranges || found[i].status != expected[i].status)
      std::fprintf(
          stderr,
          "text: %s\nreference %zu: found %zu..%zu '%s' status %d, expected %zu..%zu status %d\n",
          text.c_str(), i, found[i].start, found[i].end,
          text.substr(found[i].start, found[i].end - found[i].start).c_str(),
          static_cast<int>(found[i].status), expected[i].start, expected[i].end,
          static_cast<int>(expected[i].status));
    FUZZ_CHECK(found[i].start == expected[i].start);
    FUZZ_CHECK(found[i].end == expected[i].end);
    FUZZ_CHECK(found[i].ranges == expected[i].ranges);
    FUZZ_CHECK(found[i].status == expected[i].status);
  }
}

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void check_raw(std::string_view text) {
  std::size_t previous_end = 0;
  const std::vector<Recognized> found = all_references(text);
  // The bound the library sizes its results by.
  FUZZ_CHECK(found.size() <= lumo::most_references(text));
  for (const Recognized& r : found) {
    FUZZ_CHECK(r.start >= previous_end && r.start < r.end && r.end <= text.size());
    FUZZ_CHECK(is_ascii_alnum(text[r.start]));
    FUZZ_CHECK(r.start == 0 || !is_ascii_alnum(text[r.start - 1]));
    FUZZ_CHECK(r.book >= 1 && r.book <= 66);
    FUZZ_CHECK((r.status == ReferenceStatus::Found) == r.problem.empty());
    FUZZ_CHECK(r.status != ReferenceStatus::Found || !r.ranges.empty());
    for (const lumo::VerseRange& range : r.ranges)
      FUZZ_CHECK(range.first <= range.last && range.last < 31103);
    previous_end = r.end;
  }
}

}  // namespace

// The verse file is read once, before the first input, so that reading it is
// never taken for a slow input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  canon();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    check_raw(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  } else {
    Draw draw{data + 1, size - 1};
    check_generated(draw);
  }
  return 0;
}
