// The words of a verse as the word search sees them: maximal runs of ASCII
// letters, compared without regard to case. Anything else ends a word, so
// "God's" holds the words "god" and "s", and "loving-kindness" two words. A
// word's ordinal is its place among the words of its verse, from 0; the word
// index, the Strong's numbers and the match spans all count words this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lumo {

constexpr bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// No verse has more words than this, so an ordinal fits in a byte.
inline constexpr std::size_t MaxVerseWords = 255;

struct WordSpan {
  std::uint16_t start = 0;  // byte offsets in the verse's text, end excluded
  std::uint16_t end = 0;
};

// Calls visit(WordSpan) for every word of text, in order.
template <typename Visit>
void for_each_word(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!is_word_byte(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && is_word_byte(text[at])) ++at;
    visit(WordSpan{static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(at)});
  }
}

}  // namespace lumo
