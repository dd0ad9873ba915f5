// The table of word forms, src/search/data/forms.txt, against the corpus:
// every form occurs, the forms readers expect are there, and words that only
// look alike are kept apart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace lumo {
namespace {

// Each word of the table, with every word it shares a line with.
std::map<std::string, std::set<std::string>> read_table() {
  std::ifstream in(LUMO_SOURCE_DIR "/src/search/data/forms.txt");
  std::map<std::string, std::set<std::string>> table;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    const std::set<std::string> group{std::istream_iterator<std::string>(words), {}};
    for (const std::string& word : group) table[word].insert(group.begin(), group.end());
  }
  return table;
}

// Every word of the corpus, lower case: letters, as the word search reads them.
std::set<std::string> corpus_words() {
  std::set<std::string> words;
  for (std::size_t i = 0; i < verse_count(); ++i) {
    std::string word;
    for (const char c : std::string(verse_at(i).text) + ' ') {
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        word += static_cast<char>(c | 0x20);
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
  return words;
}

TEST(Forms, EveryFormOccursInTheCorpus) {
  const std::set<std::string> words = corpus_words();
  const auto table = read_table();
  ASSERT_GT(table.size(), 1000u);
  for (const auto& [word, group] : table) EXPECT_TRUE(words.count(word)) << word;
}

TEST(Forms, JoinsTheFormsOfAWord) {
  const auto table = read_table();
  const struct {
    std::string word;
    std::vector<std::string> forms;
  } cases[] = {
      {"go", {"went", "gone", "goeth", "goest", "going", "wentest"}},
      {"speak", {"spake", "spakest", "spoken", "speaketh", "speakest", "speaking"}},
      {"see", {"saw", "seen", "seest", "seeth", "seeing", "sawest"}},
      {"eat", {"ate", "eaten", "eateth", "eatest", "eating"}},
      {"love", {"loved", "loveth", "lovest", "loving", "lovedst", "loves"}},
      {"man", {"men"}},
      {"carry", {"carried", "carrieth", "carrying"}},
      {"run", {"ran", "runneth", "running"}},
      {"offer", {"offering", "offerings", "offered"}},
      {"find", {"found", "foundest"}},
  };
  for (const auto& c : cases)
    for (const std::string& form : c.forms)
      EXPECT_TRUE(table.count(c.word) && table.at(c.word).count(form)) << c.word << ' ' << form;
}

TEST(Forms, KeepsApartWordsThatOnlyLookAlike) {
  const auto table = read_table();
  const struct {
    std::string word;
    std::string other;
  } cases[] = {
      {"go", "god"},     {"go", "good"},     {"go", "gold"},     {"love", "beloved"},
      {"love", "glove"}, {"eat", "great"},   {"eat", "meat"},    {"eat", "death"},
      {"see", "seed"},   {"see", "seek"},    {"be", "bed"},      {"be", "best"},
      {"she", "shed"},   {"for", "forest"},  {"the", "thing"},   {"even", "evening"},
      {"it", "its"},     {"good", "goods"},  {"rich", "riches"}, {"find", "founded"},
      {"judas", "juda"}, {"sing", "singed"}, {"mean", "means"},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(table.count(c.word) && table.at(c.word).count(c.other))
        << c.word << ", " << c.other;
}

}  // namespace
}  // namespace lumo
