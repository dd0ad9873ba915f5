#include "recognize/format.h"

#include "corpus/finder.h"
#include "recognize/canon.h"

namespace lumo {

namespace {

constexpr std::string_view EnDash = "\u2013";
constexpr std::size_t PsalmsBook = 19;

struct RangeEnds {
  VersePosition first;
  VersePosition last;
  bool whole_chapters;  // from the first verse of a chapter to the last of one
};

RangeEnds ends_of(VerseRange range) {
  const VersePosition first = locate_verse(range.first);
  const VersePosition last = locate_verse(range.last);
  // A one-chapter book is always written by verse: "Jude 3-5", "Jude 1-25".
  const bool whole = first.verse == 1 && last.verse == canon_verse_count(last.book, last.chapter) &&
                     canon_chapter_count(first.book) > 1 && canon_chapter_count(last.book) > 1;
  return {first, last, whole};
}

bool one_chapter(std::size_t book) {
  return canon_chapter_count(book) == 1;
}

// "3:16", "16" in a one-chapter book.
std::string chapter_verse(const VersePosition& ref) {
  std::string out;
  if (!one_chapter(ref.book)) {
    out += std::to_string(ref.chapter);
    out += ':';
  }
  out += std::to_string(ref.verse);
  return out;
}

std::string readable_name(const RangeEnds& ends) {
  const bool single_chapter =
      ends.first.book == ends.last.book && ends.first.chapter == ends.last.chapter;
  return std::string(single_chapter ? book_name_for_chapter(ends.first.book)
                                    : canon_book_name(ends.first.book));
}

void append_osis_point(std::string& out, const VersePosition& ref, bool with_verse) {
  out += canon_osis_code(ref.book);
  out += '.';
  out += std::to_string(ref.chapter);
  if (with_verse) {
    out += '.';
    out += std::to_string(ref.verse);
  }
}

}  // namespace

std::string_view book_name_for_chapter(std::size_t book) {
  return book == PsalmsBook ? std::string_view("Psalm") : canon_book_name(book);
}

std::string readable_reference(std::span<const VerseRange> ranges) {
  std::string out;
  out.reserve(24 + 8 * ranges.size());
  bool have_previous = false;
  RangeEnds previous{};
  for (const VerseRange range : ranges) {
    const RangeEnds ends = ends_of(range);
    const VersePosition& a = ends.first;
    const VersePosition& b = ends.last;
    const bool same_book = have_previous && previous.last.book == a.book;
    if (!same_book) {
      if (have_previous) out += "; ";
      out += readable_name(ends);
      out += ' ';
    } else if (ends.whole_chapters && previous.whole_chapters) {
      out += ", ";
    } else if (!ends.whole_chapters && !previous.whole_chapters &&
               previous.last.chapter == a.chapter) {
      // Another verse of the chapter just named: "John 3:16, 18".
      out += ", ";
    } else {
      out += "; ";
    }
    const bool chapter_named = !same_book || ends.whole_chapters || previous.whole_chapters ||
                               previous.last.chapter != a.chapter;
    if (ends.whole_chapters) {
      out += std::to_string(a.chapter);
      if (b.book != a.book) {
        out += EnDash;
        out += canon_book_name(b.book);
        out += ' ';
        out += std::to_string(b.chapter);
      } else if (b.chapter != a.chapter) {
        out += EnDash;
        out += std::to_string(b.chapter);
      }
    } else {
      out += chapter_named ? chapter_verse(a) : std::to_string(a.verse);
      if (b.book != a.book) {
        out += EnDash;
        out += canon_book_name(b.book);
        out += ' ';
        out += chapter_verse(b);
      } else if (b.chapter != a.chapter) {
        out += EnDash;
        out += chapter_verse(b);
      } else if (b.verse != a.verse) {
        out += EnDash;
        out += std::to_string(b.verse);
      }
    }
    previous = ends;
    have_previous = true;
  }
  return out;
}

std::string osis_reference(std::span<const VerseRange> ranges) {
  std::string out;
  out.reserve(24 * ranges.size());
  for (const VerseRange range : ranges) {
    const RangeEnds ends = ends_of(range);
    if (!out.empty()) out += ',';
    const bool single =
        range.first == range.last || (ends.whole_chapters && ends.first.book == ends.last.book &&
                                      ends.first.chapter == ends.last.chapter);
    append_osis_point(out, ends.first, !ends.whole_chapters);
    if (!single) {
      out += '-';
      append_osis_point(out, ends.last, !ends.whole_chapters);
    }
  }
  return out;
}

}  // namespace lumo
