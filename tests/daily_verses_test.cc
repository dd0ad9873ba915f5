#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "lumo/lumo.h"

namespace lumo {
namespace {

// The verses an entry names, read by a literal model of the list's one
// shape, "Book C:V" or "Book C:V-W", through the book table and the
// corpus's verse numbers rather than the recognizer.
std::optional<VerseRange> model_of(std::string_view reference) {
  const std::size_t space = reference.rfind(' ');
  const std::size_t colon = reference.find(':', space);
  const std::size_t dash = reference.find('-', space);
  const Book* book = find_book(reference.substr(0, space));
  if (book == nullptr) return std::nullopt;
  const auto number = [](std::string_view digits) { return std::stoul(std::string(digits)); };
  // Jude has one chapter and the list writes its verses alone ("Jude 24-25").
  const unsigned chapter =
      colon == std::string_view::npos ? 1 : number(reference.substr(space + 1, colon - space - 1));
  const std::size_t from = colon == std::string_view::npos ? space : colon;
  const unsigned first = number(reference.substr(from + 1, dash - from - 1));
  const unsigned last = dash == std::string_view::npos ? first : number(reference.substr(dash + 1));
  const auto begin = find_verse(book->index, chapter, first);
  const auto end = find_verse(book->index, chapter, last);
  if (!begin || !end) return std::nullopt;
  return VerseRange{*begin, *end};
}

TEST(DailyVerses, EveryEntryNamesTheVersesItWrites) {
  const Span<const DailyVerse> list = daily_verses();
  ASSERT_GE(list.size(), 300u);
  std::set<std::pair<VerseIndex, VerseIndex>> seen;
  for (const DailyVerse& entry : list) {
    const std::optional<VerseRange> model = model_of(entry.reference);
    ASSERT_TRUE(model) << entry.reference << " names no verse of the corpus";
    EXPECT_EQ(entry.verses.first, model->first) << entry.reference;
    EXPECT_EQ(entry.verses.last, model->last) << entry.reference;
    EXPECT_LE(entry.verses.last - entry.verses.first, 4u) << entry.reference << " is no one verse";
    EXPECT_TRUE(seen.insert({entry.verses.first, entry.verses.last}).second)
        << entry.reference << " stands twice";
  }
}

TEST(DailyVerses, OneDateOneVerse) {
  const Span<const DailyVerse> list = daily_verses();
  const auto size = static_cast<std::int64_t>(list.size());
  // Days since 1970-01-01: the epoch itself, a leap day, today, the day
  // before the epoch and one list's length on.
  const std::pair<std::int64_t, std::string_view> days[] = {
      {0, "John 3:16"},    {1, "Psalm 23:1"},         {-1, "Revelation 22:20"},
      {size, "John 3:16"}, {size + 3, "Genesis 1:1"}, {-size - 1, "Revelation 22:20"},
  };
  for (const auto& [day, reference] : days) {
    EXPECT_EQ(verse_of_the_day(day).reference, reference) << day;
    EXPECT_EQ(&verse_of_the_day(day), &verse_of_the_day(day));
  }
  // Neighbouring days give different verses all round the list.
  for (std::int64_t day = 20'000; day < 20'000 + size; ++day)
    EXPECT_NE(verse_of_the_day(day).verses.first, verse_of_the_day(day + 1).verses.first) << day;
}

}  // namespace
}  // namespace lumo
