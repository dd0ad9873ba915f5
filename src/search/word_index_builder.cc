/*
 * Builds the word index body in three passes. It reads each verse's words and numbers them as
 * first seen; it renumbers them in spelling order and groups their occurrences with a counting
 * sort; it turns the forms table into a sorted list per word. From these it fills WordIndexCounts,
 * takes the offsets from word_index_layout and writes every table into one zero-filled string of
 * the layout's size.
 */
#include "search/word_index_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "corpus/verse_line.h"
#include "search/word_index_format.h"
#include "search/words.h"
#include "text/ascii.h"

namespace lumo {

namespace {

struct Occurrence {
  std::uint32_t word;  // in order of first appearance, until renumbered
  VerseIndex verse;
  std::uint8_t ordinal;
};

template <typename T>
void put(std::string& out, std::size_t at, T value) {
  // Copies bytes, so a value may land at any offset of the body, aligned or not.
  std::memcpy(out.data() + at, &value, sizeof value);
}

// Splits text at runs of spaces, tabs and line feeds.
template <typename Visit>
void for_each_field(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) return;
    // npos becomes the text's end, so the last field needs no trailing separator.
    const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
    visit(text.substr(start, end - start));
    at = end;
  }
}

}  // namespace

std::string build_word_index(std::string_view lines, std::string_view forms) {
  // Every occurrence, with its word numbered as first seen.
  std::unordered_map<std::string, std::uint32_t> seen;
  std::vector<std::string> spellings;
  std::vector<Occurrence> found;
  // Only a capacity guess; nothing depends on it.
  found.reserve(lines.size() / 5);
  std::string verse_words(VerseCount, '\0');
  std::size_t at = 0;
  std::string lower;
  for (std::size_t verse = 0; verse < VerseCount; ++verse) {
    const std::size_t end = lines.find('\n', at);
    // Exactly VerseCount lines are read; fewer lines throw here and any bytes left over throw
    // after the loop.
    if (end == std::string_view::npos)
      throw std::invalid_argument("the lines end before the corpus's last verse");
    const std::string_view text = split_verse_line(lines.substr(at, end - at)).text;
    at = end + 1;
    std::size_t ordinal = 0;
    for_each_word(text, [&](WordSpan word) {
      // Checked before the word is recorded, so no stored ordinal reaches MaxVerseWords.
      if (ordinal >= MaxVerseWords) throw std::invalid_argument("a verse has too many words");
      lower.assign(text.substr(word.start, word.end - word.start));
      for (char& c : lower) c = ascii_lower(c);
      // The new number is seen.size() before insertion, so first-seen words get 0, 1, 2 in turn,
      // and a repeat reuses its number.
      const auto [entry, fresh] = seen.try_emplace(lower, static_cast<std::uint32_t>(seen.size()));
      if (fresh) spellings.push_back(lower);
      found.push_back(
          {entry->second, static_cast<VerseIndex>(verse), static_cast<std::uint8_t>(ordinal++)});
    });
    verse_words[verse] = static_cast<char>(ordinal);
  }
  if (at != lines.size()) throw std::invalid_argument("the lines hold more than the corpus");

  // Words are numbered in byte order of their spelling.
  const std::size_t words = spellings.size();
  // E.g. first seen in, the, beginning: by_spelling becomes [2,0,1] (beginning, in, the) and
  // number maps 0 to 1, 1 to 2 and 2 to 0.
  std::vector<std::uint32_t> by_spelling(words);
  std::iota(by_spelling.begin(), by_spelling.end(), 0u);
  std::sort(by_spelling.begin(), by_spelling.end(),
            [&](std::uint32_t a, std::uint32_t b) { return spellings[a] < spellings[b]; });
  std::vector<std::uint32_t> number(words);
  for (std::uint32_t n = 0; n < words; ++n) number[by_spelling[n]] = n;

  // The occurrences of each word, still in verse order: a counting sort.
  std::vector<std::uint32_t> occurrence_start(words + 1, 0);
  // Counts go one slot to the right so that the prefix sums become starts: counts 2 and 1 give
  // [0,2,1], then [0,2,3].
  for (const Occurrence& o : found) ++occurrence_start[number[o.word] + 1];
  std::partial_sum(occurrence_start.begin(), occurrence_start.end(), occurrence_start.begin());
  std::vector<std::uint32_t> next(occurrence_start.begin(), occurrence_start.end() - 1);
  std::vector<Occurrence> sorted(found.size());
  // found is in verse and ordinal order and this placement is stable, so each word's occurrences
  // keep that order, as the format requires.
  for (const Occurrence& o : found) sorted[next[number[o.word]]++] = o;

  // Each line of the table: a word, then its forms. A word's forms are all
  // the words of every line it stands on.
  std::vector<std::vector<std::uint32_t>> groups(words);
  std::size_t line_start = 0;
  while (line_start < forms.size()) {
    const std::size_t line_end = std::min(forms.find('\n', line_start), forms.size());
    const std::string_view line = forms.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    // Blank lines and '#' lines are skipped; a line of only spaces gives an empty group.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::uint32_t> group;
    for_each_field(line, [&](std::string_view word) {
      // The lookup is exact against the lower-cased corpus spellings, so a form with a capital
      // letter is refused.
      const auto entry = seen.find(std::string(word));
      if (entry == seen.end())
        throw std::invalid_argument("the forms name '" + std::string(word) +
                                    "', which is not a word of the corpus");
      group.push_back(number[entry->second]);
    });
    for (const std::uint32_t member : group)
      groups[member].insert(groups[member].end(), group.begin(), group.end());
  }
  for (auto& group : groups) {
    // Each list ends ascending and without repeats; a word on no line keeps an empty list.
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
  }

  WordIndexCounts counts;
  counts.words = static_cast<std::uint32_t>(words);
  counts.occurrences = static_cast<std::uint32_t>(found.size());
  for (const std::string& spelling : spellings)
    counts.spelling_bytes += static_cast<std::uint32_t>(spelling.size());
  for (const auto& group : groups) counts.form_entries += static_cast<std::uint32_t>(group.size());
  const WordIndexLayout layout = word_index_layout(counts);

  // Zero-filled, so the alignment gap before occurrence_ordinal holds zeros.
  std::string body(layout.size, '\0');
  put(body, 0, counts);
  std::uint32_t spelling_at = 0;
  std::uint32_t form_at = 0;
  for (std::uint32_t w = 0; w < words; ++w) {
    const std::string& spelling = spellings[by_spelling[w]];
    // Entry w of each start array is written as word w's slice begins; the closing entries at
    // index words are written after the loop.
    put(body, layout.spelling_start + 4 * w, spelling_at);
    std::memcpy(body.data() + layout.spellings + spelling_at, spelling.data(), spelling.size());
    spelling_at += static_cast<std::uint32_t>(spelling.size());
    put(body, layout.occurrence_start + 4 * w, occurrence_start[w]);
    for (std::uint32_t i = occurrence_start[w]; i < occurrence_start[w + 1]; ++i) {
      put(body, layout.occurrence_verse + 2 * std::size_t{i}, sorted[i].verse);
      put(body, layout.occurrence_ordinal + i, sorted[i].ordinal);
    }
    put(body, layout.form_start + 4 * w, form_at);
    for (const std::uint32_t member : groups[w])
      put(body, layout.forms + 4 * std::size_t{form_at++}, member);
  }
  put(body, layout.spelling_start + 4 * words, spelling_at);
  put(body, layout.occurrence_start + 4 * words, occurrence_start[words]);
  put(body, layout.form_start + 4 * words, form_at);
  std::memcpy(body.data() + layout.verse_words, verse_words.data(), VerseCount);
  return body;
}

}  // namespace lumo
