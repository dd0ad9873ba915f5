// The reading of a word search's query (search/query.h).
#include "search/query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

std::vector<std::string> texts_of(std::string_view query) {
  std::vector<std::string> texts;
  for (const QueryTerm& term : parse_query(query)) texts.push_back(term.text());
  return texts;
}

TEST(Query, ReadsWordsPhrasesAndExclusions) {
  const struct {
    std::string_view query;
    std::vector<std::string> terms;
  } cases[] = {
      {"Love", {"love"}},
      {"god  world,loved.", {"god", "\"world loved\""}},
      {"\"Love one another\"", {"\"love one another\""}},
      {"{love one another} world", {"\"love one another\"", "world"}},
      {"\u201cin the beginning\u201d God", {"\"in the beginning\"", "god"}},
      {"\"in the beginning", {"\"in the beginning\""}},  // runs to the end
      {"love -hate", {"love", "-hate"}},
      {"love -\"one another\" -{the world}", {"love", "-\"one another\"", "-\"the world\""}},
      {"- love", {"love"}},                          // a '-' standing alone excludes nothing
      {"God's house", {"\"god s\"", "house"}},       // an apostrophe ends a word
      {"loving-kindness", {"\"loving kindness\""}},  // so does a hyphen
      {"love love LOVE -love -love", {"love", "-love"}},
      {"\"one another\" {one another}", {"\"one another\""}},
      {"\"love\"", {"love"}},  // a phrase of one word is a word
      {"3:16 \"\" {} , -", {}},
      {"caf\u00e9", {"caf"}},              // only ASCII letters make words
      {"love\u00a0one", {"love", "one"}},  // a no-break space separates
  };
  for (const auto& c : cases) EXPECT_EQ(texts_of(c.query), c.terms) << c.query;
}

TEST(Query, ReadsStrongsNumbers) {
  const struct {
    std::string_view query;
    std::vector<std::string> terms;
  } cases[] = {
      {"strong:H1696", {"strong:H1696"}},
      {"STRONG:g25 love", {"strong:G25", "love"}},
      {"strong:H01696, strong:H1696", {"strong:H1696"}},  // leading zeros go
      {"-strong:G26", {"-strong:G26"}},
      {"strong:X12", {"\"strong x\""}},  // not a number: words
      {"strong:H0", {"\"strong h\""}},
      {"strong:H123456", {"\"strong h\""}},
      {"{strong:H1696}", {"\"strong h\""}},  // inside a phrase, words
  };
  for (const auto& c : cases) EXPECT_EQ(texts_of(c.query), c.terms) << c.query;
}

TEST(Query, ARepeatedTermCountsOnce) {
  std::string query;
  for (int i = 0; i < 50000; ++i) query += "e ";
  const std::vector<QueryTerm> terms = parse_query(query);
  ASSERT_EQ(terms.size(), 1u);
  EXPECT_EQ(terms[0].words, std::vector<std::string>{"e"});
}

}  // namespace
}  // namespace lumo
