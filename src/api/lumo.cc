// The public calls on verses, searches and lookups: each checks its
// arguments, then hands out what the corpus and the engines produce.
#include "lumo/lumo.h"

#include <stdexcept>

#include "api/arguments.h"
#include "corpus/corpus_data.h"
#include "corpus/finder.h"
#include "corpus/verses.h"
#include "lookup/lookup.h"
#include "search/matcher.h"
#include "search/parse.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Gathers a lookup's events into one group per reference and hands each
// group on once the next reference begins, or the lookup ends.
struct GroupCollector {
  // A reference to the caller's callback, which must outlive the collector; in walk_lookup it
  // lives for the whole call.
  const std::function<void(const LookupGroup&)>& receive;
  LookupGroup group;
  // Events that arrive before the first Reference are gathered while this is false and are then
  // cleared, so they are never handed on.
  bool open = false;

  // Clearing `open` makes a second call harmless, which lets walk_lookup call it once more after
  // the walk to flush the last group.
  void hand_on() {
    if (open) receive(group);
    open = false;
  }

  void operator()(const LookupEvent& event) {
    switch (event.kind) {
      case LookupEventKind::Reference:
        hand_on();
        group.reference.assign(event.message);
        group.passages.clear();
        group.problems.clear();
        open = true;
        break;
      case LookupEventKind::Passage:
        // A range that ends before it starts prints nothing.
        if (event.first <= event.last) group.passages.push_back({event.first, event.last});
        break;
      case LookupEventKind::Message:
        group.problems.push_back({event.problem, std::string(event.message)});
        break;
    }
  }
};

}  // namespace

bool valid_utf8(std::string_view text) {
  return is_valid_utf8(text);
}

std::size_t verse_count() {
  return VerseCount;
}

// The book, chapter and verse come from locate_verse and the text from verse_line; the last field
// is the printed line of this verse alone.
Verse verse_at(std::size_t index) {
  if (index >= VerseCount) throw std::out_of_range("verse index past the last verse");
  const auto at = static_cast<VerseIndex>(index);
  const VersePosition position = locate_verse(at);
  const Book& book = book_at(position.book);
  const VerseLine line = verse_line(index);
  return {at,
          position.book,
          book.code,
          book.osis,
          book.name,
          position.chapter,
          position.verse,
          line.text,
          verse_lines(at, at)};
}

// Each number is checked against the book's per-chapter verse counts first, so chapter 3 of a book
// with two chapters gives nullopt rather than reaching find_verse_index.
std::optional<VerseIndex> find_verse(std::size_t book, std::size_t chapter, std::size_t verse) {
  if (book < 1 || book > BookCount) return std::nullopt;
  const std::span<const std::uint8_t> counts = book_at(book).verse_counts;
  if (chapter < 1 || chapter > counts.size()) return std::nullopt;
  if (verse < 1 || verse > counts[chapter - 1]) return std::nullopt;
  return find_verse_index(static_cast<BookIndex>(book), static_cast<std::uint8_t>(chapter),
                          static_cast<std::uint8_t>(verse));
}

// The end is checked before the order, so a range past the last verse throws even when it is
// backward; a backward range within the corpus gives an empty view.
std::string_view printed_lines(VerseRange range) {
  if (range.last >= VerseCount) throw std::out_of_range("verse range past the last verse");
  if (range.first > range.last) return {};
  return verse_lines(range.first, range.last);
}

SearchResult search_verses(std::string_view search) {
  require_utf8(search, "search string");
  SearchResult result;
  result.terms = parse_search_string(search);
  // With no terms parsed there is no search, and hits stay empty.
  if (!result.terms.empty()) result.hits = find_search_hits(result.terms);
  return result;
}

void walk_lookup(std::string_view lookup, const std::function<void(const LookupGroup&)>& receive) {
  require_utf8(lookup, "lookup string");
  GroupCollector collector{receive, {}, false};
  walk_lookup_events(lookup, collector);
  // Hands on the group that was still open when the events ran out.
  collector.hand_on();
}

std::vector<LookupGroup> lookup(std::string_view lookup) {
  std::vector<LookupGroup> groups;
  // Each group is copied into the vector as it is handed on.
  walk_lookup(lookup, [&groups](const LookupGroup& group) { groups.push_back(group); });
  return groups;
}

}  // namespace lumo
