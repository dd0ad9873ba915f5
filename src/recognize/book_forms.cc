#include "recognize/book_forms.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "recognize/canon.h"
#include "text/ascii.h"

namespace lumo {

namespace {

struct ExtraForm {
  BookIndex book;
  std::string_view name;
};

// Forms beyond lumo's own names and the OSIS codes: SBL abbreviations and
// other common spellings.
constexpr std::array<ExtraForm, 15> ExtraForms = {{
    {11, "1 Kgs"},
    {12, "2 Kgs"},
    {19, "Pss"},
    {21, "Qoh"},
    {21, "Qoheleth"},
    {22, "Song of Songs"},
    {43, "Joh"},
    {52, "1 Thes"},
    {53, "2 Thes"},
    {57, "Phlm"},
    {60, "1 Pt"},
    {61, "2 Pt"},
    {62, "1 Jhn"},
    {63, "2 Jhn"},
    {64, "3 Jhn"},
}};

struct WeakForm {
  std::string_view key;
  FormStrength strength;
};

// Forms that are also everyday English words or common short tokens, and
// how much they need before they count (lumo(3) lists them).
constexpr std::array<WeakForm, 62> WeakForms = {{
    {"0ac", FormStrength::CapitalisedWithVerse},   {"0act", FormStrength::CapitalisedWithVerse},
    {"0acts", FormStrength::Capitalised},          {"0am", FormStrength::CapitalisedWithVerse},
    {"0can", FormStrength::CapitalisedWithVerse},  {"0cant", FormStrength::CapitalisedWithVerse},
    {"0co", FormStrength::CapitalisedWithVerse},   {"0da", FormStrength::CapitalisedWithVerse},
    {"0de", FormStrength::CapitalisedWithVerse},   {"0dl", FormStrength::CapitalisedWithVerse},
    {"0ec", FormStrength::CapitalisedWithVerse},   {"0ep", FormStrength::CapitalisedWithVerse},
    {"0es", FormStrength::CapitalisedWithVerse},   {"0est", FormStrength::CapitalisedWithVerse},
    {"0ex", FormStrength::CapitalisedWithVerse},   {"0ga", FormStrength::CapitalisedWithVerse},
    {"0ge", FormStrength::CapitalisedWithVerse},   {"0ha", FormStrength::CapitalisedWithVerse},
    {"0hag", FormStrength::CapitalisedWithVerse},  {"0he", FormStrength::CapitalisedWithVerse},
    {"0ho", FormStrength::CapitalisedWithVerse},   {"0is", FormStrength::CapitalisedWithVerse},
    {"0ja", FormStrength::CapitalisedWithVerse},   {"0jam", FormStrength::CapitalisedWithVerse},
    {"0je", FormStrength::CapitalisedWithVerse},   {"0jo", FormStrength::CapitalisedWithVerse},
    {"0job", FormStrength::Capitalised},           {"0joe", FormStrength::CapitalisedWithVerse},
    {"0jon", FormStrength::Capitalised},           {"0ju", FormStrength::CapitalisedWithVerse},
    {"0judges", FormStrength::Capitalised},        {"0la", FormStrength::CapitalisedWithVerse},
    {"0lam", FormStrength::CapitalisedWithVerse},  {"0le", FormStrength::CapitalisedWithVerse},
    {"0lu", FormStrength::CapitalisedWithVerse},   {"0mark", FormStrength::Capitalised},
    {"0mat", FormStrength::CapitalisedWithVerse},  {"0mi", FormStrength::CapitalisedWithVerse},
    {"0mic", FormStrength::CapitalisedWithVerse},  {"0mr", FormStrength::CapitalisedWithVerse},
    {"0na", FormStrength::CapitalisedWithVerse},   {"0nah", FormStrength::CapitalisedWithVerse},
    {"0ne", FormStrength::CapitalisedWithVerse},   {"0nu", FormStrength::CapitalisedWithVerse},
    {"0numb", FormStrength::CapitalisedWithVerse}, {"0number", FormStrength::CapitalisedWithVerse},
    {"0numbers", FormStrength::Capitalised},       {"0ob", FormStrength::CapitalisedWithVerse},
    {"0ph", FormStrength::CapitalisedWithVerse},   {"0phi", FormStrength::CapitalisedWithVerse},
    {"0pr", FormStrength::CapitalisedWithVerse},   {"0pro", FormStrength::CapitalisedWithVerse},
    {"0re", FormStrength::CapitalisedWithVerse},   {"0ro", FormStrength::CapitalisedWithVerse},
    {"0ru", FormStrength::CapitalisedWithVerse},   {"0rut", FormStrength::CapitalisedWithVerse},
    {"0so", FormStrength::CapitalisedWithVerse},   {"0son", FormStrength::CapitalisedWithVerse},
    {"0song", FormStrength::Capitalised},          {"0songs", FormStrength::Capitalised},
    {"0sos", FormStrength::CapitalisedWithVerse},  {"0tit", FormStrength::CapitalisedWithVerse},
}};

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
    for (const std::string_view name : canon_known_names(book)) add(book, name);
    add(book, canon_osis_code(book));
  }
  for (const ExtraForm& extra : ExtraForms) add(extra.book, extra.name);
  for (const WeakForm& weak : WeakForms)
    for (BookForm& form : forms)
      if (form.key == weak.key) form.strength = weak.strength;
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
