#include "corpus/finder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "corpus/books.h"
#include "record_layout.h"

namespace lumo {
namespace {

// The answers to (book, chapter, v) for every v from 0 to 255, by walking the
// whole table the slow way and keeping the same marks as a finder with no
// index: the first record equal to the query (where such a walk stops), the
// last record of the chapter (verse queries) and the end mark (last-verse
// queries). One walk serves all 256 verse numbers.
std::array<std::optional<VerseIndex>, 256> walked_answers(BookIndex book, std::uint8_t chapter) {
  std::array<std::optional<VerseIndex>, 256> answers;
  if (book == 0) return answers;
  std::array<std::optional<VerseIndex>, 256> exact;
  std::optional<VerseIndex> chapter_mark;
  std::optional<VerseIndex> end_mark;
  const std::vector<VerseRef>& refs = record_refs();
  for (std::uint32_t i = 0; i < refs.size(); ++i) {
    const VerseRef& ref = refs[i];
    const auto index = static_cast<VerseIndex>(i);
    const bool in_chapter = ref.book == book && ref.chapter == chapter && chapter != 0;
    if (in_chapter && !exact[ref.verse]) exact[ref.verse] = index;
    if (in_chapter) chapter_mark = index;
    if (in_chapter) end_mark = index;
    if (chapter == 0 && ref.book == book) end_mark = index;
  }
  answers[0] = end_mark;
  for (unsigned verse = 1; verse < 256; ++verse)
    answers[verse] = chapter == 0 ? end_mark : exact[verse] ? exact[verse] : chapter_mark;
  return answers;
}

TEST(Finder, AgreesWithTheTableWalk) {
  for (unsigned book = 0; book <= BookCount + 1; ++book) {
    const unsigned chapters = (book >= 1 && book <= BookCount) ? BookChapterCounts[book] : 0;
    std::vector<unsigned> queried;
    for (unsigned chapter = 0; chapter <= chapters + 1; ++chapter) queried.push_back(chapter);
    queried.push_back(255);
    for (const unsigned chapter : queried) {
      const auto b = static_cast<BookIndex>(book);
      const auto c = static_cast<std::uint8_t>(chapter);
      const auto expected = walked_answers(b, c);
      for (unsigned verse = 0; verse < 256; ++verse) {
        ASSERT_EQ(find_verse_index(b, c, static_cast<std::uint8_t>(verse)), expected[verse])
            << "book " << book << " chapter " << chapter << " verse " << verse;
      }
    }
  }
}

TEST(Finder, FixedAnswers) {
  struct Case {
    BookIndex book;
    std::uint8_t chapter;
    std::uint8_t verse;
    std::optional<VerseIndex> answer;
  };
  const Case cases[] = {
      {1, 1, 1, 0},          {2, 1, 1, 1533},       {1, 0, 0, 1532},     {1, 1, 0, 30},
      {1, 2, 0, 55},         {2, 1, 0, 1554},       {1, 50, 26, 1532},   {1, 50, 27, 1532},
      {19, 119, 176, 16074}, {19, 119, 177, 16074}, {1, 0, 5, 1532},     {19, 150, 6, 16400},
      {66, 0, 0, 31102},     {66, 22, 21, 31102},   {66, 22, 22, 31102}, {43, 0, 1, 26923},
      {43, 3, 16, 26136},    {40, 1, 1, 23145},     {19, 117, 1, 15868}, {19, 117, 255, 15869},
      {1, 51, 0, {}},        {1, 51, 1, {}},        {19, 151, 1, {}},    {65, 2, 1, {}},
      {0, 1, 1, {}},         {0, 0, 0, {}},         {67, 0, 0, {}},      {67, 1, 1, {}},
      {255, 0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_verse_index(c.book, c.chapter, c.verse), c.answer)
        << int(c.book) << " " << int(c.chapter) << " " << int(c.verse);
  }
}

}  // namespace
}  // namespace lumo
