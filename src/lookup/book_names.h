// The names a lookup accepts for each book: the canonical abbreviation, in
// mixed case as the help shows it, then the lower-case aliases. The resolver
// compares the lower-cased abbreviation and every alias.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumo/types.h"

namespace lumo {

struct BookNameRow {
  std::string_view abbreviation;
  std::string_view aliases;  // separated by single spaces
};

// Row 0 belongs to BookIndex 0, no book; no lookup consults it.
inline constexpr BookNameRow SentinelBookNameRow = {"ABCDEFG", "deadbeef"};

// By BookIndex. One alias may stand in two rows ("jud" and "ju": Judges and
// Jude); the resolver takes the lower BookIndex.
inline constexpr std::array<BookNameRow, BookCount + 1> BookNameTable = {{
    SentinelBookNameRow,
    {"Gen", "ge genesis"},
    {"Ex", "exo exod exodus exd"},
    {"Lev", "leviticus le levi lv"},
    {"Num", "numbers nu numb number"},
    {"Deu", "deuteronomy deut de dt"},
    {"Jos", "joshua josh"},
    {"Judg", "judges jud ju jdg"},
    {"Ruth", "ru rut"},
    {"1Sa", "1sam 1samuel isamuel"},
    {"2Sa", "2sam 2samuel iisamuel"},
    {"1Ki", "1king 1kings ikings"},
    {"2Ki", "2king 2kings iikings"},
    {"1Chr", "1ch 1chron 1chronicles ichronicles"},
    {"2Chr", "2ch 2chron 2chronicles iichronicles"},
    {"Ezr", "ezra"},
    {"Neh", "nehemiah ne nehamiah"},
    {"Es", "esther est esth"},
    {"Job", "jo jb"},
    {"Ps", "psalms psa psalm psm"},
    {"Prov", "proverbs pr pro proverb prv prvbs"},
    {"Ec", "ecclesiastes eccl ecc eccles ecl"},
    {"Song", "so son songs sos can cant canticles"},
    {"Isa", "isaiah is"},
    {"Jer", "jerimiah jeremiah je jere"},
    {"Lam", "lamentations la lamentation"},
    {"Ezek", "ezekiel eze ezk"},
    {"Dan", "daniel dn dl da"},
    {"Hos", "hosea ho"},
    {"Joel", "joe jl"},
    {"Amos", "am amo"},
    {"Obad", "obadiah oba ob"},
    {"Jon", "jonah jnh"},
    {"Mic", "micah mi"},
    {"Nah", "nahum na"},
    {"Hab", "habakkuk ha habakuk"},
    {"Zeph", "zephaniah zep"},
    {"Hag", "haggia hg haggai"},
    {"Zech", "zechariah zch zec"},
    {"Mal", "malachi"},
    {"Matt", "matthew mt mat"},
    {"Mark", "mrk mk mr"},
    {"Luke", "lu lke luk lk"},
    {"John", "jn jhn"},
    {"Acts", "ac act"},
    {"Rom", "romans ro rm roman"},
    {"1Cor", "1co 1corinthians icorinthians"},
    {"2Cor", "2co 2corinthians iicorinthians"},
    {"Gal", "galatians galatian ga gala galat"},
    {"Eph", "ephesians ep ephes ephe ephs"},
    {"Phil", "philippians phi ph php philip"},
    {"Col", "colossians co colossian colos coloss"},
    {"1Th", "1thess 1thessalonians ithessalonians"},
    {"2Th", "2thess 2thessalonians iithessalonians"},
    {"1Tim", "1ti 1timothy itimothy"},
    {"2Tim", "2ti 2timothy iitimothy"},
    {"Titus", "tit"},
    {"Philem", "philemon phlmn phm phile"},
    {"Heb", "hebrews he hebrew"},
    {"James", "jam ja jas jms jame jm"},
    {"1Pet", "1pe 1peter ipeter"},
    {"2Pet", "2pe 2peter iipeter"},
    {"1Jn", "1john 1jo ijohn"},
    {"2Jn", "2john 2jo iijohn"},
    {"3Jn", "3john 3jo iiijohn"},
    {"Jude", "jud ju"},
    {"Rev", "revelation re revelations rv"},
}};

namespace detail {

constexpr std::size_t count_aliases(std::string_view aliases) {
  std::size_t count = aliases.empty() ? 0 : 1;
  for (const char c : aliases) count += c == ' ' ? 1 : 0;
  return count;
}

constexpr std::size_t total_aliases() {
  std::size_t total = 0;
  for (const BookNameRow& row : BookNameTable) total += count_aliases(row.aliases);
  return total;
}

struct AliasIndex {
  std::array<std::string_view, total_aliases()> names{};
  std::array<std::uint16_t, BookCount + 2> starts{};  // row i's aliases: starts[i]..starts[i+1]
};

constexpr AliasIndex make_alias_index() {
  AliasIndex index{};
  std::size_t next = 0;
  for (std::size_t book = 0; book <= BookCount; ++book) {
    index.starts[book] = static_cast<std::uint16_t>(next);
    std::string_view rest = BookNameTable[book].aliases;
    while (!rest.empty()) {
      const std::size_t space = rest.find(' ');
      index.names[next++] = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  index.starts[BookCount + 1] = static_cast<std::uint16_t>(next);
  return index;
}

inline constexpr AliasIndex Aliases = make_alias_index();

}  // namespace detail

// The aliases of a book, in table order; row 0's for BookIndex 0.
constexpr std::span<const std::string_view> aliases_of(BookIndex book) {
  return std::span<const std::string_view>(detail::Aliases.names)
      .subspan(detail::Aliases.starts[book],
               detail::Aliases.starts[book + 1] - detail::Aliases.starts[book]);
}

// The book whose canonical abbreviation or alias, lower-cased, equals the
// whole (already lower-cased) chunk; 0 when none does. Display names are not
// compared. A string listed for two books gives the lower BookIndex.
BookIndex resolve_book(std::string_view chunk);

}  // namespace lumo
