#include "recognize/format.h"

#include <cstdint>

#include "corpus/finder.h"
#include "recognize/canon.h"

namespace lumo {

namespace {

constexpr std::string_view EnDash = "\u2013";

struct RangeEnds {
  VersePosition first;
  VersePosition last;
  bool whole_chapters;  // from the first verse of a chapter to the last of one
};

// The position of verse `index`, found by counting when it lies in the
// chapter of a verse whose position is known: the verses of a list mostly do.
VersePosition locate_near(VerseIndex index, VerseIndex known_index, const VersePosition& known) {
  // The known chapter's verses are start..end, end excluded.
  const std::size_t start = std::size_t{known_index} + 1 - known.verse;
  const std::size_t end = start + canon_verse_count(known.book, known.chapter);
  if (index >= start && index < end)
    return {known.book, known.chapter, static_cast<std::uint8_t>(index - start + 1)};
  return locate_verse(index);
}

RangeEnds ends_of(VerseRange range, const VersePosition& first) {
  const VersePosition last = locate_near(range.last, range.first, first);
  // A one-chapter book is always written by verse: "Jude 3-5", "Jude 1-25".
  const bool whole = first.verse == 1 && last.verse == canon_verse_count(last.book, last.chapter) &&
                     canon_chapter_count(first.book) > 1 && canon_chapter_count(last.book) > 1;
  return {first, last, whole};
}

bool one_chapter(std::size_t book) {
  return canon_chapter_count(book) == 1;
}

// A chapter or verse number, 1 to 3 digits.
void append_number(std::string& out, std::uint8_t number) {
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}

// "3:16", "16" in a one-chapter book.
void append_chapter_verse(std::string& out, const VersePosition& at) {
  if (!one_chapter(at.book)) {
    append_number(out, at.chapter);
    out += ':';
  }
  append_number(out, at.verse);
}

std::string_view readable_name(const RangeEnds& ends) {
  const bool single_chapter =
      ends.first.book == ends.last.book && ends.first.chapter == ends.last.chapter;
  return single_chapter ? canon_heading(ends.first.book) : canon_book_name(ends.first.book);
}

// One range of the readable form, after the one before it (if any).
void append_readable(std::string& out, const RangeEnds& ends, const RangeEnds* previous) {
  const VersePosition& a = ends.first;
  const VersePosition& b = ends.last;
  const bool same_book = previous != nullptr && previous->last.book == a.book;
  if (!same_book) {
    if (previous != nullptr) out += "; ";
    out += readable_name(ends);
    out += ' ';
  } else if (ends.whole_chapters && previous->whole_chapters) {
    out += ", ";
  } else if (!ends.whole_chapters && !previous->whole_chapters &&
             previous->last.chapter == a.chapter) {
    // Another verse of the chapter just named: "John 3:16, 18".
    out += ", ";
  } else {
    out += "; ";
  }
  const bool chapter_named = !same_book || ends.whole_chapters || previous->whole_chapters ||
                             previous->last.chapter != a.chapter;
  if (ends.whole_chapters) {
    append_number(out, a.chapter);
    if (b.book != a.book) {
      out += EnDash;
      out += canon_book_name(b.book);
      out += ' ';
      append_number(out, b.chapter);
    } else if (b.chapter != a.chapter) {
      out += EnDash;
      append_number(out, b.chapter);
    }
    return;
  }
  if (chapter_named) {
    append_chapter_verse(out, a);
  } else {
    append_number(out, a.verse);
  }
  if (b.book != a.book) {
    out += EnDash;
    out += canon_book_name(b.book);
    out += ' ';
    append_chapter_verse(out, b);
  } else if (b.chapter != a.chapter) {
    out += EnDash;
    append_chapter_verse(out, b);
  } else if (b.verse != a.verse) {
    out += EnDash;
    append_number(out, b.verse);
  }
}

void append_osis_point(std::string& out, const VersePosition& at, bool with_verse) {
  out += canon_osis_code(at.book);
  out += '.';
  append_number(out, at.chapter);
  if (with_verse) {
    out += '.';
    append_number(out, at.verse);
  }
}

// One range of the OSIS form.
void append_osis(std::string& out, const RangeEnds& ends, bool first_range) {
  if (!first_range) out += ',';
  const bool single = ends.first.book == ends.last.book &&
                      ends.first.chapter == ends.last.chapter &&
                      (ends.whole_chapters || ends.first.verse == ends.last.verse);
  append_osis_point(out, ends.first, !ends.whole_chapters);
  if (!single) {
    out += '-';
    append_osis_point(out, ends.last, !ends.whole_chapters);
  }
}

}  // namespace

void write_reference_forms(std::span<const VerseRange> ranges, std::string* readable,
                           std::string* osis) {
  // A long list grows its strings once; a short one grows them at most once
  // or twice, and often fits in the strings' own storage.
  if (ranges.size() > 3) {
    if (readable != nullptr) readable->reserve(24 + 8 * ranges.size());
    if (osis != nullptr) osis->reserve(24 * ranges.size());
  }
  RangeEnds previous{};
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const VersePosition first =
        i == 0 ? locate_verse(ranges[i].first)
               : locate_near(ranges[i].first, ranges[i - 1].last, previous.last);
    const RangeEnds ends = ends_of(ranges[i], first);
    if (readable != nullptr) append_readable(*readable, ends, i == 0 ? nullptr : &previous);
    if (osis != nullptr) append_osis(*osis, ends, i == 0);
    previous = ends;
  }
}

}  // namespace lumo
