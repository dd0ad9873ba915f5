#include "search/word_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "search/spans.h"
#include "search/words.h"

namespace lumo {

namespace {

// Calls visit(verse) for each verse of the set, in ascending order, from
// the `skip`-th on.
template <typename Visit>
void for_each_verse(const VerseSet& set, std::size_t skip, Visit visit) {
  for (std::size_t w = 0; w < VerseSet::Words; ++w) {
    std::uint64_t word = set.bits[w];
    const auto here = static_cast<std::size_t>(std::popcount(word));
    if (skip >= here) {
      skip -= here;
      continue;
    }
    for (; skip > 0; --skip) word &= word - 1;
    for (; word != 0; word &= word - 1)
      if (!visit(
              static_cast<VerseIndex>(64 * w + static_cast<std::size_t>(std::countr_zero(word)))))
        return;
  }
}

// The occurrences of one list in one verse: [begin, end) of the list.
struct Segment {
  std::size_t begin = 0;
  std::size_t end = 0;
};

Segment segment_of(const WordOccurrences& list, VerseIndex verse) {
  const auto first = std::lower_bound(list.verses.begin(), list.verses.end(), verse);
  auto last = first;
  while (last != list.verses.end() && *last == verse) ++last;
  return {static_cast<std::size_t>(first - list.verses.begin()),
          static_cast<std::size_t>(last - list.verses.begin())};
}

// Walks a list through ascending verses, skipping ahead by doubling steps,
// so that a pass over many verses costs no more than a pass over the list.
struct Cursor {
  const WordOccurrences* list = nullptr;
  std::size_t at = 0;

  Segment seek(VerseIndex verse) {
    const std::span<const VerseIndex> verses = list->verses;
    // In a dense list the verse is a few steps on.
    for (int step = 0; step < 8 && at < verses.size() && verses[at] < verse; ++step) ++at;
    // Everything before `low` lies before the verse; `bound` doubles its
    // distance from the start until it reaches the verse or the end.
    std::size_t low = at;
    std::size_t bound = at;
    for (std::size_t step = 1; bound < verses.size() && verses[bound] < verse; step *= 2) {
      low = bound + 1;
      bound = at + step;
    }
    const auto first = verses.begin();
    at = static_cast<std::size_t>(
        std::lower_bound(first + static_cast<std::ptrdiff_t>(low),
                         first + static_cast<std::ptrdiff_t>(std::min(bound, verses.size())),
                         verse) -
        first);
    std::size_t end = at;
    while (end < verses.size() && verses[end] == verse) ++end;
    return {at, end};
  }
};

std::size_t cost_of(const TermLists& term) {
  if (term.lists.empty()) return 0;
  std::size_t total = 0;
  std::size_t rarest = term.lists[0].verses.size();
  for (const WordOccurrences& list : term.lists) {
    total += list.verses.size();
    rarest = std::min(rarest, list.verses.size());
  }
  return term.phrase ? rarest * term.lists.size() : total;
}

bool in_segment(const WordOccurrences& list, Segment segment, std::size_t ordinal) {
  for (std::size_t i = segment.begin; i < segment.end; ++i)
    if (list.ordinals[i] == ordinal) return true;
  return false;
}

// The ordinals where a phrase starts in one verse, given its words'
// segments there; `visit` is called for each, in ascending order.
template <typename Visit>
void phrase_starts(const TermLists& term, std::span<const Segment> segments, Visit visit) {
  const WordOccurrences& first = term.lists[0];
  for (std::size_t i = segments[0].begin; i < segments[0].end; ++i) {
    const std::size_t start = first.ordinals[i];
    bool whole = true;
    for (std::size_t j = 1; j < term.lists.size() && whole; ++j)
      whole = in_segment(term.lists[j], segments[j], start + j);
    if (whole) visit(start);
  }
}

// Calls visit(OrdinalSpan) for each match of the term in a verse, given the
// segments of its lists there.
template <typename Visit>
void term_spans(const TermLists& term, std::span<const Segment> segments, Visit visit) {
  if (term.phrase) {
    const auto length = static_cast<std::uint8_t>(term.lists.size() - 1);
    phrase_starts(term, segments, [&](std::size_t start) {
      visit(
          OrdinalSpan{static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(start + length)});
    });
    return;
  }
  for (std::size_t l = 0; l < term.lists.size(); ++l) {
    const WordOccurrences& list = term.lists[l];
    for (std::size_t i = segments[l].begin; i < segments[l].end; ++i)
      visit(OrdinalSpan{list.ordinals[i], list.lasts.empty() ? list.ordinals[i] : list.lasts[i]});
  }
}

bool phrase_fits(const TermLists& term) {
  return term.lists.size() <= MaxVerseWords;
}

// Whether the term matches in the verse, looked up directly; `segments` is
// room the caller keeps between calls.
bool matches_in(const TermLists& term, VerseIndex verse, std::vector<Segment>& segments) {
  if (term.lists.empty() || (term.phrase && !phrase_fits(term))) return false;
  if (!term.phrase) {
    for (const WordOccurrences& list : term.lists)
      if (std::binary_search(list.verses.begin(), list.verses.end(), verse)) return true;
    return false;
  }
  segments.clear();
  for (const WordOccurrences& list : term.lists) {
    segments.push_back(segment_of(list, verse));
    if (segments.back().begin == segments.back().end) return false;
  }
  bool found = false;
  phrase_starts(term, segments, [&found](std::size_t) { found = true; });
  return found;
}

std::size_t occurrences_in(const WordOccurrences& list, std::span<const VerseRange> scope) {
  std::size_t count = 0;
  for (const VerseRange range : scope) {
    const auto first = std::lower_bound(list.verses.begin(), list.verses.end(), range.first);
    const auto last = std::upper_bound(first, list.verses.end(), range.last);
    count += static_cast<std::size_t>(last - first);
  }
  return count;
}

// The verses of the scope where the term matches; with `matches`, adds the
// term's spans there (a phrase's overlapping ones joined).
VerseSet verses_of(const TermLists& term, std::span<const VerseRange> scope,
                   std::size_t* matches = nullptr) {
  VerseSet set;
  if (term.lists.empty() || (term.phrase && !phrase_fits(term))) return set;
  if (!term.phrase) {
    if (matches)
      for (const WordOccurrences& list : term.lists) *matches += occurrences_in(list, scope);
    for (const WordOccurrences& list : term.lists)
      for (const VerseRange range : scope) {
        const auto begin = std::lower_bound(list.verses.begin(), list.verses.end(), range.first);
        // The verses ascend, so the bits of one word of the set gather in a
        // register before they are stored.
        std::size_t word = range.first / 64;
        std::uint64_t bits = 0;
        for (auto at = begin; at != list.verses.end() && *at <= range.last; ++at) {
          if (*at / 64u != word) {
            set.bits[word] |= bits;
            word = *at / 64u;
            bits = 0;
          }
          bits |= std::uint64_t{1} << (*at % 64u);
        }
        set.bits[word] |= bits;
      }
    return set;
  }
  // A phrase: where its rarest word stands, each place read as the phrase's
  // start, (verse, ordinal) as one key; then only the starts where every
  // other word stands its distance further on, each list walked once.
  std::size_t rarest = 0;
  for (std::size_t j = 1; j < term.lists.size(); ++j)
    if (term.lists[j].verses.size() < term.lists[rarest].verses.size()) rarest = j;
  const auto key = [](const WordOccurrences& list, std::size_t i) {
    return std::uint32_t{list.verses[i]} << 8 | list.ordinals[i];
  };
  const WordOccurrences& lead = term.lists[rarest];
  std::vector<std::uint32_t> starts;
  starts.reserve(lead.verses.size());
  for (const VerseRange range : scope) {
    auto i = static_cast<std::size_t>(
        std::lower_bound(lead.verses.begin(), lead.verses.end(), range.first) -
        lead.verses.begin());
    for (; i < lead.verses.size() && lead.verses[i] <= range.last; ++i)
      if (lead.ordinals[i] >= rarest) starts.push_back(key(lead, i) - rarest);
  }
  for (std::size_t j = 0; j < term.lists.size() && !starts.empty(); ++j) {
    if (j == rarest) continue;
    const WordOccurrences& list = term.lists[j];
    const auto distance = static_cast<std::uint32_t>(j);
    std::size_t kept = 0, a = 0, b = 0;
    if (starts.size() * 16 < list.verses.size()) {
      // Few starts in a long list: each looked up in its verse.
      for (const std::uint32_t start : starts) {
        const std::uint32_t wanted = start + distance;
        const Segment there = segment_of(list, static_cast<VerseIndex>(wanted >> 8));
        starts[kept] = start;
        kept += in_segment(list, there, wanted & 0xFF);
      }
      starts.resize(kept);
      continue;
    }
    // Otherwise a merge of the two ascending lists without branches to
    // mispredict: each step moves on in one or both.
    while (a < starts.size() && b < list.verses.size()) {
      const std::uint32_t start = starts[a] + distance;
      const std::uint32_t there = key(list, b);
      starts[kept] = starts[a];
      kept += start == there;
      a += start <= there;
      b += there <= start;
    }
    starts.resize(kept);
  }
  // A phrase that overlaps itself ("a b a" in "a b a b a") makes one span.
  std::uint32_t end = 0;  // one past the last word of the span before
  for (const std::uint32_t start : starts) {
    set.add(static_cast<VerseIndex>(start >> 8));
    if (matches && (start >= end || start >> 8 != (end - 1) >> 8)) ++*matches;
    end = start + static_cast<std::uint32_t>(term.lists.size());
  }
  return set;
}

VerseSet scope_set(std::span<const VerseRange> scope) {
  VerseSet set;
  for (const VerseRange range : scope)
    for (std::size_t verse = range.first; verse <= range.last; ++verse)
      set.add(static_cast<VerseIndex>(verse));
  return set;
}

// Keeps in `set` the verses where the term matches (or, excluded, where it
// does not): by testing each verse while the set is small against the term's
// occurrences, else by making the term's own set.
void narrow(VerseSet& set, std::size_t& size, const TermLists& term,
            std::span<const VerseRange> scope) {
  // A lookup costs some tens of steps; a pass over a list, one per occurrence.
  constexpr std::size_t LookupCost = 32;
  if (size * LookupCost < cost_of(term)) {
    std::vector<VerseIndex> verses;
    verses.reserve(size);
    for_each_verse(set, 0, [&verses](VerseIndex verse) {
      verses.push_back(verse);
      return true;
    });
    std::vector<Segment> segments;
    for (const VerseIndex verse : verses)
      if (matches_in(term, verse, segments) == term.excluded) set.remove(verse);
  } else {
    const VerseSet own = verses_of(term, scope);
    for (std::size_t w = 0; w < VerseSet::Words; ++w)
      set.bits[w] &= term.excluded ? ~own.bits[w] : own.bits[w];
  }
  size = set.size();
}

// Sorts spans and joins those that share a word.
// As spans of bytes, words first..last are [first, last + 1): one way of
// joining serves both.
void join_overlaps(std::vector<OrdinalSpan>& spans) {
  std::vector<ByteSpan> bytes;
  bytes.reserve(spans.size());
  for (const OrdinalSpan span : spans) bytes.push_back({span.first, span.last + std::size_t{1}});
  join_overlaps(bytes);
  spans.clear();
  for (const ByteSpan span : bytes)
    spans.push_back(
        {static_cast<std::uint8_t>(span.start), static_cast<std::uint8_t>(span.end - 1)});
}

}  // namespace

WordMatches find_word_matches(std::span<const TermLists> terms, std::span<const VerseRange> scope) {
  // The cheapest first, equal ones in the query's order: each later term
  // only narrows what the earlier left.
  std::vector<std::pair<std::size_t, std::size_t>> by_cost;  // cost, place in terms
  for (std::size_t t = 0; t < terms.size(); ++t) by_cost.emplace_back(cost_of(terms[t]), t);
  std::sort(by_cost.begin(), by_cost.end());
  std::vector<const TermLists*> wanted, unwanted;
  for (const auto& [cost, t] : by_cost)
    (terms[t].excluded ? unwanted : wanted).push_back(&terms[t]);

  WordMatches result;
  if (wanted.empty() && unwanted.empty()) return result;
  // One term alone: its matches are counted as its verses are found.
  const bool alone = wanted.size() == 1 && unwanted.empty();
  VerseSet& set = result.verses;
  set = wanted.empty() ? scope_set(scope)
                       : verses_of(*wanted[0], scope, alone ? &result.total_matches : nullptr);
  std::size_t size = set.size();
  for (std::size_t t = 1; t < wanted.size() && size > 0; ++t) narrow(set, size, *wanted[t], scope);
  for (std::size_t t = 0; t < unwanted.size() && size > 0; ++t)
    narrow(set, size, *unwanted[t], scope);
  result.count = size;
  if (alone || wanted.empty()) return result;

  // Words that no two terms share never overlap: their matches are their
  // occurrences in the verses found, each list walked once.
  bool words_apart = true;
  std::vector<const VerseIndex*> seen;
  for (const TermLists* term : wanted)
    for (const WordOccurrences& list : term->lists) {
      words_apart &= !term->phrase && list.lasts.empty() &&
                     std::find(seen.begin(), seen.end(), list.verses.data()) == seen.end();
      seen.push_back(list.verses.data());
    }
  if (words_apart) {
    for (const TermLists* term : wanted)
      for (const WordOccurrences& list : term->lists)
        for (const VerseIndex verse : list.verses) result.total_matches += set.has(verse);
    return result;
  }

  // Otherwise each verse's spans, walked in verse order.
  std::vector<std::vector<Cursor>> cursors;
  for (const TermLists* term : wanted) {
    cursors.emplace_back();
    for (const WordOccurrences& list : term->lists) cursors.back().push_back({&list, 0});
  }
  std::vector<Segment> segments;
  std::vector<OrdinalSpan> spans;
  for_each_verse(set, 0, [&](VerseIndex verse) {
    spans.clear();
    for (std::size_t t = 0; t < wanted.size(); ++t) {
      segments.clear();
      for (Cursor& cursor : cursors[t]) segments.push_back(cursor.seek(verse));
      term_spans(*wanted[t], segments, [&spans](OrdinalSpan span) { spans.push_back(span); });
    }
    join_overlaps(spans);
    result.total_matches += spans.size();
    return true;
  });
  return result;
}

std::size_t VerseSet::size() const {
  std::size_t count = 0;
  for (const std::uint64_t word : bits) count += static_cast<std::size_t>(std::popcount(word));
  return count;
}

std::vector<VerseIndex> VerseSet::list(std::size_t skip, std::optional<std::size_t> limit) const {
  std::vector<VerseIndex> verses;
  if (limit == 0) return verses;
  for_each_verse(*this, skip, [&](VerseIndex verse) {
    verses.push_back(verse);
    return !limit || verses.size() < *limit;
  });
  return verses;
}

std::vector<OrdinalSpan> matches_in_verse(std::span<const TermLists> terms, VerseIndex verse) {
  std::vector<OrdinalSpan> spans;
  std::vector<Segment> segments;
  for (const TermLists& term : terms) {
    if (term.excluded || term.lists.empty() || (term.phrase && !phrase_fits(term))) continue;
    segments.clear();
    for (const WordOccurrences& list : term.lists) segments.push_back(segment_of(list, verse));
    term_spans(term, segments, [&spans](OrdinalSpan span) { spans.push_back(span); });
  }
  join_overlaps(spans);
  return spans;
}

std::size_t verses_holding(const TermLists& term) {
  static constexpr VerseRange Everything{0, VerseCount - 1};
  return verses_of(term, {&Everything, 1}).size();
}

std::size_t matches_of_term(const TermLists& term, VerseIndex verse) {
  if (term.lists.empty() || (term.phrase && !phrase_fits(term))) return 0;
  std::vector<Segment> segments;
  for (const WordOccurrences& list : term.lists) segments.push_back(segment_of(list, verse));
  std::size_t count = 0;
  term_spans(term, segments, [&count](OrdinalSpan) { ++count; });
  return count;
}

}  // namespace lumo
