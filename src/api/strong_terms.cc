// The search's term strong:H1696, from the Strong's numbers of lumo/study.h:
// the byte spans of the words that carry a number, as the search's words.
#include "search/strong_terms.h"

#include <algorithm>

#include "lumo/study.h"
#include "search/words.h"

namespace lumo {

StrongWords strong_words(std::string_view number) {
  StrongWords found;
  std::vector<WordSpan> words;
  std::size_t verse = VerseCount;
  for (const StrongOccurrence& place : find_strong(number)) {
    if (place.verse != verse) {
      verse = place.verse;
      words.clear();
      for_each_word(verse_at(verse).text, [&words](WordSpan word) { words.push_back(word); });
    }
    // The study data's words start and end where the search's do.
    const auto first =
        std::lower_bound(words.begin(), words.end(), place.start,
                         [](WordSpan word, std::size_t at) { return word.start < at; });
    const auto past = std::lower_bound(first, words.end(), place.end,
                                       [](WordSpan word, std::size_t at) { return word.end < at; });
    if (first == words.end() || past == words.end()) continue;
    found.verses.push_back(place.verse);
    found.firsts.push_back(static_cast<std::uint8_t>(first - words.begin()));
    found.lasts.push_back(static_cast<std::uint8_t>(past - words.begin()));
  }
  return found;
}

}  // namespace lumo
