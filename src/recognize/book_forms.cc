#include "recognize/book_forms.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "corpus/books.h"
#include "text/ascii.h"

namespace lumo {

namespace {

// "1 John" -> "1john", "Song of Solomon" -> "0song of solomon", "1Sa" ->
// "1sa"; empty for a name that is not letters and spaces after the ordinal.
std::string key_of(std::string_view name) {
  std::string key(1, '0');
  std::size_t i = 0;
  if (!name.empty() && name[0] >= '1' && name[0] <= '3') {
    key[0] = name[0];
    i = 1;
    while (i < name.size() && name[i] == ' ') ++i;
  }
  bool space = false;
  for (; i < name.size(); ++i) {
    const char c = ascii_lower(name[i]);
    if (c == ' ') {
      space = true;
      continue;
    }
    if (c < 'a' || c > 'z') return {};
    if (space && key.size() > 1) key += ' ';
    space = false;
    key += c;
  }
  return key.size() > 1 ? key : std::string();
}

// Every form of the book table, each key once: lumo's own names (the help's
// display name, the lookup's abbreviation and aliases), the OSIS code, the
// SBL and Catholic abbreviations and the other forms people write, book by
// book.
std::vector<BookForm> build_forms() {
  std::vector<BookForm> forms;
  const auto add = [&forms](BookIndex book, std::string_view name) {
    std::string key = key_of(name);
    if (key.empty()) return;
    // A name listed for two books stays with the first, as in the lookup.
    for (const BookForm& form : forms)
      if (form.key == key) return;
    forms.push_back({std::move(key), book, FormStrength::Any});
  };
  for (BookIndex book = 1; book <= BookCount; ++book) {
    const BookRow& row = BookTable[book];
    add(book, row.name);
    add(book, row.abbreviation);
    for (const std::string_view alias : aliases_of(book)) add(book, alias);
    add(book, row.osis);
    add(book, row.sbl);
    add(book, row.catholic);
    for_each_form(row.forms, [&](std::string_view form) { add(book, form); });
  }
  const auto weaken = [&forms](std::string_view name, FormStrength strength) {
    const std::string key = key_of(name);
    for (BookForm& form : forms)
      if (form.key == key) form.strength = strength;
  };
  for (const BookRow& row : BookTable) {
    for_each_form(row.needs_capital,
                  [&](std::string_view name) { weaken(name, FormStrength::Capitalised); });
    for_each_form(row.needs_verse,
                  [&](std::string_view name) { weaken(name, FormStrength::CapitalisedWithVerse); });
  }
  return forms;
}

// What a key stands for: a form, the first words of a longer form, or both
// ("0song" is Song and opens "0song of solomon").
struct KeyEntry {
  const BookForm* form = nullptr;
  bool opens_longer = false;
};

// FNV-1a: keys are a few bytes long, and the library's general hash costs
// more than the look-up it serves.
struct KeyHash {
  std::size_t operator()(std::string_view key) const {
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
  }
};

using FormIndex = std::unordered_map<std::string_view, KeyEntry, KeyHash>;

const std::vector<BookForm>& all_forms() {
  static const std::vector<BookForm> forms = build_forms();
  return forms;
}

// One hash look-up per key: the scan asks at nearly every word of the text.
FormIndex build_index(const std::vector<BookForm>& forms) {
  FormIndex index;
  for (const BookForm& form : forms) {
    const std::string_view key = form.key;
    index[key].form = &form;
    for (std::size_t space = key.find(' '); space != std::string_view::npos;
         space = key.find(' ', space + 1))
      index[key.substr(0, space)].opens_longer = true;
  }
  return index;
}

const FormIndex& form_index() {
  static const FormIndex index = build_index(all_forms());
  return index;
}

}  // namespace

const BookForm* find_book_form(std::string_view key) {
  const FormIndex& index = form_index();
  const auto at = index.find(key);
  return at != index.end() ? at->second.form : nullptr;
}

bool opens_longer_form(std::string_view key) {
  const FormIndex& index = form_index();
  const auto at = index.find(key);
  return at != index.end() && at->second.opens_longer;
}

}  // namespace lumo
