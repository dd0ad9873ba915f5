// The search of the page and the server (lumo::search): resolves the scope,
// finds the verses with the engine of the mode, orders them, and gives a page
// of them with where each match stands. Kept apart from lumo.cc so that a
// program that never calls it, lumo_app, links neither it nor the word index.
#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include "api/arguments.h"
#include "api/scope.h"
#include "corpus/verses.h"
#include "lumo/lumo.h"
#include "search/matcher.h"
#include "search/parse.h"
#include "search/query.h"
#include "search/rank.h"
#include "search/strong_terms.h"
#include "search/substring_matches.h"
#include "search/word_index.h"
#include "search/word_search.h"
#include "search/words.h"

namespace lumo {

// What a search keeps to find the matches of any of its verses later.
struct SearchMatcher {
  SearchMode mode = SearchMode::Substring;
  // The places of the Strong's numbers, which the lists below view.
  std::vector<StrongWords> kept;
  std::vector<TermLists> lists;   // words and forms: every term
  SearchTermList letters;         // letters: each term once
  std::vector<TermLists> strong;  // letters: the Strong's numbers
};

namespace {

// The words of a verse, by ordinal.
std::vector<WordSpan> words_of_verse(std::string_view text) {
  std::vector<WordSpan> words;
  for_each_word(text, [&words](WordSpan word) { words.push_back(word); });
  return words;
}

std::string_view text_of(VerseIndex verse) {
  return verse_line(verse).text;
}

// The mean number of words in a verse, for the ranking.
double average_verse_words() {
  static const double average = [] {
    std::size_t words = 0;
    for (std::size_t verse = 0; verse < VerseCount; ++verse)
      for_each_word(text_of(static_cast<VerseIndex>(verse)), [&words](WordSpan) { ++words; });
    return static_cast<double>(words) / VerseCount;
  }();
  return average;
}

// The page of an answer in `order`: `limit` verses from `offset`.
std::vector<VerseIndex> page_of(std::vector<VerseIndex> order, const SearchOptions& options) {
  const std::size_t first = std::min(options.offset, order.size());
  const std::size_t size = std::min(options.limit.value_or(order.size()), order.size() - first);
  order.erase(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(first));
  order.resize(size);
  return order;
}

std::vector<SearchMatch> byte_matches(VerseIndex verse, std::span<const OrdinalSpan> spans) {
  std::vector<SearchMatch> matches;
  if (spans.empty()) return matches;
  const std::vector<WordSpan> words = words_of_verse(text_of(verse));
  for (const OrdinalSpan span : spans)
    matches.push_back({words[span.first].start, words[span.last].end});
  return matches;
}

// The places of a Strong's number, kept in `kept` while the search reads
// them; the views stay good as `kept` grows, since moving the lists keeps
// their storage.
WordOccurrences strong_places(std::string_view number, std::vector<StrongWords>& kept) {
  const StrongWords& words = kept.emplace_back(strong_words(number));
  return {words.verses, words.firsts, words.lasts};
}

// ---- Words and forms ---------------------------------------------------------

TermLists word_lists(const WordIndex& index, const QueryTerm& term, SearchMode mode,
                     std::vector<StrongWords>& kept) {
  TermLists lists;
  lists.excluded = term.excluded;
  if (term.kind == QueryTermKind::Strong) {
    lists.lists.push_back(strong_places(term.strong, kept));
    return lists;
  }
  lists.phrase = term.kind == QueryTermKind::Phrase;
  for (const std::string& word : term.words) {
    const std::optional<WordId> id = find_word(index, word);
    if (!id) {
      // A word the corpus lacks: the term matches nowhere.
      lists.lists.clear();
      return lists;
    }
    const std::span<const WordId> forms = forms_of(index, *id);
    if (mode == SearchMode::Forms && !lists.phrase && !forms.empty()) {
      for (const WordId form : forms) lists.lists.push_back(occurrences(index, form));
    } else {
      lists.lists.push_back(occurrences(index, *id));
    }
  }
  return lists;
}

SearchResults word_results(std::string_view query, const SearchOptions& options,
                           std::vector<VerseRange> scope, SearchMatcher& matcher) {
  SearchResults results;
  results.scope = std::move(scope);
  const std::vector<QueryTerm> terms = parse_query(query);
  for (const QueryTerm& term : terms) results.terms.push_back(term.text());
  if (terms.empty()) return results;

  const WordIndex index = word_index();
  std::vector<TermLists>& lists = matcher.lists;
  for (const QueryTerm& term : terms)
    lists.push_back(word_lists(index, term, options.mode, matcher.kept));

  const WordMatches matches = find_word_matches(lists, results.scope);
  results.count = matches.count;
  results.total_matches = matches.total_matches;
  // One verse or none needs no ranking, and ranking costs a look at every
  // term's verses.
  if (options.order == SearchOrder::Relevance && matches.count > 1) {
    std::vector<const TermLists*> wanted;
    std::vector<std::size_t> holding;
    for (const TermLists& term : lists) {
      if (term.excluded) continue;
      wanted.push_back(&term);
      holding.push_back(verses_holding(term));
    }
    const std::vector<VerseIndex> verses = matches.verses.list();
    results.verses = page_of(
        by_relevance({verses, holding,
                      [&wanted](std::size_t t, VerseIndex verse) {
                        return matches_of_term(*wanted[t], verse);
                      },
                      [&index](VerseIndex verse) { return std::size_t{index.verse_words[verse]}; },
                      average_verse_words()}),
        options);
  } else {
    results.verses = matches.verses.list(options.offset, options.limit);
  }
  return results;
}

// ---- Letters, as lumo_app ----------------------------------------------------

// Takes the Strong's numbers out of a query that is otherwise read as
// lumo_app reads a search string: pieces between spaces, outside braces.
// Everything else keeps its bytes, so a query without numbers is read
// exactly as lumo_app reads it.
std::string without_strong_numbers(std::string_view query, std::vector<std::string>& numbers) {
  std::string rest(query);
  constexpr std::string_view Spaces = " \t\n\v\f\r";
  std::size_t depth = 0;
  std::size_t at = 0;
  while (at < query.size()) {
    const std::size_t end = std::min(query.find_first_of(Spaces, at), query.size());
    const std::string_view piece = query.substr(at, end - at);
    std::string number = depth == 0 ? strong_number(piece) : std::string();
    if (number.empty()) {
      for (const char c : piece) {
        if (c == '{') ++depth;
        if (c == '}' && depth > 0) --depth;
      }
    } else {
      numbers.push_back(std::move(number));
      rest.replace(at, piece.size(), piece.size(), ' ');
    }
    at = end + 1;
  }
  return rest;
}

// A verse's matches by letters, into `spans`, which the caller may keep
// between verses.
void letter_spans(const SearchMatcher& matcher, VerseIndex verse, std::vector<ByteSpan>& spans) {
  spans.clear();
  add_substring_spans(matcher.letters, verse, spans);
  if (!matcher.strong.empty()) {
    const std::vector<OrdinalSpan> words = matches_in_verse(matcher.strong, verse);
    for (const SearchMatch match : byte_matches(verse, words))
      spans.push_back({match.start, match.end});
  }
  join_overlaps(spans);
}

SearchResults letter_results(std::string_view query, const SearchOptions& options,
                             std::vector<VerseRange> scope, SearchMatcher& matcher) {
  SearchResults results;
  results.scope = std::move(scope);
  std::vector<std::string> numbers;
  const std::string rest = without_strong_numbers(query, numbers);
  results.terms = parse_search_string(rest);
  // A term written twice counts once: the answer lists the terms as lumo_app
  // reads them, but each is looked for once, so that a query of the same
  // letters a thousand times costs what one does.
  SearchTermList& terms = matcher.letters;
  {
    std::unordered_set<std::string_view> seen;
    for (const std::string& term : results.terms)
      if (seen.insert(term).second) terms.push_back(term);
  }
  // Ranking reads the whole Bible once for each term; the cap keeps a
  // query's cost within what a reader's search needs.
  if (terms.size() + numbers.size() > MaxLetterTerms)
    throw std::invalid_argument("a search by letters may hold at most " +
                                std::to_string(MaxLetterTerms) + " different terms");
  std::vector<TermLists>& strong = matcher.strong;
  for (const std::string& number : numbers) {
    results.terms.push_back("strong:" + number);
    TermLists lists;
    lists.lists.push_back(strong_places(number, matcher.kept));
    strong.push_back(std::move(lists));
  }
  if (results.terms.empty()) return results;

  std::vector<VerseIndex> hits;
  if (terms.empty()) {
    hits.resize(VerseCount);
    for (std::size_t verse = 0; verse < VerseCount; ++verse)
      hits[verse] = static_cast<VerseIndex>(verse);
  } else {
    hits = find_search_hits(terms);
  }
  const VerseSet numbered = find_word_matches(strong, results.scope).verses;
  std::vector<VerseIndex> verses;
  for (const VerseIndex verse : hits) {
    const bool in_scope =
        std::any_of(results.scope.begin(), results.scope.end(),
                    [verse](VerseRange r) { return r.first <= verse && verse <= r.last; });
    if (in_scope && (strong.empty() || numbered.has(verse))) verses.push_back(verse);
  }
  results.count = verses.size();
  std::vector<ByteSpan> spans;
  for (const VerseIndex verse : verses) {
    letter_spans(matcher, verse, spans);
    results.total_matches += spans.size();
  }
  if (options.order == SearchOrder::Relevance && verses.size() > 1) {
    std::vector<std::size_t> holding;
    for (const std::string& term : terms) holding.push_back(find_search_hits({term}).size());
    for (const TermLists& lists : strong) holding.push_back(verses_holding(lists));
    verses = by_relevance({verses, holding,
                           [&](std::size_t t, VerseIndex verse) {
                             return t < terms.size()
                                        ? substring_matches_of_term(terms[t], verse)
                                        : matches_of_term(strong[t - terms.size()], verse);
                           },
                           [](VerseIndex verse) { return words_of_verse(text_of(verse)).size(); },
                           average_verse_words()});
  }
  results.verses = page_of(std::move(verses), options);
  return results;
}

}  // namespace

SearchResults search_results(std::string_view query, const SearchOptions& options) {
  require_utf8(query, "search query");
  require_utf8(options.scope, "search scope");
  std::vector<VerseRange> scope = resolve_scope(options.scope);
  // Made in place before the lists view its Strong's places, and never
  // moved after.
  auto matcher = std::make_shared<SearchMatcher>();
  matcher->mode = options.mode;
  SearchResults results = options.mode == SearchMode::Substring
                              ? letter_results(query, options, std::move(scope), *matcher)
                              : word_results(query, options, std::move(scope), *matcher);
  results.matcher = std::move(matcher);
  return results;
}

std::vector<SearchMatch> search_matches(const SearchResults& results, VerseIndex verse) {
  if (!results.matcher || verse >= VerseCount) return {};
  const SearchMatcher& matcher = *results.matcher;
  if (matcher.mode != SearchMode::Substring)
    return byte_matches(verse, matches_in_verse(matcher.lists, verse));
  std::vector<ByteSpan> spans;
  letter_spans(matcher, verse, spans);
  std::vector<SearchMatch> matches;
  matches.reserve(spans.size());
  for (const ByteSpan span : spans) matches.push_back({span.start, span.end});
  return matches;
}

SearchAnswer search(std::string_view query, const SearchOptions& options) {
  SearchResults results = search_results(query, options);
  SearchAnswer answer;
  answer.terms = std::move(results.terms);
  answer.scope = std::move(results.scope);
  answer.count = results.count;
  answer.total_matches = results.total_matches;
  answer.verses.reserve(results.verses.size());
  for (const VerseIndex verse : results.verses)
    answer.verses.push_back({verse, search_matches(results, verse)});
  return answer;
}

}  // namespace lumo
