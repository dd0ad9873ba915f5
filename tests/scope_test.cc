// The scopes of a search (api/scope.h).
#include "api/scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace lumo {
namespace {

// A verse written "John 3:16", through the reader of references.
VerseIndex verse(std::string_view reference) {
  // Reads the reference through find_references and takes the first verse of its first range. The
  // EXPECT flags a reference that reads as more or fewer than one, and at() throws
  // std::out_of_range when nothing was found, so a bad entry in the table fails loudly.
  const std::vector<FoundReference> found = find_references(reference);
  EXPECT_EQ(found.size(), 1u) << reference;
  return found.at(0).ranges.at(0).first;
}

// A range from two single-verse references, first then last.
VerseRange range(std::string_view first, std::string_view last) {
  return {verse(first), verse(last)};
}

TEST(Scope, NamesTheVersesOfTestamentsBooksAndReferences) {
  const struct {
    std::string_view scope;
    std::vector<VerseRange> ranges;
  } cases[] = {
      {"", {range("Gen 1:1", "Rev 22:21")}},
      {"  ", {range("Gen 1:1", "Rev 22:21")}},
      {"OT", {range("Gen 1:1", "Mal 4:6")}},
      {"nt", {range("Matt 1:1", "Rev 22:21")}},
      {"New Testament", {range("Matt 1:1", "Rev 22:21")}},
      {"John", {range("John 1:1", "John 21:25")}},
      {"1 Cor", {range("1 Cor 1:1", "1 Cor 16:24")}},
      {"Song of Songs", {range("Song 1:1", "Song 8:14")}},
      {"Jude", {range("Jude 1", "Jude 25")}},
      {"Rom-Phm", {range("Rom 1:1", "Phm 25")}},
      {"Genesis \u2013 Deuteronomy", {range("Gen 1:1", "Deut 34:12")}},
      {"Ps 119", {range("Ps 119:1", "Ps 119:176")}},
      {"Matt 5-7", {range("Matt 5:1", "Matt 7:29")}},
      {"1 John 3", {range("1 John 3:1", "1 John 3:24")}},
      {"Gen 1:1-exo 2:3", {range("Gen 1:1", "Exod 2:3")}},
      {"Rev 22; Gen 1", {range("Gen 1:1", "Gen 1:31"), range("Rev 22:1", "Rev 22:21")}},
      {"John 3, John 3:16", {range("John 3:1", "John 3:36")}},  // joined
      {"Gen 2; Gen 1", {range("Gen 1:1", "Gen 2:25")}},         // touching ranges join
  };
  // Each answer is compared whole, so several ranges must come back in canonical order, and
  // overlapping or touching ranges must be merged into one, as the last three cases show.
  for (const auto& c : cases) EXPECT_EQ(resolve_scope(c.scope), c.ranges) << c.scope;
}

TEST(Scope, RefusesWhatNamesNoVerses) {
  for (const std::string_view scope :
       {"Love", "Gospels", "John 99", "Phm-Rom", "Gen 1:5-3", "3:16", "Jude 26", "Rom-"}) {
    // None of these names a verse: a word, a group name, a chapter past the book's end, a reversed
    // range, a verse before its start, a reference without a book, a verse past Jude's last, and a
    // range with no end.
    EXPECT_THROW(resolve_scope(scope), std::invalid_argument) << scope;
  }
}

}  // namespace
}  // namespace lumo
