#include "recognize/canon.h"

#include <algorithm>
#include <array>

#include "corpus/books.h"
#include "corpus/versification.h"

namespace lumo {

namespace {

// The 66 standard OSIS book codes, by BookIndex.
constexpr std::array<std::string_view, BookCount + 1> OsisCodeTable = {
    "",     "Gen",  "Exod",   "Lev",    "Num",   "Deut", "Josh",  "Judg", "Ruth", "1Sam",
    "2Sam", "1Kgs", "2Kgs",   "1Chr",   "2Chr",  "Ezra", "Neh",   "Esth", "Job",  "Ps",
    "Prov", "Eccl", "Song",   "Isa",    "Jer",   "Lam",  "Ezek",  "Dan",  "Hos",  "Joel",
    "Amos", "Obad", "Jonah",  "Mic",    "Nah",   "Hab",  "Zeph",  "Hag",  "Zech", "Mal",
    "Matt", "Mark", "Luke",   "John",   "Acts",  "Rom",  "1Cor",  "2Cor", "Gal",  "Eph",
    "Phil", "Col",  "1Thess", "2Thess", "1Tim",  "2Tim", "Titus", "Phlm", "Heb",  "Jas",
    "1Pet", "2Pet", "1John",  "2John",  "3John", "Jude", "Rev",
};

bool is_book(std::size_t book) {
  return book >= 1 && book <= BookCount;
}

}  // namespace

std::size_t canon_chapter_count(std::size_t book) {
  return is_book(book) ? BookChapterCounts[book] : 0;
}

std::size_t canon_verse_count(std::size_t book, std::size_t chapter) {
  if (chapter < 1 || chapter > canon_chapter_count(book)) return 0;
  return ChapterVerseCounts[Layout.book_first_chapter[book] + chapter - 1];
}

VerseIndex canon_verse_index(std::size_t book, std::size_t chapter, std::size_t verse) {
  return static_cast<VerseIndex>(
      Layout.chapter_first_verse[Layout.book_first_chapter[book] + chapter - 1] + verse - 1);
}

VerseRef canon_verse_ref(VerseIndex index) {
  const auto& starts = Layout.chapter_first_verse;
  // The last chapter whose first verse is at or before index.
  const auto chapter_at = std::upper_bound(starts.begin(), starts.end() - 1, index) - 1;
  const auto chapter = static_cast<std::size_t>(chapter_at - starts.begin());
  const auto& firsts = Layout.book_first_chapter;
  const auto book_at = std::upper_bound(firsts.begin() + 1, firsts.end() - 1, chapter) - 1;
  const auto book = static_cast<std::size_t>(book_at - firsts.begin());
  return {static_cast<BookIndex>(book), static_cast<std::uint8_t>(chapter - *book_at + 1),
          static_cast<std::uint8_t>(index - *chapter_at + 1)};
}

std::string_view canon_book_name(std::size_t book) {
  return is_book(book) ? BookNameTable[book].display : std::string_view();
}

std::string_view canon_osis_code(std::size_t book) {
  return is_book(book) ? OsisCodeTable[book] : std::string_view();
}

std::vector<std::string_view> canon_known_names(std::size_t book) {
  if (!is_book(book)) return {};
  const BookNameRow& row = BookNameTable[book];
  std::vector<std::string_view> names{row.display, row.abbreviation};
  names.insert(names.end(), row.aliases.begin(), row.aliases.end());
  return names;
}

}  // namespace lumo
