// The Strong's numbers of a verse's words, read from the numbers set
// (study/study_data.h) over the words of the verse's text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "corpus/verses.h"
#include "lumo/study.h"
#include "study/study_data.h"
#include "study/words.h"

namespace lumo {

namespace {

std::string strong_text(unsigned code) {
  // Appended, not "G" + std::to_string(...), over which GCC 12 warns falsely at -O3.
  std::string text(1, code & StrongGreek ? 'G' : 'H');
  text += std::to_string(code & StrongValueMask);
  return text;
}

// Calls take(first word, past the last word, numbers begin, numbers end)
// for each tagged span of verse `index`, numbers as the blob codes them.
template <typename Take>
void for_each_span(std::size_t index, Take take) {
  const unsigned char* const offsets = strongs_body();
  const unsigned char* const records = offsets + 4 * (VerseCount + 1);
  const unsigned char* at = records + load_u32(offsets + 4 * index);
  const unsigned char* const end = records + load_u32(offsets + 4 * (index + 1));
  std::size_t next_word = 0;
  while (at < end) {
    std::size_t gap = at[0] >> 4, count = (at[0] & 0x0F) + 1u;
    if (at[0] == 0xF0) {
      gap = at[1];
      count = at[2];
      at += 3;
    } else {
      ++at;
    }
    const unsigned char* const numbers = at;
    while (load_u16(at) & StrongMore) at += 2;
    at += 2;
    take(next_word + gap, next_word + gap + count, numbers, at);
    next_word += gap + count;
  }
}

// The code the blob gives `number`, or 0 when it is not written as one.
unsigned strong_code(std::string_view number) {
  if (!is_strong_number(number)) return 0;
  unsigned value = 0;
  for (const char c : number.substr(1)) value = value * 10 + static_cast<unsigned>(c - '0');
  if (value > StrongValueMask) return 0;
  return value | (number[0] == 'G' ? StrongGreek : 0u);
}

// Where each number stands, made on the first search for one (a pass over
// every verse's tags, some milliseconds) and kept: the blob names words by
// position, the places are byte spans.
struct Place {
  std::uint16_t verse, start, end;
};

struct PlacesIndex {
  std::vector<std::uint32_t> starts;  // by code: where its places begin; one more at the end
  std::vector<Place> places;          // by code, then in canonical order
};

// Calls take(verse, first word, past the last word, code) for each number
// of each span, in canonical order.
template <typename Take>
void for_each_tag(Take take) {
  for (std::size_t verse = 0; verse < VerseCount; ++verse)
    for_each_span(verse, [&](std::size_t first, std::size_t past, const unsigned char* at,
                             const unsigned char* numbers_end) {
      // One span may carry a number twice; it stands there once.
      for (const unsigned char* seen = at; seen < numbers_end; seen += 2) {
        const unsigned code = load_u16(seen) & ~StrongMore;
        bool repeated = false;
        for (const unsigned char* before = at; before < seen; before += 2)
          repeated = repeated || (load_u16(before) & ~StrongMore) == code;
        if (!repeated) take(verse, first, past, code);
      }
    });
}

const PlacesIndex& places_index() {
  static const PlacesIndex index = [] {
    PlacesIndex made;
    made.starts.assign(StrongGreek + StrongValueMask + 2, 0);
    for_each_tag(
        [&](std::size_t, std::size_t, std::size_t, unsigned code) { ++made.starts[code + 1]; });
    for (std::size_t code = 1; code < made.starts.size(); ++code)
      made.starts[code] += made.starts[code - 1];
    made.places.resize(made.starts.back());
    std::vector<std::uint32_t> next(made.starts.begin(), made.starts.end() - 1);
    std::size_t words_of = VerseCount;
    std::vector<WordBounds> words;
    for_each_tag([&](std::size_t verse, std::size_t first, std::size_t past, unsigned code) {
      if (words_of != verse) {
        study_words(verse_line(verse).text, words);
        words_of = verse;
      }
      made.places[next[code]++] = {static_cast<std::uint16_t>(verse),
                                   static_cast<std::uint16_t>(words.at(first).start),
                                   static_cast<std::uint16_t>(words.at(past - 1).end)};
    });
    return made;
  }();
  return index;
}

}  // namespace

bool is_strong_number(std::string_view number) {
  if (number.size() < 2 || number.size() > 6 || (number[0] != 'H' && number[0] != 'G') ||
      number[1] == '0')
    return false;
  for (const char c : number.substr(1))
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<TaggedWords> verse_strongs(std::size_t index) {
  if (index >= VerseCount) throw std::out_of_range("verse index at or past verse_count()");
  const auto words = study_words(verse_line(index).text);
  std::vector<TaggedWords> tagged;
  for_each_span(index, [&](std::size_t first, std::size_t past, const unsigned char* number,
                           const unsigned char* numbers_end) {
    TaggedWords span{words.at(first).start, words.at(past - 1).end, {}};
    for (; number < numbers_end; number += 2) span.strong.push_back(strong_text(load_u16(number)));
    tagged.push_back(std::move(span));
  });
  return tagged;
}

std::vector<StrongOccurrence> find_strong(std::string_view number) {
  const unsigned code = strong_code(number);
  std::vector<StrongOccurrence> found;
  if (code == 0) return found;
  const PlacesIndex& index = places_index();
  const std::uint32_t begin = index.starts[code], end = index.starts[code + 1];
  found.reserve(end - begin);
  for (std::uint32_t i = begin; i < end; ++i)
    found.push_back({index.places[i].verse, index.places[i].start, index.places[i].end});
  return found;
}

void check_strongs_body(std::span<const std::uint8_t> body) {
  const auto fail = [](std::size_t verse, const char* problem) {
    throw std::invalid_argument("the Strong's numbers of verse " + std::to_string(verse) + ": " +
                                problem);
  };
  const std::size_t header = 4 * (VerseCount + 1);
  if (body.size() < header) fail(0, "the set is too short for its table");
  const unsigned char* const offsets = body.data();
  std::vector<WordBounds> words;
  for (std::size_t verse = 0; verse < VerseCount; ++verse) {
    const std::size_t begin = load_u32(offsets + 4 * verse);
    const std::size_t end = load_u32(offsets + 4 * (verse + 1));
    if (begin > end || end > body.size() - header) fail(verse, "its record lies outside the set");
    const unsigned char* at = offsets + header + begin;
    const unsigned char* const stop = offsets + header + end;
    study_words(verse_line(verse).text, words);
    std::size_t next_word = 0;
    while (at < stop) {
      std::size_t gap = at[0] >> 4, count = (at[0] & 0x0F) + 1u;
      if (at[0] == 0xF0) {
        if (stop - at < 3) fail(verse, "its record is cut short");
        gap = at[1];
        count = at[2];
        at += 3;
      } else {
        ++at;
      }
      if (count == 0 || next_word + gap + count > words.size())
        fail(verse, "a span past its words");
      next_word += gap + count;
      // At least one number, the last without StrongMore.
      do {
        if (stop - at < 2) fail(verse, "its record is cut short");
        at += 2;
      } while (load_u16(at - 2) & StrongMore);
    }
  }
}

}  // namespace lumo
