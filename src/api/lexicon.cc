// The Strong's lexicon, read from its blob (study/study_data.h).
#include "lumo/study.h"
#include "study/study_data.h"

namespace lumo {

std::optional<LexiconEntry> lexicon_entry(std::string_view number) {
  if (!is_strong_number(number) || number.size() > 5) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : number.substr(1)) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  const unsigned char* const blob = lumo_study_lexicon;
  const std::uint32_t highest_hebrew = load_u32(blob), highest_greek = load_u32(blob + 4);
  const bool greek = number[0] == 'G';
  if (value > (greek ? highest_greek : highest_hebrew)) return std::nullopt;
  const std::uint32_t slot = greek ? highest_hebrew + 1 + value : value;
  const std::uint32_t offset = load_u32(blob + 8 + 4 * slot);
  if (offset == 0) return std::nullopt;

  const unsigned char* at = blob + offset;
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

}  // namespace lumo
