/*
 * Scores each found verse with BM25 from the counts the caller supplies in RankedSearch, then
 * returns the verses by descending score.
 */
#include "search/rank.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// BM25's usual constants: how soon repeats stop adding, and how much a
// verse's length counts.
constexpr double K1 = 1.2;
constexpr double B = 0.75;

}  // namespace

std::vector<VerseIndex> by_relevance(const RankedSearch& search) {
  std::vector<double> weights;
  for (const std::size_t holding : search.verses_holding) {
    const double n = static_cast<double>(holding);
    // The added 1 keeps the weight positive: a term in every verse still weighs a little, and a
    // term in few verses weighs most.
    weights.push_back(std::log(1 + (static_cast<double>(VerseCount) - n + 0.5) / (n + 0.5)));
  }
  struct Scored {
    double score;
    VerseIndex verse;
  };
  std::vector<Scored> scored;
  scored.reserve(search.verses.size());
  for (const VerseIndex verse : search.verses) {
    const double norm =
        K1 * (1 - B + B * static_cast<double>(search.words(verse)) / search.average_words);
    double score = 0;
    for (std::size_t t = 0; t < weights.size(); ++t) {
      const auto f = static_cast<double>(search.matches(t, verse));
      // With f=1 in a verse of average length, norm is 1.2 and the factor is 2.2/2.2=1; f=2 gives
      // 4.4/3.2=1.375, so each repeat adds less.
      score += weights[t] * f * (K1 + 1) / (f + norm);
    }
    scored.push_back({score, verse});
  }
  std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    return a.score != b.score ? a.score > b.score : a.verse < b.verse;
  });
  std::vector<VerseIndex> ordered;
  ordered.reserve(scored.size());
  for (const Scored& s : scored) ordered.push_back(s.verse);
  return ordered;
}

}  // namespace lumo
