// The lumo library: the King James Bible built in as constant data, its books,
// the search and the reference lookup of lumo_app, as values. lumo_app, the
// web page and the server are built on these calls alone. Everything here may
// be called from any thread; nothing is kept between calls. The header serves
// C++17 and C++20 alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#if __cplusplus > 201703L && __has_include(<span>)
#include <span>
#define LUMO_STD_SPAN 1
#else
#define LUMO_STD_SPAN 0
#endif

#include "lumo/types.h"

// The library's version; a release that changes this header in a way that
// breaks callers raises the major number.
#define LUMO_VERSION_MAJOR 2
#define LUMO_VERSION_MINOR 2
#define LUMO_VERSION_PATCH 0

// Marks the functions a shared build of the library exports; nothing else is.
#if defined(__GNUC__)
#define LUMO_API __attribute__((visibility("default")))
#else
#define LUMO_API
#endif

namespace lumo {

#if LUMO_STD_SPAN
template <typename T>
using Span = std::span<T>;
#else
// Before C++20, a view of T with std::span's layout (a pointer, then a
// count), so that the library's data reads the same from either standard.
template <typename T>
class Span {
 public:
  constexpr Span() = default;
  constexpr Span(T* data, std::size_t size) : data_(data), size_(size) {}
  // Any contiguous container: a std::vector, a std::array, another Span.
  template <typename Container,
            typename = decltype(static_cast<T*>(std::declval<Container&>().data()))>
  constexpr Span(Container&& container) : data_(container.data()), size_(container.size()) {}

  constexpr T* data() const { return data_; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr T* begin() const { return data_; }
  constexpr T* end() const { return data_ + size_; }
  constexpr T& operator[](std::size_t i) const { return data_[i]; }
  constexpr T& front() const { return data_[0]; }
  constexpr T& back() const { return data_[size_ - 1]; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};
#endif

// Whether `text` is valid UTF-8, which every call here requires of its
// strings.
LUMO_API bool valid_utf8(std::string_view text);

// ---- Books -----------------------------------------------------------------

// One book of the canon. Every view points into the built-in data and stays
// valid for the whole life of the program. The facts added after 2.0 are
// functions, so that the layout stays that of 2.0.
struct Book {
  BookIndex index = 0;                    // 1 (Genesis) to 66 (Revelation)
  std::string_view name;                  // "Genesis", "Song of Solomon", "1 John"
  std::string_view code;                  // "Gen", "Son", "1Jn": what lumo_app prints
  std::string_view osis;                  // "Gen", "Song", "1John": the OSIS book code
  std::string_view abbreviation;          // "Gen", "Song", "1Jn": lookup's canonical form
  Span<const std::string_view> aliases;   // the other lower-case names a lookup takes
  Span<const std::uint8_t> verse_counts;  // verses of chapter 1, 2, ...
  VerseRange verses;                      // the book's first and last verse

  std::size_t chapter_count() const { return verse_counts.size(); }
  // "GEN", "SNG", "1JN": the USFM book code.
  LUMO_API std::string_view usfm() const;
  LUMO_API Testament testament() const;
  // What heads one of its chapters: "Psalm" (as in "Psalm 23") for the
  // Psalms, the name for every other book.
  LUMO_API std::string_view heading() const;
};

// The 66 books in canonical order: books()[0] is Genesis.
LUMO_API Span<const Book> books();

// Book `index`, 1 to 66. Throws std::out_of_range for any other index.
LUMO_API const Book& book_at(std::size_t index);

// The book that `name` names, or nullptr: a book code of any kind (USFM
// "SNG", OSIS "1John", lumo_app's "Jhn"), then any form find_references
// reads ("John", "Jn", "1 John", "I John", "First John", "Song of Songs",
// "Gen."), compared without regard to the case of ASCII letters. Spaces
// around the name are ignored. Where a form stands for two books ("Jud"),
// a code wins over another form, then the lower index over the higher.
LUMO_API const Book* find_book(std::string_view name);

// ---- Verses ----------------------------------------------------------------

// The number of verses in the corpus, 31,103 (VerseCount).
LUMO_API std::size_t verse_count();

// One verse. The views point into the built-in data and stay valid for the
// whole life of the program.
struct Verse {
  VerseIndex index = 0;
  BookIndex book = 0;          // 1 (Genesis) to 66 (Revelation)
  std::string_view book_code;  // "Gen" ... "Rev", as lumo_app prints it
  std::string_view osis;       // "Gen" ... "Rev", the OSIS book code
  std::string_view book_name;  // "Genesis" ... "Revelation"
  unsigned chapter = 0;
  unsigned verse = 0;
  std::string_view text;  // without the reference and without line feed
  std::string_view line;  // the whole printed line, "Gen 1:1 In the ...\n"
};

// Throws std::out_of_range for an index at or past verse_count(). The index is
// a std::size_t so that no value a caller passes can wrap to another verse.
LUMO_API Verse verse_at(std::size_t index);

// The verse at book:chapter:verse, or std::nullopt when the book has no such
// chapter or the chapter no such verse (0 is never a chapter or a verse).
LUMO_API std::optional<VerseIndex> find_verse(std::size_t book, std::size_t chapter,
                                              std::size_t verse);

// The printed lines of first..last inclusive, back to back, each ending in a
// line feed: one view into the built-in text, exactly the bytes lumo_app
// writes for the range. Empty when first > last; throws std::out_of_range
// when last is at or past verse_count().
LUMO_API std::string_view printed_lines(VerseRange range);

// ---- Search ----------------------------------------------------------------

struct SearchResult {
  // The terms as the search understood them: the phrases written in curly
  // braces, then the words, lower-cased, punctuation removed. Empty when the
  // string held no word or phrase; lumo_app then prints its notice instead.
  std::vector<std::string> terms;
  // Every verse whose lower-cased text contains each term, ascending.
  std::vector<VerseIndex> hits;
};

// Every verse that holds all the words and {phrases} of the search string,
// compared without regard to case. Throws std::invalid_argument when the
// string is not valid UTF-8.
LUMO_API SearchResult search_verses(std::string_view search);

// ---- Search by words -------------------------------------------------------
// The search of the page and the server: whole words or every form of each,
// phrases, words to leave out and Strong's numbers, within a scope, a page at
// a time, with where each match stands in its verse. lumo(3) gives the
// syntax of the query and of the scope.

struct SearchOptions {
  SearchMode mode = SearchMode::Substring;
  // "" for the whole Bible; "OT", "NT", a book ("John", "1 Cor"), a range of
  // books ("Rom-Phm") or a reference ("Ps 119", "Matt 5-7").
  std::string_view scope;
  std::size_t offset = 0;            // verses of the answer to skip
  std::optional<std::size_t> limit;  // the most verses to give; all when empty
  SearchOrder order = SearchOrder::Canonical;
};

// Where a match stands in Verse::text: byte offsets, end excluded. The text is
// ASCII, so they are also offsets in UTF-16 code units. A phrase is one match.
struct SearchMatch {
  std::size_t start = 0;
  std::size_t end = 0;

  friend bool operator==(const SearchMatch& a, const SearchMatch& b) {
    return a.start == b.start && a.end == b.end;
  }
};

struct SearchHit {
  VerseIndex verse = 0;
  std::vector<SearchMatch> matches;  // in order; matches that overlap are joined
};

struct SearchAnswer {
  // The terms as the search understood them. Substring: as search_verses
  // gives them. Word and forms: love, "love one another", -hate, strong:H1696.
  std::vector<std::string> terms;
  std::vector<VerseRange> scope;  // the verses searched, ascending
  std::size_t count = 0;          // every verse that matches, whatever the page
  std::size_t total_matches = 0;  // the matches in all of them
  std::vector<SearchHit> verses;  // the page: `limit` verses from `offset`
};

// The verses of the scope that hold every term of `query` and none of those
// written with a '-', in the order asked for. Throws std::invalid_argument
// when the query or the scope is not valid UTF-8, or the scope names no
// verses, and MissingDataSet in a build that is handed the word index at run
// time and was not yet (see attach_data_set). A query without terms gives an
// answer without terms or verses.
LUMO_API SearchAnswer search(std::string_view query, const SearchOptions& options = {});

// A search by letters may hold at most this many different terms (Strong's
// numbers included); search throws std::invalid_argument past it. Each such
// term costs a reading of the whole Bible when the verses are ranked.
inline constexpr std::size_t MaxLetterTerms = 64;

// The same search, for answers too large to hold whole (every verse that
// holds an "e"): the verses of the page in order, four bytes each, and what
// it takes to find where the terms stand in any of them, so that a caller
// can find the matches of a few verses at a time. search_matches gives for
// each verse what search gives in SearchHit::matches.
struct SearchMatcher;
struct SearchResults {
  std::vector<std::string> terms;
  std::vector<VerseRange> scope;
  std::size_t count = 0;
  std::size_t total_matches = 0;
  std::vector<VerseIndex> verses;  // the page: `limit` verses from `offset`
  std::shared_ptr<const SearchMatcher> matcher;
};
LUMO_API SearchResults search_results(std::string_view query, const SearchOptions& options = {});
// Where the terms of the search stand in `verse`, any verse of the Bible;
// none for a verse past the last.
LUMO_API std::vector<SearchMatch> search_matches(const SearchResults& results, VerseIndex verse);

// The modes and orders in the order lumo(3) lists them; their names are
// name_of's: "substring", "word", "forms"; "canonical", "relevance".
LUMO_API Span<const SearchMode> search_modes();
LUMO_API Span<const SearchOrder> search_orders();
LUMO_API std::optional<SearchMode> search_mode_named(std::string_view name);
LUMO_API std::optional<SearchOrder> search_order_named(std::string_view name);

// ---- Data sets -------------------------------------------------------------
// Tables that only some calls need (the word index of search) are data sets,
// built into the library. A build that leaves them out to stay small (the
// WebAssembly module, whose page fetches a set only when it is first needed)
// throws MissingDataSet from such a call until the set's file, <name>.lumo,
// is handed over here. Checks that the file is whole and was made from this
// text of the Bible, keeps a copy and returns the set's name; throws
// std::invalid_argument otherwise, or when another file of the same set was
// attached before.
LUMO_API std::string attach_data_set(const std::uint8_t* file, std::size_t size);
inline std::string attach_data_set(Span<const std::uint8_t> file) {
  return attach_data_set(file.data(), file.size());
}

// ---- Lookup ----------------------------------------------------------------

struct LookupProblem {
  LookupProblemKind kind = LookupProblemKind::IncorrectReference;
  std::string message;  // the line lumo_app prints, without line feed
};

// One reference of a lookup string (the text between two ';'), in the order
// the string gives them. lumo_app prints an empty line, the lines of every
// passage, then every problem's message on a line of its own.
struct LookupGroup {
  std::string reference;                // as split off, after lower-casing and spacing
  std::vector<VerseRange> passages;     // in order; every range has first <= last
  std::vector<LookupProblem> problems;  // after the passages: a problem ends the reference
};

// The references of a lookup string such as "Ge 2:3-5; Ex 4:11; Lev 1", each
// with its passages and problems. Throws std::invalid_argument when the string
// is not valid UTF-8.
LUMO_API std::vector<LookupGroup> lookup(std::string_view lookup);

// The same references, handed one at a time to `receive` as soon as each is
// complete, so memory stays bounded by one reference whatever the string's
// length. The group is valid only during the call.
LUMO_API void walk_lookup(std::string_view lookup,
                          const std::function<void(const LookupGroup&)>& receive);

// ---- References in prose --------------------------------------------------
// A reader of references as people write them ("1 John 3:16", "Song of
// Solomon 2:1", "Gen 1:1ff", "Jude 3"), separate from the lookup's grammar;
// lumo(3) lists the forms it takes and the ambiguous cases it decides.

struct FoundReference {
  std::size_t start = 0;  // byte offsets of the reference in the text, end excluded
  std::size_t end = 0;
  unsigned book = 0;               // 1 (Genesis) to 66 (Revelation)
  std::vector<VerseRange> ranges;  // the parts that name verses, in the text's order
  std::string osis;                // "John.3.16-John.3.18", "Ps.23", "Jude.1.3", joined by ','
  std::string display;             // "John 3:16–18", "Psalm 23", "Jude 3"
  ReferenceStatus status = ReferenceStatus::Found;
  std::string problem;  // unless Found: why, e.g. "Psalms has 150 chapters"
};

// Every reference in the text, in order and never overlapping; text that is
// no reference is not returned, a reference that names no verse comes back
// with its status. Throws std::invalid_argument when the text is not valid
// UTF-8. The time taken grows linearly with the text.
LUMO_API std::vector<FoundReference> find_references(std::string_view text);

// The readable form of verse ranges ("John 3:16–18; 4:2", "Psalm 23") and
// their OSIS form ("John.3.16-John.3.18,John.4.2", "Ps.23"). Throw
// std::invalid_argument for a range whose last verse comes before its first
// and std::out_of_range for an index at or past verse_count().
LUMO_API std::string format_reference(const VerseRange* ranges, std::size_t count);
LUMO_API std::string format_osis(const VerseRange* ranges, std::size_t count);
#if LUMO_STD_SPAN
LUMO_API std::string format_reference(std::span<const VerseRange> ranges);
LUMO_API std::string format_osis(std::span<const VerseRange> ranges);
#else
inline std::string format_reference(Span<const VerseRange> ranges) {
  return format_reference(ranges.data(), ranges.size());
}
inline std::string format_osis(Span<const VerseRange> ranges) {
  return format_osis(ranges.data(), ranges.size());
}
#endif

// ---- Suggestions -----------------------------------------------------------
// For a reader whose book name names no book: what they most likely meant.

// The books a misspelt name most likely means ("Jhon": John, Jonah), best
// first, at most three: those whose names, abbreviations or codes lie fewest
// typing slips (a letter added, dropped, changed, or two swapped) from it,
// compared without case, spaces or punctuation. A slip is allowed in a name
// of 3 or 4 letters, two up to 7 and three beyond. Empty for a name that
// find_book resolves, and for one near no book. Throws std::invalid_argument
// when the name is not valid UTF-8.
LUMO_API std::vector<const Book*> suggest_books(std::string_view name);

// The same reference with the book name put right ("Jhon 3:16" gives
// "John 3:16"): the books of suggest_books for the words before the first
// number, each book's name followed by the rest as written, kept only where
// find_references reads it back whole as one reference to that book. Empty
// when the book name is found or near no book. Throws std::invalid_argument
// when the text is not valid UTF-8.
LUMO_API std::vector<std::string> suggest_references(std::string_view reference);

// ---- Verse of the day --------------------------------------------------------

struct DailyVerse {
  std::string_view reference;  // as the list writes it: "Proverbs 3:5-6"
  VerseRange verses;
};

// The well-known verses the verse of the day is taken from, in the order the
// days take them. The views stay valid for the whole life of the program.
LUMO_API Span<const DailyVerse> daily_verses();

// The verse of `day`, counted in days since 1970-01-01 of the UTC calendar
// (negative before it): entry day modulo the list's length, so one date
// gives one verse on every machine.
LUMO_API const DailyVerse& verse_of_the_day(std::int64_t day);

// ---- Names of outcomes ---------------------------------------------------
// One spelling for every value, in snake_case, the same in the server's JSON
// and the npm package: "unknown_chunk", "no_such_chapter", "old".

LUMO_API std::string_view name_of(LookupProblemKind kind);
LUMO_API std::string_view name_of(ReferenceStatus status);
LUMO_API std::string_view name_of(Testament testament);
LUMO_API std::string_view name_of(SearchMode mode);
LUMO_API std::string_view name_of(SearchOrder order);

}  // namespace lumo
