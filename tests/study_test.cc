// lumo/study.h: the marks, the Strong's numbers and the lexicon the library
// hands out, against a table of verses and entries written out here and
// against the committed text files the build lays them out from, read again
// here line by line.
#include "lumo/study.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace {

using lumo::MarkKind;

std::size_t index_of(unsigned book, unsigned chapter, unsigned verse) {
  const auto found = lumo::find_verse(book, chapter, verse);
  EXPECT_TRUE(found.has_value());
  return *found;
}

std::string covered(std::size_t index, std::size_t start, std::size_t end) {
  return std::string(lumo::verse_at(index).text.substr(start, end - start));
}

// "kind start end" for each span, as the data files write them.
std::vector<std::string> spans_of(std::size_t index) {
  std::vector<std::string> spans;
  for (const auto& span : lumo::verse_marks(index).spans)
    spans.push_back(std::string(lumo::mark_kind_name(span.kind)) + " " +
                    covered(index, span.start, span.end));
  return spans;
}

TEST(StudyMarks, TableOfVerses) {
  const std::size_t john_3_16 = index_of(43, 3, 16);
  EXPECT_EQ(spans_of(john_3_16),
            (std::vector<std::string>{"jesus For God so loved the world, that he gave his only "
                                      "begotten Son, that whosoever believeth in him should not "
                                      "perish, but have everlasting life"}));
  EXPECT_EQ(spans_of(index_of(43, 11, 35)), std::vector<std::string>{});
  EXPECT_EQ(spans_of(index_of(1, 2, 4)),
            (std::vector<std::string>{"added are", "divine-name LORD"}));
  EXPECT_EQ(
      spans_of(index_of(42, 8, 45)),
      (std::vector<std::string>{"jesus Who touched me", "added thee", "jesus Who touched me"}));

  const auto psalm_3 = lumo::verse_marks(index_of(19, 3, 1));
  EXPECT_EQ(psalm_3.title, "A Psalm of David, when he fled from Absalom his son.");
  EXPECT_EQ(psalm_3.lines, std::vector<std::size_t>{0});
  const auto psalm_119 = lumo::verse_marks(index_of(19, 119, 1));
  EXPECT_EQ(psalm_119.title, "\xd7\x90 ALEPH.");
  ASSERT_EQ(psalm_119.notes.size(), 1u);
  EXPECT_EQ(psalm_119.notes[0].text, "undefiled: or, perfect, or, sincere");
  EXPECT_EQ(covered(index_of(19, 119, 1), 0, psalm_119.notes[0].at), "Blessed are the undefiled");
  const auto hebrews = lumo::verse_marks(index_of(58, 13, 25));
  EXPECT_EQ(hebrews.subscription, "Written to the Hebrews from Italy by Timothy.");
  EXPECT_TRUE(lumo::verse_marks(0).paragraph);
  EXPECT_FALSE(lumo::verse_marks(1).paragraph);
  EXPECT_THROW(lumo::verse_marks(lumo::verse_count()), std::out_of_range);
}

// "words = numbers" for each tagged span.
std::map<std::string, std::string> numbers_of(std::size_t index) {
  std::map<std::string, std::string> numbers;
  for (const auto& tagged : lumo::verse_strongs(index)) {
    std::string joined;
    for (const auto& number : tagged.strong) joined += (joined.empty() ? "" : " ") + number;
    numbers[covered(index, tagged.start, tagged.end)] = joined;
  }
  return numbers;
}

TEST(StudyStrongs, TableOfWords) {
  const auto genesis = numbers_of(0);
  EXPECT_EQ(genesis.at("beginning"), "H7225");
  EXPECT_EQ(genesis.at("God"), "H430");
  EXPECT_EQ(genesis.at("created"), "H1254");
  EXPECT_EQ(numbers_of(index_of(43, 3, 16)).at("loved"), "G25");
  EXPECT_EQ(numbers_of(index_of(43, 11, 35)).at("wept"), "G1145");
  EXPECT_EQ(numbers_of(index_of(40, 26, 53)).at("I cannot"), "G1410 G3756");
  EXPECT_THROW(lumo::verse_strongs(lumo::verse_count()), std::out_of_range);
}

TEST(StudyStrongs, NumbersAreWrittenWithoutLeadingZeros) {
  for (const char* good : {"H1", "H1696", "G25", "G5624", "H8674"})
    EXPECT_TRUE(lumo::is_strong_number(good)) << good;
  for (const char* bad : {"", "H", "H0", "H01696", "g25", "G25a", "X25", "H 1", "H1234567"})
    EXPECT_FALSE(lumo::is_strong_number(bad)) << bad;
  EXPECT_TRUE(lumo::find_strong("H01696").empty());
}

TEST(StudyLexicon, Entries) {
  const auto speak = lumo::lexicon_entry("H1696");
  ASSERT_TRUE(speak.has_value());
  EXPECT_EQ(speak->number, "H1696");
  EXPECT_EQ(speak->lemma, "\xd7\x93\xd6\xbc\xd7\x91\xd7\xa8");
  EXPECT_EQ(speak->transliteration, "d\xc3\xa2\x62\x61r");
  EXPECT_EQ(speak->derivation, "A primitive root");
  ASSERT_GE(speak->renderings.size(), 4u);
  EXPECT_EQ(speak->renderings[0].text, "spake");
  EXPECT_EQ(speak->renderings[1].text, "speak");
  EXPECT_EQ(speak->renderings[2].text, "spoken");
  EXPECT_EQ(speak->renderings[3].text, "said");
  const auto love = lumo::lexicon_entry("G25");
  ASSERT_TRUE(love.has_value());
  EXPECT_EQ(love->transliteration, "agap\xc3\xa1\xc5\x8d");
  EXPECT_EQ(love->definition,
            "to love (in a social or moral sense):--(be-)love(-ed). Compare G5368.");
  EXPECT_EQ(lumo::lexicon_entry("G1145")->renderings.at(0).text, "wept");
  EXPECT_EQ(lumo::lexicon_entry("H1")->pronunciation, "awb");
  for (const char* none : {"H0", "H8675", "G5625", "G0025", "H99999", "X1", ""})
    EXPECT_FALSE(lumo::lexicon_entry(none).has_value()) << none;
}

// The committed data files, read again as text.
std::vector<std::vector<std::string>> data_lines(const std::string& name) {
  std::ifstream in(std::string(LUMO_SOURCE_DIR) + "/src/corpus/data/" + name);
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields{""};
    for (const char c : line) {
      if (c == '\t')
        fields.emplace_back();
      else
        fields.back() += c;
    }
    lines.push_back(fields);
  }
  EXPECT_FALSE(lines.empty()) << name;
  return lines;
}

std::map<std::string, std::size_t> verse_keys() {
  std::map<std::string, std::size_t> keys;
  for (std::size_t index = 0; index < lumo::verse_count(); ++index) {
    const auto verse = lumo::verse_at(index);
    char key[16];
    std::snprintf(key, sizeof key, "%s %03u:%03u", std::string(verse.book_code).c_str(),
                  verse.chapter, verse.verse);
    keys[key] = index;
  }
  return keys;
}

TEST(StudyMarks, EveryVerseAsMarksTxtHasIt) {
  const auto keys = verse_keys();
  std::vector<std::vector<std::string>> expected(lumo::verse_count());
  for (const auto& fields : data_lines("marks.txt")) {
    std::string line = fields[1];
    for (std::size_t i = 2; i < fields.size(); ++i) line += " " + fields[i];
    expected[keys.at(fields[0])].push_back(line);
  }
  for (std::size_t index = 0; index < lumo::verse_count(); ++index) {
    const auto marks = lumo::verse_marks(index);
    std::vector<std::string> found;
    if (marks.paragraph) found.push_back("paragraph");
    if (!marks.title.empty()) found.push_back("title " + std::string(marks.title));
    for (const auto& span : marks.spans)
      found.push_back(std::string(lumo::mark_kind_name(span.kind)) + " " +
                      std::to_string(span.start) + " " + std::to_string(span.end));
    for (const auto line : marks.lines) found.push_back("line " + std::to_string(line));
    for (const auto& note : marks.notes)
      found.push_back("note " + std::to_string(note.at) + " " + std::string(note.text));
    if (!marks.subscription.empty())
      found.push_back("subscription " + std::string(marks.subscription));
    ASSERT_EQ(found, expected[index]) << lumo::verse_at(index).line;
  }
}

TEST(StudyStrongs, EveryVerseAsStrongsTxtHasIt) {
  const auto keys = verse_keys();
  std::vector<std::vector<std::string>> expected(lumo::verse_count());
  for (const auto& fields : data_lines("strongs.txt"))
    expected[keys.at(fields[0])].assign(fields.begin() + 1, fields.end());
  for (std::size_t index = 0; index < lumo::verse_count(); ++index) {
    std::vector<std::string> found;
    for (const auto& tagged : lumo::verse_strongs(index)) {
      std::string span = std::to_string(tagged.start) + " " + std::to_string(tagged.end);
      for (const auto& number : tagged.strong) span += " " + number;
      found.push_back(span);
    }
    ASSERT_EQ(found, expected[index]) << lumo::verse_at(index).line;
  }
}

TEST(StudyStrongs, FindStrongAgreesWithARecountOfTheTags) {
  // Every place of every number, counted from the tags as strongs.txt writes
  // them: a span once per number it carries.
  const auto keys = verse_keys();
  std::map<std::string, std::vector<std::string>> expected;
  for (const auto& fields : data_lines("strongs.txt")) {
    for (std::size_t i = 1; i < fields.size(); ++i) {
      std::stringstream parts(fields[i]);
      std::string start, end, tag;
      parts >> start >> end;
      std::set<std::string> seen;
      while (parts >> tag)
        if (seen.insert(tag).second)
          expected[tag].push_back(std::to_string(keys.at(fields[0])) + " " + start + " " + end);
    }
  }
  ASSERT_GT(expected.size(), 14000u);
  EXPECT_EQ(expected.at("G1145").size(), 1u);  // John 11:35 alone
  // The lexicon's numbers include those no word carries.
  std::size_t numbers = 0;
  for (const auto& fields : data_lines("lexicon.txt")) {
    const std::string& number = fields.at(0);
    std::vector<std::string> found;
    for (const auto& at : lumo::find_strong(number))
      found.push_back(std::to_string(at.verse) + " " + std::to_string(at.start) + " " +
                      std::to_string(at.end));
    const auto wanted = expected.find(number);
    ASSERT_EQ(found, wanted == expected.end() ? std::vector<std::string>{} : wanted->second)
        << number;
    ++numbers;
  }
  EXPECT_EQ(numbers, 8674u + 5624u);
}

TEST(StudyLexicon, EveryEntryAsLexiconTxtHasIt) {
  std::size_t entries = 0;
  for (const auto& fields : data_lines("lexicon.txt")) {
    const auto entry = lumo::lexicon_entry(fields.at(0));
    ASSERT_TRUE(entry.has_value()) << fields[0];
    std::string renderings;
    for (const auto& rendering : entry->renderings)
      renderings += (renderings.empty() ? "" : "; ") + std::string(rendering.text) + "=" +
                    std::to_string(rendering.count);
    EXPECT_EQ((std::vector<std::string>{
                  entry->number, std::string(entry->lemma), std::string(entry->transliteration),
                  std::string(entry->pronunciation), std::string(entry->derivation),
                  std::string(entry->definition), renderings}),
              fields);
    ++entries;
  }
  EXPECT_EQ(entries, 8674u + 5624u);
}

}  // namespace
