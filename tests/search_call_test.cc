// lumo::search (api/search.cc) beyond what the model test compares: the mode
// substring against search_verses, pages, the order by relevance, Strong's
// numbers against lumo/study.h, the names of modes and orders, and what it
// refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumo/lumo.h"
#include "lumo/study.h"

namespace lumo {
namespace {

// Offset, limit and order keep their defaults. NamesModesAndOrders checks that the default order
// is Canonical.
SearchOptions options_for(SearchMode mode, std::string_view scope = {}) {
  SearchOptions options;
  options.mode = mode;
  options.scope = scope;
  return options;
}

// The verse indices of the hits in answer order, for comparing against other lists.
std::vector<VerseIndex> verses_of(const SearchAnswer& answer) {
  std::vector<VerseIndex> verses;
  for (const SearchHit& hit : answer.verses) verses.push_back(hit.verse);
  return verses;
}

TEST(SearchCall, SubstringFindsWhatLumoAppFinds) {
  for (const std::string_view query :
       {"love", "god world loved", "{in the beginning}", "man's", "{}", "  ", "e", "ThE",
        "love {one another} {", "\xc3\x9f", "-love", "\"love\""}) {
    // search_verses is the reader lumo_app uses. The queries cover plain words, a phrase, an empty
    // phrase, blank input, one letter, mixed case, an unclosed brace, a non-ASCII letter and
    // leading punctuation, so terms and hits must agree on every parsing path.
    const SearchResult expected = search_verses(query);
    const SearchAnswer answer = search(query, options_for(SearchMode::Substring));
    EXPECT_EQ(answer.terms, expected.terms) << query;
    EXPECT_EQ(verses_of(answer), expected.hits) << query;
    // With no offset or limit, count equals the number of hits listed.
    EXPECT_EQ(answer.count, expected.hits.size()) << query;
  }
}

// Letters written again are looked for once: the same verses, matches and
// order as written once, and the terms still as lumo_app reads them.
TEST(SearchCall, SubstringTermsWrittenTwiceCountOnce) {
  for (const SearchOrder order : {SearchOrder::Canonical, SearchOrder::Relevance}) {
    SearchOptions options = options_for(SearchMode::Substring);
    options.order = order;
    const SearchAnswer once = search("holy lord", options);
    const SearchAnswer again = search("holy lord holy holy lord", options);
    // Terms keep every repeat in written order while verses, counts and matches do not change, so
    // repeats are dropped only when matching.
    EXPECT_EQ(again.terms, (std::vector<std::string>{"holy", "lord", "holy", "holy", "lord"}));
    EXPECT_EQ(again.count, once.count);
    EXPECT_EQ(again.total_matches, once.total_matches);
    ASSERT_EQ(verses_of(again), verses_of(once));
    for (std::size_t i = 0; i < once.verses.size(); ++i)
      EXPECT_EQ(again.verses[i].matches, once.verses[i].matches);
  }
}

TEST(SearchCall, PagesLeaveTheTotalsAlone) {
  // The unpaged answer is what every page below is cut from.
  const SearchAnswer whole = search("love", options_for(SearchMode::Word));
  ASSERT_EQ(whole.verses.size(), whole.count);
  const std::size_t count = whole.count;
  // first is where the page must start in the whole answer's verses, and size is how many verses
  // it must hold.
  const struct {
    std::size_t offset;
    std::optional<std::size_t> limit;
    std::size_t first;  // of the whole answer's verses
    std::size_t size;
  } cases[] = {
      {0, 20, 0, 20},
      {20, 20, 20, 20},
      {count - 1, 20, count - 1, 1},
      {count, 20, count, 0},
      {count + 5, 1, 0, 0},
      {0, 0, 0, 0},
      {5, std::nullopt, 5, count - 5},
  };
  // Every page reports the whole search's count and total_matches. An offset at or past count, or
  // a limit of 0, gives an empty page. For example, offset count - 1 with limit 20 gives one
  // verse, the last.
  for (const auto& c : cases) {
    SearchOptions options = options_for(SearchMode::Word);
    options.offset = c.offset;
    options.limit = c.limit;
    const SearchAnswer page = search("love", options);
    EXPECT_EQ(page.count, whole.count);
    EXPECT_EQ(page.total_matches, whole.total_matches);
    ASSERT_EQ(page.verses.size(), c.size) << c.offset;
    for (std::size_t i = 0; i < c.size; ++i) {
      EXPECT_EQ(page.verses[i].verse, whole.verses[c.first + i].verse);
      EXPECT_EQ(page.verses[i].matches, whole.verses[c.first + i].matches);
    }
  }
}

// Counts runs of ASCII letters, so "man's" is two words and digits never start one. This is the
// verse length used by the density check below.
std::size_t words_in(VerseIndex verse) {
  std::size_t words = 0;
  bool in_word = false;
  for (const char c : verse_at(verse).text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    words += letter && !in_word;
    in_word = letter;
  }
  return words;
}

TEST(SearchCall, RelevancePutsDenseVersesFirst) {
  for (const SearchMode mode : search_modes()) {
    SearchOptions options = options_for(mode);
    const SearchAnswer canonical = search("holy", options);
    options.order = SearchOrder::Relevance;
    const SearchAnswer ranked = search("holy", options);
    // The same verses in another order.
    std::vector<VerseIndex> sorted = verses_of(ranked);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, verses_of(canonical));
    // "holy" must have verses that the ranking moves, or the check below would also pass on
    // canonical order.
    EXPECT_NE(verses_of(ranked), verses_of(canonical));
    // A verse that says it as often in fewer words, or more often in as
    // few, comes first.
    std::vector<std::pair<std::size_t, std::size_t>> seen;  // matches, words
    // No verse may dominate one ranked before it, that is, have at least as many matches in at
    // most as many words and be strictly better in one. After (2 matches, 20 words), a later (2,
    // 15) or (3, 20) fails, while (3, 30) passes.
    for (const SearchHit& hit : ranked.verses) {
      const std::size_t matches = hit.matches.size(), words = words_in(hit.verse);
      for (const auto& [before_matches, before_words] : seen) {
        const bool denser = matches >= before_matches && words <= before_words &&
                            (matches > before_matches || words < before_words);
        ASSERT_FALSE(denser) << name_of(mode) << ": " << verse_at(hit.verse).text;
      }
      seen.emplace_back(matches, words);
    }
  }
}

TEST(SearchCall, ExcludedTermsAloneKeepTheRestOfTheScope) {
  // An empty query has no terms and counts no verses.
  const SearchAnswer all = search("", options_for(SearchMode::Word));
  EXPECT_TRUE(all.terms.empty());
  EXPECT_EQ(all.count, 0u);
  // From the first verse of book 40 to the last of book 66, the span the scope test gives for
  // "NT".
  const std::size_t nt = book_at(66).verses.last - book_at(40).verses.first + 1u;
  const SearchAnswer with = search("the", options_for(SearchMode::Word, "NT"));
  const SearchAnswer without = search("-the", options_for(SearchMode::Word, "NT"));
  // A query made only of excluded terms keeps every scoped verse that lacks "the". So with and
  // without together cover the scope exactly once, and the kept verses carry no matches.
  EXPECT_EQ(with.count + without.count, nt);
  EXPECT_EQ(without.total_matches, 0u);
}

TEST(SearchCall, NamesModesAndOrders) {
  std::vector<std::string_view> names;
  for (const SearchMode mode : search_modes()) {
    names.push_back(name_of(mode));
    EXPECT_EQ(search_mode_named(name_of(mode)), mode);
  }
  // The order is the order search_modes gives.
  EXPECT_EQ(names, (std::vector<std::string_view>{"substring", "word", "forms"}));
  for (const SearchOrder order : search_orders())
    EXPECT_EQ(search_order_named(name_of(order)), order);
  EXPECT_EQ(search_orders().size(), 2u);
  // Names are matched exactly, case included.
  EXPECT_EQ(search_mode_named("Word"), std::nullopt);
  EXPECT_EQ(search_order_named(""), std::nullopt);
  EXPECT_EQ(SearchOptions{}.mode, SearchMode::Substring);
  EXPECT_EQ(SearchOptions{}.order, SearchOrder::Canonical);
}

TEST(SearchCall, RefusesWhatItCannotRead) {
  SearchOptions options = options_for(SearchMode::Word);
  // The 0xff byte makes the query unreadable. The same byte then makes the scope unreadable, and
  // "Gospels" is refused because it names no verses.
  EXPECT_THROW(search("lo\xffve", options), std::invalid_argument);
  options.scope = "\xff";
  EXPECT_THROW(search("love", options), std::invalid_argument);
  options.scope = "Gospels";
  EXPECT_THROW(search("love", options), std::invalid_argument);
}

TEST(SearchCall, LettersHoldAtMostMaxLetterTerms) {
  // Distinct two-letter terms; the cap counts each once, numbers too.
  std::string terms;
  // Two letters per term, distinct while fewer than 26 × 26. For example, i = 27 gives 'a' + 1 and
  // 'a' + 1, so "bb".
  for (std::size_t i = 0; i < MaxLetterTerms; ++i) {
    terms += static_cast<char>('a' + i / 26);
    terms += static_cast<char>('a' + i % 26);
    terms += ' ';
  }
  for (const SearchOrder order : search_orders()) {
    SearchOptions options = options_for(SearchMode::Substring);
    options.order = order;
    EXPECT_NO_THROW(search(terms, options));
    // Writing the list twice and adding "aa" brings in no new term, so repeats do not count toward
    // the cap. "zz" is a new term, one past it.
    EXPECT_NO_THROW(search(terms + terms + "aa", options));
    try {
      search(terms + "zz", options);
      ADD_FAILURE() << "no cap";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "a search by letters may hold at most 64 different terms");
    }
    // A Strong's number counts toward the cap like a word.
    EXPECT_THROW(search(terms + "strong:G25", options), std::invalid_argument);
  }
  // Words and forms read the index, whose cost no count of terms raises.
  EXPECT_NO_THROW(search(terms + "zz", options_for(SearchMode::Word)));
}

TEST(SearchCall, ResultsFindTheMatchesOfAnyVerse) {
  // results holds a search scoped to John, yet search_matches gives the spans of any verse, in
  // scope or not.
  const SearchResults results = search_results("god", options_for(SearchMode::Substring, "John"));
  EXPECT_EQ(verse_at(results.verses.front()).book, 43u);
  // Genesis 1:1, outside the scope: "In the beginning God created..."
  EXPECT_EQ(search_matches(results, 0), (std::vector<SearchMatch>{{17, 20}}));
  // An index past the last verse, or an empty result, gives no matches rather than an error.
  EXPECT_TRUE(search_matches(results, static_cast<VerseIndex>(verse_count())).empty());
  EXPECT_TRUE(search_matches(SearchResults{}, 0).empty());
  const SearchResults words = search_results("{the beginning}", options_for(SearchMode::Word));
  EXPECT_EQ(search_matches(words, 0), (std::vector<SearchMatch>{{3, 16}}));
}

TEST(SearchCall, StrongsNumbersMatchTheWordsThatCarryThem) {
  // Where lumo/study.h says the number stands, as verses and byte spans.
  for (const std::string_view number : {"H1696", "G25", "H3068"}) {
    std::vector<VerseIndex> verses;
    std::vector<std::vector<SearchMatch>> matches;
    for (const StrongOccurrence& place : find_strong(number)) {
      if (verses.empty() || verses.back() != place.verse) {
        verses.push_back(place.verse);
        matches.emplace_back();
      }
      matches.back().push_back({place.start, place.end});
    }
    ASSERT_FALSE(verses.empty()) << number;
    for (const SearchMode mode : search_modes()) {
      const SearchAnswer answer = search("strong:" + std::string(number), options_for(mode));
      EXPECT_EQ(answer.terms, std::vector<std::string>{"strong:" + std::string(number)});
      // Every mode reads strong: terms the same way and gives find_strong's verses and spans in
      // order. The total is the sum of those spans.
      EXPECT_EQ(verses_of(answer), verses) << number << ' ' << name_of(mode);
      std::size_t total = 0;
      for (std::size_t i = 0; i < answer.verses.size() && i < matches.size(); ++i) {
        EXPECT_EQ(answer.verses[i].matches, matches[i]) << number << ' ' << name_of(mode);
        total += matches[i].size();
      }
      EXPECT_EQ(answer.total_matches, total);
    }
  }
  // With other terms: spake (H1696) where Moses is named; in the modes
  // that leave terms out, and not where the LORD (H3068) is.
  for (const SearchMode mode : search_modes()) {
    // Only the modes other than Substring get the excluded -strong:H3068. In every mode each hit
    // must carry H1696, and outside Substring no hit may carry H3068.
    const bool leaves_out = mode != SearchMode::Substring;
    const SearchAnswer answer = search(
        leaves_out ? "strong:H1696 moses -strong:H3068" : "strong:H1696 moses", options_for(mode));
    ASSERT_GT(answer.count, 0u);
    for (const SearchHit& hit : answer.verses) {
      bool numbered = false;
      for (const TaggedWords& words : verse_strongs(hit.verse))
        for (const std::string& strong : words.strong) {
          numbered |= strong == "H1696";
          EXPECT_TRUE(!leaves_out || strong != "H3068") << verse_at(hit.verse).text;
        }
      EXPECT_TRUE(numbered);
    }
  }
}

}  // namespace
}  // namespace lumo
