#include "search/substring_matches.h"

#include "corpus/corpus_data.h"

namespace lumo {

namespace {

// The verse's search text, without the '|' before it.
std::string_view folded_text(VerseIndex verse) {
  const std::string_view corpus = folded_corpus();
  const std::size_t start = FoldedStarts[verse] + 1;
  return corpus.substr(start, FoldedStarts[verse + 1] - start);
}

// Every occurrence, overlapping ones too ("aa" twice in "aaa"): a match is
// then all the text its occurrences cover.
template <typename Visit>
void for_each_occurrence(std::string_view text, std::string_view term, Visit visit) {
  if (term.empty()) return;
  for (std::size_t at = text.find(term); at != std::string_view::npos; at = text.find(term, at + 1))
    visit(at);
}

}  // namespace

void add_substring_spans(const SearchTermList& terms, VerseIndex verse,
                         std::vector<ByteSpan>& spans) {
  const std::string_view text = folded_text(verse);
  for (const std::string& term : terms)
    for_each_occurrence(text, term, [&](std::size_t at) {
      spans.push_back({at, at + term.size()});
    });
}

std::size_t substring_matches_of_term(std::string_view term, VerseIndex verse) {
  std::size_t count = 0;
  for_each_occurrence(folded_text(verse), term, [&count](std::size_t) { ++count; });
  return count;
}

}  // namespace lumo
