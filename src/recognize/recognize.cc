#include "recognize/recognize.h"

#include <array>
#include <optional>
#include <string>

#include "corpus/finder.h"
#include "recognize/book_forms.h"
#include "recognize/canon.h"
#include "recognize/characters.h"
#include "text/ascii.h"

namespace lumo {

namespace {

char lower_at(std::string_view text, std::size_t pos) {
  return pos < text.size() ? ascii_lower(text[pos]) : '\0';
}

bool is_digit_at(std::string_view text, std::size_t pos) {
  return pos < text.size() && is_ascii_digit(text[pos]);
}

// Case-insensitive: whether the ASCII word `lower` starts at pos.
bool has_word(std::string_view text, std::size_t pos, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i)
    if (lower_at(text, pos + i) != lower[i]) return false;
  return true;
}

// A maximal run of ASCII letters starting at pos; its end.
std::size_t letters_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_ascii_letter(text[pos])) ++pos;
  return pos;
}

struct Number {
  unsigned value = 0;
  std::size_t end = 0;
};

// One to three digits not followed by another digit.
std::optional<Number> read_number(std::string_view text, std::size_t pos) {
  Number number{0, pos};
  while (number.end < text.size() && is_ascii_digit(text[number.end])) {
    if (number.end - pos == 3) return std::nullopt;
    number.value = number.value * 10 + static_cast<unsigned>(text[number.end] - '0');
    ++number.end;
  }
  if (number.end == pos) return std::nullopt;
  return number;
}

struct NameMatch {
  const BookForm* form = nullptr;
  std::size_t end = 0;       // after the name and its period, if any
  bool capitalised = false;  // the name's first letter is upper case
};

// The ordinal that opens a numbered book's name, and where the name proper
// starts: "1 John", "1John", "1st John", "First John", "I John".
struct Ordinal {
  char digit = '0';
  std::size_t name_start = 0;
};

std::optional<Ordinal> read_ordinal(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  if (c >= '1' && c <= '3') {
    if (is_digit_at(text, pos + 1)) return std::nullopt;
    static constexpr std::array<std::string_view, 3> Suffixes = {"st", "nd", "rd"};
    const std::string_view suffix = Suffixes[static_cast<std::size_t>(c - '1')];
    if (has_word(text, pos + 1, suffix) &&
        !is_ascii_letter(text.size() > pos + 3 ? text[pos + 3] : ' ')) {
      const std::size_t after = skip_spaces(text, pos + 3, MaxSpaces);
      if (after == pos + 3) return std::nullopt;
      return Ordinal{c, after};
    }
    return Ordinal{c, skip_spaces(text, pos + 1, MaxSpaces)};
  }
  static constexpr std::array<std::string_view, 6> Words = {"first", "second", "third",
                                                            "i",     "ii",     "iii"};
  const std::size_t end = letters_end(text, pos);
  for (std::size_t i = 0; i < Words.size(); ++i) {
    if (end - pos != Words[i].size() || !has_word(text, pos, Words[i])) continue;
    const std::size_t after = skip_spaces(text, end, MaxSpaces);
    if (after == end) return std::nullopt;
    return Ordinal{static_cast<char>('1' + i % 3), after};
  }
  return std::nullopt;
}

// The book name starting at pos, which starts a word.
std::optional<NameMatch> match_name(std::string_view text, std::size_t pos) {
  char ordinal = '0';
  std::size_t start = pos;
  if (is_digit_at(text, pos) || lower_at(text, pos) == 'f' || lower_at(text, pos) == 's' ||
      lower_at(text, pos) == 't' || lower_at(text, pos) == 'i') {
    if (const std::optional<Ordinal> found = read_ordinal(text, pos)) {
      ordinal = found->digit;
      start = found->name_start;
    } else if (is_digit_at(text, pos)) {
      return std::nullopt;
    }
  }
  // The key grows word by word: ordinal, then words joined by one space.
  std::array<char, 1 + MaxFormWords*(MaxFormWordLength + 1)> key{};
  std::size_t key_length = 1;
  key[0] = ordinal;
  std::array<std::size_t, MaxFormWords> word_ends{};
  std::array<std::size_t, MaxFormWords> key_ends{};
  std::size_t words = 0;
  std::size_t at = start;
  while (words < MaxFormWords) {
    const std::size_t end = letters_end(text, at);
    if (end == at || end - at > MaxFormWordLength) break;
    if (words > 0) key[key_length++] = ' ';
    for (std::size_t i = at; i < end; ++i) key[key_length++] = ascii_lower(text[i]);
    word_ends[words] = end;
    key_ends[words] = key_length;
    ++words;
    const std::size_t next = skip_spaces(text, end, MaxSpaces);
    if (next == end || !is_ascii_letter(next < text.size() ? text[next] : ' ')) break;
    // Most words open no name of several words: read no further then.
    if (words == MaxFormWords) break;
    if (!opens_longer_form(std::string_view(key.data(), key_length))) break;
    at = next;
  }
  for (std::size_t n = words; n > 0; --n) {
    const std::size_t end = word_ends[n - 1];
    // A name glued to a letter of another script is part of a longer word.
    if (end < text.size() && !is_ascii_digit(text[end]) && is_word_character(text, end)) continue;
    const BookForm* form = find_book_form(std::string_view(key.data(), key_ends[n - 1]));
    if (form == nullptr) continue;
    const std::size_t after = end < text.size() && text[end] == '.' ? end + 1 : end;
    return NameMatch{form, after, text[start] >= 'A' && text[start] <= 'Z'};
  }
  return std::nullopt;
}

// A point of a reference as written: chapter and, when one was written,
// verse.
struct Point {
  unsigned chapter = 0;
  unsigned verse = 0;
  bool has_verse = false;
};

// One part of a reference: "3:16", "3:16-18", "1-2", "3:16ff", as points.
struct Part {
  Point first;
  Point last;
  bool to_chapter_end = false;  // "ff"
  bool colon = false;           // the first point was written chapter:verse with ':'
  std::size_t end = 0;
};

enum class PartMode : std::uint8_t {
  Chapter,  // a lone number is a chapter (a verse in a one-chapter book)
  Verse,    // a lone number is a verse of the current chapter
};

// ':' or '.' followed by a digit: the separator of chapter and verse.
bool verse_separator_at(std::string_view text, std::size_t pos) {
  return pos < text.size() && (text[pos] == ':' || text[pos] == '.') && is_digit_at(text, pos + 1);
}

// A number, then optionally a separator and verse.
struct WrittenPoint {
  unsigned number = 0;
  std::optional<unsigned> verse;
  bool colon = false;
  std::size_t end = 0;
};

std::optional<WrittenPoint> read_point(std::string_view text, std::size_t pos) {
  const std::optional<Number> first = read_number(text, pos);
  if (!first) return std::nullopt;
  WrittenPoint point{first->value, std::nullopt, false, first->end};
  if (verse_separator_at(text, first->end)) {
    const std::optional<Number> verse = read_number(text, first->end + 1);
    if (!verse) return std::nullopt;
    point.verse = verse->value;
    point.colon = text[first->end] == ':';
    point.end = verse->end;
  }
  return point;
}

// After a verse number, a part-verse letter "a" to "c" is taken in: it
// names the whole verse.
std::size_t skip_verse_part(std::string_view text, std::size_t pos) {
  const char c = pos < text.size() ? text[pos] : '\0';
  if ((c == 'a' || c == 'b' || c == 'c') && !is_word_character(text, pos + 1)) return pos + 1;
  return pos;
}

// "ff" at pos as a word of its own.
bool ff_at(std::string_view text, std::size_t pos) {
  return has_word(text, pos, "ff") && !is_word_character(text, pos + 2);
}

// Where the range's dash (or "to") ends, or nullopt when there is none.
std::optional<std::size_t> read_range_dash(std::string_view text, std::size_t pos) {
  const std::size_t before = skip_spaces(text, pos, MaxSpaces);
  if (const std::size_t dash = dash_length(text, before); dash != 0)
    return skip_spaces(text, before + dash, MaxSpaces);
  if (before != pos && text.substr(before, 2) == "to") {
    const std::size_t after = skip_spaces(text, before + 2, MaxSpaces);
    if (after != before + 2) return after;
  }
  return std::nullopt;
}

// The point a written number stands for where it opens a part.
Point opening_point(const WrittenPoint& written, PartMode mode, unsigned current_chapter,
                    bool one_chapter) {
  if (written.verse) return {written.number, *written.verse, true};
  if (mode == PartMode::Verse) return {current_chapter, written.number, true};
  if (one_chapter) return {1, written.number, true};
  return {written.number, 0, false};
}

std::optional<Part> read_part(std::string_view text, std::size_t pos, PartMode mode,
                              unsigned current_chapter, bool one_chapter) {
  const std::optional<WrittenPoint> first = read_point(text, pos);
  if (!first) return std::nullopt;
  Part part;
  part.colon = first->colon;
  part.first = opening_point(*first, mode, current_chapter, one_chapter);
  part.last = part.first;
  part.end = part.first.has_verse ? skip_verse_part(text, first->end) : first->end;
  if (part.first.has_verse) {
    // "ff", glued or after one space, runs to the chapter's end.
    const std::size_t spaced = skip_spaces(text, part.end, 1);
    if (ff_at(text, part.end) || (spaced != part.end && ff_at(text, spaced))) {
      part.to_chapter_end = true;
      part.end = (ff_at(text, part.end) ? part.end : spaced) + 2;
      return part;
    }
  }
  if (is_word_character(text, part.end)) return std::nullopt;
  // A range, taken only when what follows the dash reads as its end.
  const std::optional<std::size_t> dash_end = read_range_dash(text, part.end);
  if (!dash_end) return part;
  const std::optional<WrittenPoint> last = read_point(text, *dash_end);
  if (!last) return part;
  Point last_point;
  if (last->verse) {
    last_point = {last->number, *last->verse, true};
  } else if (part.first.has_verse) {
    last_point = {part.first.chapter, last->number, true};
  } else {
    last_point = {last->number, 0, false};
  }
  const std::size_t last_end = last_point.has_verse ? skip_verse_part(text, last->end) : last->end;
  if (is_word_character(text, last_end)) return part;
  part.last = last_point;
  part.end = last_end;
  return part;
}

struct ResolvedPart {
  ReferenceStatus status = ReferenceStatus::Found;
  VerseRange range;
  std::string problem;
};

ReferenceStatus check_point(std::size_t book, const Point& point, std::string& problem) {
  const std::size_t chapters = canon_chapter_count(book);
  if (point.chapter < 1 || point.chapter > chapters) {
    problem = canon_book_name(book);
    problem += " has ";
    problem += std::to_string(chapters);
    problem += chapters == 1 ? " chapter" : " chapters";
    return ReferenceStatus::NoSuchChapter;
  }
  const std::size_t verses = canon_verse_count(book, point.chapter);
  if (point.has_verse && (point.verse < 1 || point.verse > verses)) {
    problem = std::string(canon_heading(book));
    if (chapters > 1) {
      problem += ' ';
      problem += std::to_string(point.chapter);
    }
    problem += " has ";
    problem += std::to_string(verses);
    problem += " verses";
    return ReferenceStatus::NoSuchVerse;
  }
  return ReferenceStatus::Found;
}

ResolvedPart resolve_part(std::size_t book, const Part& part) {
  ResolvedPart resolved;
  for (const Point* point : {&part.first, &part.last}) {
    resolved.status = check_point(book, *point, resolved.problem);
    if (resolved.status != ReferenceStatus::Found) return resolved;
  }
  const std::size_t first_verse = part.first.has_verse ? part.first.verse : 1;
  const std::size_t last_verse = part.last.has_verse && !part.to_chapter_end
                                     ? part.last.verse
                                     : canon_verse_count(book, part.last.chapter);
  // Both points were checked above: the finder has a verse for each.
  const auto position = [book](unsigned chapter, std::size_t verse) {
    return *find_verse_index(static_cast<BookIndex>(book), static_cast<std::uint8_t>(chapter),
                             static_cast<std::uint8_t>(verse));
  };
  const VerseIndex first = position(part.first.chapter, first_verse);
  const VerseIndex last = position(part.last.chapter, last_verse);
  if (first > last) {
    resolved.status = ReferenceStatus::BackwardRange;
    resolved.problem = "the range ends before it starts";
    return resolved;
  }
  resolved.range = {first, last};
  return resolved;
}

enum class Joiner : std::uint8_t { Comma, Semicolon };

// A joiner to a further part of the same reference (", " "; " " and " " & "),
// and where the part would start.
std::optional<std::pair<Joiner, std::size_t>> read_joiner(std::string_view text, std::size_t pos) {
  const std::size_t before = skip_spaces(text, pos, MaxSpaces);
  if (before < text.size() && (text[before] == ',' || text[before] == ';' || text[before] == '&')) {
    const Joiner joiner = text[before] == ';' ? Joiner::Semicolon : Joiner::Comma;
    return std::pair{joiner, skip_spaces(text, before + 1, MaxSpaces)};
  }
  if (before != pos && text.substr(before, 3) == "and") {
    const std::size_t after = skip_spaces(text, before + 3, MaxSpaces);
    if (after != before + 3) return std::pair{Joiner::Comma, after};
  }
  return std::nullopt;
}

// " (KJV)" after a reference belongs to it.
std::size_t skip_version_tag(std::string_view text, std::size_t pos) {
  const std::size_t at = skip_spaces(text, pos, MaxSpaces);
  if (at < text.size() && text[at] == '(' && has_word(text, at + 1, "kjv") &&
      at + 4 < text.size() && text[at + 4] == ')')
    return at + 5;
  return pos;
}

// The start of a reference: its book name, which starts at pos, and its
// first part; whether it counts only where the context settles it. Reading
// it costs no allocation, so a name that is not taken costs little.
struct Opening {
  const BookForm* form = nullptr;
  std::size_t name_end = 0;  // after the name and its period, if any
  Part part;
  bool needs_context = false;
};

std::optional<Opening> read_opening(std::string_view text, std::size_t pos) {
  const std::optional<NameMatch> name = match_name(text, pos);
  if (!name) return std::nullopt;
  const std::size_t book = name->form->book;
  const std::size_t numbers = skip_spaces(text, name->end, MaxSpaces);
  const std::optional<Part> part =
      read_part(text, numbers, PartMode::Chapter, 0, canon_chapter_count(book) == 1);
  if (!part) return std::nullopt;
  Opening opening{name->form, name->end, *part, false};
  switch (name->form->strength) {
    case FormStrength::Any:
      break;
    case FormStrength::Capitalised:
      if (!name->capitalised) return std::nullopt;
      break;
    case FormStrength::CapitalisedWithVerse:
      if (!name->capitalised) return std::nullopt;
      opening.needs_context = !part->colon;
      break;
  }
  return opening;
}

// The reference that `opening`, found at pos, starts: every part of its list.
Recognized read_reference(std::string_view text, std::size_t pos, const Opening& opening) {
  const std::size_t book = opening.form->book;
  const bool one_chapter = canon_chapter_count(book) == 1;
  Recognized found;
  found.start = pos;
  found.book = static_cast<BookIndex>(book);
  // Room for a short list at once; the allocator's smallest block holds it.
  found.ranges.reserve(4);
  std::optional<Part> part = opening.part;
  while (part) {
    ResolvedPart resolved = resolve_part(book, *part);
    if (resolved.status == ReferenceStatus::Found) {
      found.ranges.push_back(resolved.range);
    } else if (found.status == ReferenceStatus::Found) {
      found.status = resolved.status;
      found.problem = std::move(resolved.problem);
    }
    found.end = part->end;
    const bool verse_context = part->last.has_verse;
    const unsigned chapter = part->last.chapter;
    part.reset();
    const auto joiner = read_joiner(text, found.end);
    // A number that opens the next book's name ("; 2 Kings 3") is not a part.
    if (!joiner || match_name(text, joiner->second)) break;
    const PartMode mode =
        joiner->first == Joiner::Comma && verse_context ? PartMode::Verse : PartMode::Chapter;
    part = read_part(text, joiner->second, mode, chapter, one_chapter);
  }
  found.end = skip_version_tag(text, found.end);
  return found;
}

// '.', '!' or '?' before a space or the end, or an empty line: where a
// sentence ends. An abbreviation such as "cf." ends one too, which costs only
// the context across it.
bool sentence_break_at(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  if (c == '.' || c == '!' || c == '?')
    return pos + 1 == text.size() || space_length(text, pos + 1) != 0;
  if (c == '\n') {
    std::size_t next = pos + 1;
    while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r'))
      ++next;
    return next < text.size() && text[next] == '\n';
  }
  return false;
}

// What cites a reference: a word or two right before it, as in "see Lam 3",
// "cf. Am 5", "compare Ex 3", "turn to Ru 2". A period may follow "cf" only.
struct CitingPhrase {
  std::string_view last;    // the word right before the reference
  std::string_view before;  // the word before that, if the phrase has two
};

constexpr std::array<CitingPhrase, 8> CitingPhrases = {{
    {"see", ""},
    {"also", "see"},
    {"cf", ""},
    {"read", ""},
    {"compare", ""},
    {"in", ""},
    {"at", "look"},
    {"to", "turn"},
}};

// Where the word of ASCII letters that ends at `end` starts, its letters
// lower-cased into `word`; npos when no such word ends there.
std::size_t word_before(std::string_view text, std::size_t end, std::string& word) {
  std::size_t start = end;
  while (start > 0 && is_ascii_letter(text[start - 1]) && end - start < 8) --start;
  if (start == end || follows_word_character(text, start)) return std::string_view::npos;
  word.clear();
  for (std::size_t i = start; i < end; ++i) word += ascii_lower(text[i]);
  return start;
}

std::size_t spaces_before(std::string_view text, std::size_t end) {
  while (end > 0 && text[end - 1] == ' ') --end;
  return end;
}

// Whether a citing phrase stands right before pos, with only spaces between
// its words and the reference.
bool cited_at(std::string_view text, std::size_t pos) {
  const std::size_t end = spaces_before(text, pos);
  if (end == pos || end == 0) return false;
  const bool period = text[end - 1] == '.';
  std::string last;
  const std::size_t start = word_before(text, period ? end - 1 : end, last);
  if (start == std::string_view::npos) return false;
  const std::size_t before_end = spaces_before(text, start);
  std::string before;
  if (before_end == start || word_before(text, before_end, before) == std::string_view::npos)
    before.clear();
  for (const CitingPhrase& phrase : CitingPhrases)
    if (last == phrase.last && (phrase.before.empty() || before == phrase.before))
      return !period || phrase.last == "cf";
  return false;
}

// The end of the word of letters and digits that pos stands in.
std::size_t word_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && (is_ascii_letter(text[pos]) || is_ascii_digit(text[pos]))) ++pos;
  return pos;
}

// Reads on from `from` to the next reference that needs no context, or to
// the sentence's end, and notes in the scan how far it read and what it
// found.
void look_ahead(ReferenceScan& scan, std::size_t from) {
  const std::string_view text = scan.text;
  std::size_t pos = from;
  while (pos < text.size()) {
    if (!is_ascii_letter(text[pos]) && !is_ascii_digit(text[pos])) {
      if (sentence_break_at(text, pos)) break;
      ++pos;
      continue;
    }
    if (!follows_word_character(text, pos)) {
      if (const std::optional<Opening> opening = read_opening(text, pos)) {
        if (!opening->needs_context) {
          scan.ahead_until = scan.next_strong = pos;
          return;
        }
        // Its name's period ("Ru. 2") ends no sentence.
        pos = opening->name_end;
        continue;
      }
    }
    pos = word_end(text, pos);
  }
  scan.ahead_until = pos;
  scan.next_strong = std::string_view::npos;
}

// Whether a reference that needs no context follows `from` in its sentence.
bool reference_follows(ReferenceScan& scan, std::size_t from) {
  if (from > scan.ahead_until) look_ahead(scan, from);
  return scan.next_strong != std::string_view::npos && scan.next_strong >= from;
}

}  // namespace

std::optional<Recognized> next_reference(ReferenceScan& scan) {
  const std::string_view text = scan.text;
  std::size_t pos = scan.pos;
  while (pos < text.size()) {
    if (!is_ascii_letter(text[pos]) && !is_ascii_digit(text[pos])) {
      if (sentence_break_at(text, pos)) scan.sentence_has_reference = false;
      ++pos;
      continue;
    }
    if (!follows_word_character(text, pos)) {
      const std::optional<Opening> opening = read_opening(text, pos);
      // The rest of a list holds no name and no sentence break, so what
      // follows the first part is what follows the reference.
      if (opening && (!opening->needs_context || scan.sentence_has_reference ||
                      cited_at(text, pos) || reference_follows(scan, opening->part.end))) {
        scan.sentence_has_reference = true;
        Recognized found = read_reference(text, pos, *opening);
        scan.pos = found.end;
        return found;
      }
    }
    pos = word_end(text, pos);
  }
  scan.pos = pos;
  return std::nullopt;
}

BookIndex book_named(std::string_view name) {
  if (name.empty() || !(is_ascii_letter(name[0]) || is_ascii_digit(name[0]))) return 0;
  const std::optional<NameMatch> match = match_name(name, 0);
  return match && match->end == name.size() ? match->form->book : 0;
}

std::size_t most_references(std::string_view text) {
  std::size_t count = 0;
  bool after_letters = false;  // the last ASCII letter or digit seen was a letter
  bool in_letters = false;     // and it was the byte before this one
  std::size_t letters = 0;     // the length of that run of letters
  for (const char c : text) {
    if (is_ascii_letter(c)) {
      letters = in_letters ? letters + 1 : 1;
      after_letters = in_letters = true;
      continue;
    }
    in_letters = false;
    if (is_ascii_digit(c)) {
      if (after_letters && letters >= 2 && letters <= MaxFormWordLength) ++count;
      after_letters = false;
    }
  }
  return count;
}

}  // namespace lumo
