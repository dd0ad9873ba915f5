// The matcher against a direct reading of the rule: a verse is a hit when its
// lower-cased record, less the first 11 bytes, holds every term.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "corpus/verses.h"
#include "icu_lower.h"
#include "record_layout.h"
#include "search/matcher.h"
#include "search/parse.h"

namespace lumo {
namespace {

// Built once, on first use: every verse record lower-cased with icu_lower and with its first 11
// bytes dropped, which is the text the rule in the heading matches against.
const std::vector<std::string>& comparison_texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    all.reserve(VerseCount);
    for (std::uint32_t i = 0; i < VerseCount; ++i)
      all.push_back(icu_lower(verse_record(i)).substr(11));
    return all;
  }();
  return texts;
}

// Brute force: a verse hits when every term occurs in its text as a plain substring. An empty
// list, or an empty term, holds in every verse.
std::vector<VerseIndex> reference_hits(const SearchTermList& terms) {
  std::vector<VerseIndex> hits;
  const auto& texts = comparison_texts();
  for (std::uint32_t i = 0; i < VerseCount; ++i) {
    const bool all = std::all_of(terms.begin(), terms.end(), [&](const std::string& term) {
      return texts[i].find(term) != std::string::npos;
    });
    if (all) hits.push_back(static_cast<VerseIndex>(i));
  }
  return hits;
}

TEST(SearchMatcher, EdgeTermsMatchTheReference) {
  const std::string& first = comparison_texts()[0];
  const std::string& last = comparison_texts()[VerseCount - 1];
  // Edge cases: empty lists and terms, a lone '|' and '|' joined to text, whole first and last
  // verses with and without '|', a term longer than any verse, repeated terms, a non-ASCII letter,
  // and many short terms at once.
  const SearchTermList cases[] = {
      {},
      {""},
      {"e"},
      {"|"},
      {"|in the"},
      {"earth.|"},
      {".|and"},
      {first},
      {first + "|"},
      {last},
      {last + "|"},
      {"amen.", "|"},
      {std::string(1000, 'a')},
      {"lord", "", "god"},
      {"the", "the", "and"},
      {"\xC3\x89"},
      {"q", "x", "z"},
      {"a", "b", "c", "d", "e", "f", "g"},
  };
  for (const auto& terms : cases)
    EXPECT_EQ(find_search_hits(terms), reference_hits(terms)) << ::testing::PrintToString(terms);
}

// Builds search strings from pieces of the corpus mixed with case changes,
// punctuation, braces and letters outside ASCII.
struct QueryMaker {
  // A fixed seed makes the generated queries the same on every run, so a failure can be repeated.
  std::mt19937 random{20240613};

  // Uniform over 0 to n - 1, so n must be at least 1.
  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  }

  std::string_view verse_text() { return verse_line(below(VerseCount)).text; }

  // A run of whole words of a verse, punctuation and capitals as they stand.
  std::string words(std::size_t count) {
    const std::string_view text = verse_text();
    // Starts at a random byte and moves on to the next space unless it is at 0, going back to 0
    // when there is none. It then skips spaces and moves end past count more spaces. For example,
    // count 2 starting at "loved" in "so loved the world" gives "loved the".
    std::size_t start = below(text.size());
    start = start == 0 ? 0 : text.find(' ', start);
    if (start == std::string_view::npos) start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    std::size_t end = start;
    for (std::size_t n = 0; n < count && end != std::string_view::npos; ++n)
      end = text.find(' ', end + 1);
    // npos as the length takes the rest of the text.
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
  }

  std::string fragment() {
    const std::string_view text = verse_text();
    const std::size_t start = below(text.size());
    // One to eight bytes from a random point, which may start or end inside a multi-byte letter.
    return std::string(text.substr(start, 1 + below(8)));
  }

  std::string recased(std::string text) {
    for (char& c : text)
      if (below(3) == 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }

  static std::string braced(std::string_view inner) {
    std::string text = "{";
    text.append(inner).append("}");
    return text;
  }

  std::string piece() {
    static constexpr std::string_view Odd[] = {
        "\u00C9", "\u00E9", "\u03A3", "\u03C2", "\u2014", "\u00DF", "{}", "{ }", "{", "}", ",",
        ";:",     "-",      "?",      "!",      ".",      "'",      "\"", "(",   "[", "|"};
    // Eight equally likely cases: one recased word (two cases), a run of words, braced recased
    // words, a braced or a bare fragment, a word followed by odd text, and odd text alone for the
    // rest.
    switch (below(8)) {
      case 0:
      case 1:
        return recased(words(1));
      case 2:
        return words(1 + below(2));
      case 3:
        return braced(recased(words(2 + below(3))));
      case 4:
        return braced(fragment());
      case 5:
        return fragment();
      case 6:
        return words(1) + std::string(Odd[below(std::size(Odd))]);
      default:
        return std::string(Odd[below(std::size(Odd))]);
    }
  }

  std::string query() {
    // Gaps are mostly one space, sometimes two, a comma, a tab, a no-break space, or nothing, so
    // two pieces may run together.
    static constexpr std::string_view Gaps[] = {" ", " ", " ", "  ", ",", "\t", "\u00A0", ""};
    std::string text = piece();
    // One to four pieces per query.
    for (std::size_t n = below(4); n > 0; --n)
      text += std::string(Gaps[below(std::size(Gaps))]) + piece();
    return text;
  }
};

TEST(SearchMatcher, GeneratedQueriesMatchTheReference) {
  QueryMaker maker;
  std::size_t with_hits = 0;
  std::size_t without_hits = 0;
  for (int n = 0; n < 400; ++n) {
    const std::string query = maker.query();
    const SearchTermList terms = parse_search_string(query);
    const std::vector<VerseIndex> expected = reference_hits(terms);
    EXPECT_EQ(find_search_hits(terms), expected) << query;
    ++(expected.empty() ? without_hits : with_hits);
  }
  // The queries must exercise both outcomes to show anything.
  EXPECT_GT(with_hits, 100u);
  // Too few queries with either outcome would say little about the matcher.
  EXPECT_GT(without_hits, 20u);
}

}  // namespace
}  // namespace lumo
