// Suggestions for a book name that names no book: the books whose names,
// abbreviations and codes lie within a few typing slips of it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/books.h"
#include "lumo/lumo.h"
#include "text/ascii.h"

namespace lumo {

namespace {

constexpr std::size_t MostSuggestions = 3;

bool is_letter(char c) {
  return c >= 'a' && c <= 'z';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A name as the comparison sees it: lower-case letters and digits only, an
// ordinal in front written as its digit ("First John", "II John", "3rd John"
// become "1john", "2john", "3john").
std::string folded(std::string_view name) {
  std::string lower = ascii_lower(name);
  std::string_view rest = lower;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string out;
  static constexpr std::array<std::pair<std::string_view, char>, 12> Ordinals = {{
      {"first ", '1'},
      {"second ", '2'},
      {"third ", '3'},
      {"iii ", '3'},
      {"ii ", '2'},
      {"i ", '1'},
      {"1st", '1'},
      {"2nd", '2'},
      {"3rd", '3'},
      {"1", '1'},
      {"2", '2'},
      {"3", '3'},
  }};
  for (const auto& [word, digit] : Ordinals) {
    if (rest.substr(0, word.size()) == word) {
      out += digit;
      rest.remove_prefix(word.size());
      break;
    }
  }
  for (const char c : rest)
    if (is_letter(c) || is_digit(c)) out += c;
  return out;
}

// The optimal string alignment distance: insertions, deletions, substitutions
// and swaps of two neighbouring letters ("Jhon") each count one.
std::size_t distance(std::string_view a, std::string_view b) {
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> rows(3 * width);
  std::size_t* before = rows.data();
  std::size_t* previous = before + width;
  std::size_t* current = previous + width;
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        best = std::min(best, before[j - 2] + 1);
      current[j] = best;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// How many slips a name of `length` folded characters may hold: none below
// three (too little to tell a slip from another word), then one slip in
// four characters, two up to seven, three beyond.
std::size_t slips_allowed(std::size_t length) {
  if (length < 3) return 0;
  if (length <= 4) return 1;
  if (length <= 7) return 2;
  return 3;
}

// How near a book's nearest form lies; less is nearer.
struct Nearness {
  std::size_t slips = 0;
  bool other_than_name = false;  // a slip of a name beats one of a code ("Jonh": John, Joshua)
  std::size_t length_gap = 0;    // a form of the typed length beats a shorter one
  bool other_initial = false;    // slips rarely touch the first letter
  BookIndex book = 0;

  bool operator<(const Nearness& other) const {
    if (slips != other.slips) return slips < other.slips;
    if (other_than_name != other.other_than_name) return !other_than_name;
    if (length_gap != other.length_gap) return length_gap < other.length_gap;
    if (other_initial != other.other_initial) return !other_initial;
    return book < other.book;
  }
};

// Every form of a book the comparison looks at: its name, codes, the
// lookup's and the recognizer's forms.
template <typename Take>
void for_each_book_form(const BookRow& row, BookIndex book, Take take) {
  take(row.name);
  take(row.code);
  take(row.osis);
  take(row.usfm);
  take(row.abbreviation);
  take(row.sbl);
  take(row.catholic);
  for (const std::string_view alias : aliases_of(book)) take(alias);
  for_each_form(row.forms, take);
}

// Where the book name of a reference ends: before the first digit that
// follows a letter ("Jhon 3:16", "1 Jhon 3", "Jhon3").
std::size_t book_name_end(std::string_view text) {
  bool letter = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = ascii_lower(text[i]);
    if (is_letter(c)) letter = true;
    if (letter && is_digit(c)) return i;
  }
  return text.size();
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<const Book*> suggest_books(std::string_view name) {
  if (!valid_utf8(name)) throw std::invalid_argument("the book name is not valid UTF-8");
  if (find_book(name) != nullptr) return {};
  const std::string typed = folded(name);
  const std::size_t allowed = slips_allowed(typed.size());
  if (allowed == 0) return {};
  std::vector<Nearness> near;
  for (BookIndex book = 1; book <= BookCount; ++book) {
    Nearness best{allowed + 1, true, 0, false, book};
    for_each_book_form(BookTable[book], book, [&](std::string_view form) {
      const std::string key = folded(form);
      // Two-letter forms ("Gn", "Jn") are too short to be what a slip
      // of a longer name meant.
      if (key.size() < 3) return;
      const Nearness here{
          distance(typed, key), form != BookTable[book].name,
          typed.size() > key.size() ? typed.size() - key.size() : key.size() - typed.size(),
          key[0] != typed[0], book};
      if (here < best) best = here;
    });
    if (best.slips <= allowed) near.push_back(best);
  }
  std::sort(near.begin(), near.end());
  std::vector<const Book*> books;
  for (const Nearness& found : near) {
    // Only the nearest: a book two slips away is noise beside one a slip away.
    if (found.slips > near.front().slips || books.size() == MostSuggestions) break;
    books.push_back(&book_at(found.book));
  }
  return books;
}

std::vector<std::string> suggest_references(std::string_view reference) {
  if (!valid_utf8(reference)) throw std::invalid_argument("the reference is not valid UTF-8");
  reference = trimmed(reference);
  const std::size_t end = book_name_end(reference);
  const std::string_view numbers = trimmed(reference.substr(end));
  // Those that name verses first; those that name none ("John 30") only
  // when no book's does, for the reader to be told why.
  std::vector<std::string> naming_verses;
  std::vector<std::string> naming_none;
  for (const Book* book : suggest_books(reference.substr(0, end))) {
    std::string suggestion(book->name);
    if (numbers.empty()) {
      naming_verses.push_back(std::move(suggestion));
      continue;
    }
    suggestion += ' ';
    suggestion += numbers;
    // Only what reads back whole as one reference to that book.
    const std::vector<FoundReference> found = find_references(suggestion);
    if (found.size() != 1 || found[0].start != 0 || found[0].end != suggestion.size() ||
        found[0].book != book->index)
      continue;
    (found[0].status == ReferenceStatus::Found ? naming_verses : naming_none)
        .push_back(std::move(suggestion));
  }
  return naming_verses.empty() ? naming_none : naming_verses;
}

}  // namespace lumo
