// The words of a verse as the marks and the Strong's numbers see them: runs
// of ASCII letters, with apostrophes inside them ("LORD's" is one word,
// "loving-kindness" two). Every span of the study data starts and ends on
// these words, so the numbers can name them by position.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace lumo {

struct WordBounds {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the last byte
};

constexpr bool is_study_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Fills `words`, reusing its room, with the words of `text`.
inline void study_words(std::string_view text, std::vector<WordBounds>& words) {
  words.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    if (!is_study_letter(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size()) {
      if (is_study_letter(text[at])) {
        ++at;
      } else if (text[at] == '\'' && at + 1 < text.size() && is_study_letter(text[at + 1])) {
        at += 2;
      } else {
        break;
      }
    }
    words.push_back({start, at});
  }
}

inline std::vector<WordBounds> study_words(std::string_view text) {
  std::vector<WordBounds> words;
  study_words(text, words);
  return words;
}

}  // namespace lumo
