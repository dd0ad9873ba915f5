/*
 * Turns a reader's scope string into verse ranges by trying each reading in turn: a testament, a
 * book or a range of books, a lookup, then references in prose. The first reading that yields any
 * range wins, and its ranges are sorted and merged before they are returned. A helper returns an
 * empty list to pass the text on to the next reading, but throws when it recognises the text and
 * finds it wrong, such as a backward range of books or a reference to a missing verse.
 */
#include "api/scope.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "lumo/lumo.h"
#include "search/spans.h"
#include "text/ascii.h"
#include "text/unicode.h"

namespace lumo {

namespace {

// The verses of the Old or the New Testament.
std::vector<VerseRange> testament(std::string_view lower) {
  // Left empty for any other text, so no book's testament equals it and the list stays empty.
  std::optional<Testament> wanted;
  if (lower == "ot" || lower == "old testament") wanted = Testament::Old;
  if (lower == "nt" || lower == "new testament") wanted = Testament::New;
  std::vector<VerseRange> ranges;
  for (const Book& book : books())
    if (book.testament() == wanted) ranges.push_back(book.verses);
  return ranges;
}

std::vector<VerseRange> book_range(std::string_view text) {
  if (const Book* book = find_book(text)) return {book->verses};
  // The ASCII hyphen is tried before the en dash, and the first split whose two sides both name
  // books wins, as in "Rom-Phm". A name that find_book knows whole has already been returned
  // above.
  for (const std::string_view dash : {std::string_view("-"), std::string_view("\u2013")}) {
    const std::size_t at = text.find(dash);
    if (at == std::string_view::npos) continue;
    const Book* first = find_book(text.substr(0, at));
    const Book* last = find_book(text.substr(at + dash.size()));
    if (!first || !last) continue;
    // A reversed range of books throws rather than passing the text on to the later readings.
    if (last->index < first->index)
      throw std::invalid_argument("scope '" + std::string(text) + "' ends before it starts");
    return {{first->verses.first, last->verses.last}};
  }
  return {};
}

std::vector<VerseRange> lookup_ranges(std::string_view text) {
  std::vector<VerseRange> ranges;
  for (const LookupGroup& group : lookup(text)) {
    // One problem in any group discards the whole lookup, so the text is then tried as references.
    if (!group.problems.empty()) return {};
    ranges.insert(ranges.end(), group.passages.begin(), group.passages.end());
  }
  return ranges;
}

// References as people write them, nothing else but separators between.
std::vector<VerseRange> reference_ranges(std::string_view text) {
  std::vector<VerseRange> ranges;
  std::size_t at = 0;
  for (const FoundReference& found : find_references(text)) {
    // Between references only spaces, tabs, commas and semicolons may stand; "Ps 23 and Ps 24"
    // fails here and gives no ranges.
    if (text.substr(at, found.start - at).find_first_not_of(" \t,;") != std::string_view::npos)
      return {};
    // The text is references, but one of them names no verses, so the recognizer's reason is
    // raised.
    if (found.status != ReferenceStatus::Found)
      throw std::invalid_argument("scope '" + std::string(text) + "': " + found.problem);
    ranges.insert(ranges.end(), found.ranges.begin(), found.ranges.end());
    at = found.end;
  }
  // After the last reference a trailing period is also allowed.
  if (text.substr(at).find_first_not_of(" \t,;.") != std::string_view::npos) return {};
  return ranges;
}

// Ranges that overlap or touch become one.
std::vector<VerseRange> sorted_and_joined(const std::vector<VerseRange>& ranges) {
  std::vector<ByteSpan> spans;
  // Inclusive ranges become half-open spans; for example 5..9 becomes [5, 10).
  for (const VerseRange range : ranges) spans.push_back({range.first, range.last + std::size_t{1}});
  join_overlaps(spans);
  std::vector<VerseRange> joined;
  for (const ByteSpan span : spans) {
    const auto first = static_cast<VerseIndex>(span.start);
    const auto last = static_cast<VerseIndex>(span.end - 1);
    // Spans that only touch, such as 0..4 followed by 5..9, are merged here into 0..9.
    if (!joined.empty() && first == joined.back().last + 1u) {
      joined.back().last = last;
    } else {
      joined.push_back({first, last});
    }
  }
  return joined;
}

}  // namespace

std::vector<VerseRange> resolve_scope(std::string_view scope) {
  const std::string_view text = trim_white_space(scope);
  // A scope that is empty or only white space means every verse.
  if (text.empty()) return {{0, VerseCount - 1}};
  std::vector<VerseRange> ranges = testament(ascii_lower(text));
  if (ranges.empty()) ranges = book_range(text);
  if (ranges.empty()) ranges = lookup_ranges(text);
  if (ranges.empty()) ranges = reference_ranges(text);
  if (ranges.empty())
    throw std::invalid_argument("scope '" + std::string(scope) +
                                "' is not OT, NT, a book, a range of books or a reference");
  return sorted_and_joined(ranges);
}

}  // namespace lumo
