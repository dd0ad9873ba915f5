// The Strong's lexicon, read from its set (study/study_data.h).
#include <stdexcept>
#include <string>

#include "lumo/study.h"
#include "study/study_data.h"

namespace lumo {

// The size limit allows only a letter and up to four digits, and the loop reads every character
// after the first as a decimal digit. The body begins with two u32 values, the highest Hebrew and
// the highest Greek number, followed by one u32 offset per slot.
std::optional<LexiconEntry> lexicon_entry(std::string_view number) {
  if (!is_strong_number(number) || number.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : number.substr(1)) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  const unsigned char* const blob = lexicon_body();
  const std::uint32_t highest_hebrew = load_u32(blob), highest_greek = load_u32(blob + 4);
  const bool greek = number[0] == 'G';
  if (value > (greek ? highest_greek : highest_hebrew)) return std::nullopt;
  // Greek slots follow every Hebrew slot from 0 to highest_hebrew. With highest_hebrew 10, H3 is
  // in slot 3 and G3 is in slot 10 + 1 + 3 = 14.
  const std::uint32_t slot = greek ? highest_hebrew + 1 + value : value;
  const std::uint32_t offset = load_u32(blob + 8 + 4 * slot);
  // An offset of zero marks a number that has no entry.
  if (offset == 0) return std::nullopt;

  const unsigned char* at = blob + offset;
  // text and field both move `at` past what they read, so the reads below must follow the record's
  // order: five u16-length fields, then a u16 count of renderings, each of which is a one-byte
  // length, its text and a u32.
  const auto text = [&](std::size_t length) {
    const std::string_view view(reinterpret_cast<const char*>(at), length);
    at += length;
    return view;
  };
  const auto field = [&] {
    const std::size_t length = load_u16(at);
    at += 2;
    return text(length);
  };
  LexiconEntry entry;
  entry.number = number;
  entry.lemma = field();
  entry.transliteration = field();
  entry.pronunciation = field();
  entry.derivation = field();
  entry.definition = field();
  const unsigned renderings = load_u16(at);
  at += 2;
  entry.renderings.reserve(renderings);
  for (unsigned i = 0; i < renderings; ++i) {
    const std::size_t length = *at++;
    const std::string_view rendering = text(length);
    entry.renderings.push_back({rendering, load_u32(at)});
    at += 4;
  }
  return entry;
}

// Walks every record in the same layout that lexicon_entry reads, with every read bounds-checked
// through take, so that a body which passes lets lexicon_entry read it without checks.
void check_lexicon_body(std::span<const std::uint8_t> body) {
  const auto fail = [](const std::string& problem) {
    throw std::invalid_argument("the lexicon: " + problem);
  };
  if (body.size() < 8) fail("the set is too short for its table");
  const unsigned char* const blob = body.data();
  // The sum is taken in size_t so the two u32 counts and their zero slots cannot wrap around.
  const std::size_t slots = std::size_t{load_u32(blob)} + 1 + load_u32(blob + 4) + 1;
  // No number is above StrongValueMask, as the data's own check says.
  if (slots > 2 * (StrongValueMask + 1) || 8 + 4 * slots > body.size())
    fail("the table of entries lies outside the set");
  for (std::size_t slot = 0; slot < slots; ++slot) {
    std::size_t at = load_u32(blob + 8 + 4 * slot);
    if (at == 0) continue;
    const auto take = [&](std::size_t bytes) {
      // The test compares against the bytes that remain, so `at + bytes` is never computed past
      // the body's end.
      if (at > body.size() || body.size() - at < bytes)
        fail("entry " + std::to_string(slot) + " is cut short");
      const std::size_t here = at;
      at += bytes;
      return here;
    };
    // The inner take returns where a u16 length stands; the outer take then skips that many bytes.
    for (int field = 0; field < 5; ++field) take(load_u16(blob + take(2)));
    const unsigned renderings = load_u16(blob + take(2));
    for (unsigned i = 0; i < renderings; ++i) {
      take(blob[take(1)]);
      take(4);
    }
  }
}

}  // namespace lumo
