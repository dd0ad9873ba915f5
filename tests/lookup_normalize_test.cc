#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lookup/normalize.h"
#include "text/unicode.h"

namespace lumo {
namespace {

using Chunks = std::vector<std::pair<std::string, Delimiter>>;

// The chunks of a raw reference, taken the way the lookup takes them.
Chunks chunks_of(std::string_view raw) {
  Chunks chunks;
  std::string_view remaining = trim_white_space(raw);
  while (!remaining.empty()) {
    const Chunk chunk = next_chunk(remaining);
    chunks.emplace_back(std::string(chunk.text), chunk.delimiter);
    remaining = chunk.rest;
  }
  return chunks;
}

struct NormalizeCase {
  std::string lookup;
  std::string normalized;
  std::vector<std::string> references;
  std::vector<Chunks> chunks;  // one list per reference
};

constexpr auto End = Delimiter::End;
constexpr auto Space = Delimiter::Space;
constexpr auto Colon = Delimiter::Colon;
constexpr auto Comma = Delimiter::Comma;
constexpr auto Dash = Delimiter::Dash;

TEST(LookupNormalize, ReferencesAndChunks) {
  const NormalizeCase cases[] = {
      {"Ge 2:3-5; Ex 4:11; Lev 1",
       "ge 2:3-5;ex 4:11;lev 1",
       {"ge 2:3-5", "ex 4:11", "lev 1"},
       {{{"ge", Space}, {"2", Colon}, {"3", Dash}, {"5", End}},
        {{"ex", Space}, {"4", Colon}, {"11", End}},
        {{"lev", Space}, {"1", End}}}},
      {"  John 3 : 16 - 18 , 20",
       "john 3:16-18,20",
       {"john 3:16-18,20"},
       {{{"john", Space}, {"3", Colon}, {"16", Dash}, {"18", Comma}, {"20", End}}}},
      {"(Gen. 1:1)", " gen 1:1 ", {" gen 1:1 "}, {{{"gen", Space}, {"1", Colon}, {"1", End}}}},
      {"gen - rev", "gen-rev", {"gen-rev"}, {{{"gen", Dash}, {"rev", End}}}},
      {"John 3.16", "john 316", {"john 316"}, {{{"john", Space}, {"316", End}}}},
      {"1 John 3", "1 john 3", {"1 john 3"}, {{{"1", Space}, {"john", Space}, {"3", End}}}},
      {"Song of Solomon 2",
       "song of solomon 2",
       {"song of solomon 2"},
       {{{"song", Space}, {"of", Space}, {"solomon", Space}, {"2", End}}}},
      {"john 3:16,,18",
       "john 3:16,,18",
       {"john 3:16,,18"},
       {{{"john", Space}, {"3", Colon}, {"16", Comma}, {"", Comma}, {"18", End}}}},
      {"gen 1;", "gen 1;", {"gen 1", ""}, {{{"gen", Space}, {"1", End}}, {}}},
      // Nothing at all, or only White_Space of several kinds.
      {"", "", {""}, {{}}},
      {" \t\n\u00a0\u3000\u2029 ", "", {""}, {{}}},
      {"GEN 1:1", "gen 1:1", {"gen 1:1"}, {{{"gen", Space}, {"1", Colon}, {"1", End}}}},
      // The dot goes without leaving a space, so book and chapter run together.
      {"Gen.1:1", "gen1:1", {"gen1:1"}, {{{"gen1", Colon}, {"1", End}}}},
      {"gen1:1", "gen1:1", {"gen1:1"}, {{{"gen1", Colon}, {"1", End}}}},
      {"Gen. 1", "gen 1", {"gen 1"}, {{{"gen", Space}, {"1", End}}}},
      {"john 3:16.", "john 3:16", {"john 3:16"}, {{{"john", Space}, {"3", Colon}, {"16", End}}}},
      // Runs of up to 16 spaces become one; 17 become two.
      {"a" + std::string(16, ' ') + "b", "a b", {"a b"}, {{{"a", Space}, {"b", End}}}},
      {"a" + std::string(17, ' ') + "b",
       "a  b",
       {"a  b"},
       {{{"a", Space}, {"", Space}, {"b", End}}}},
      // Only one space on each side of a delimiter is dropped.
      {"john 3" + std::string(17, ' ') + ": 16",
       "john 3 :16",
       {"john 3 :16"},
       {{{"john", Space}, {"3", Space}, {"", Colon}, {"16", End}}}},
      // Every bracket-like character becomes a space, before the runs shrink.
      {"x_()!^$#@<>|\\/&={}`~[]y", "x  y", {"x  y"}, {{{"x", Space}, {"", Space}, {"y", End}}}},
      // A tab is neither shortened nor a delimiter.
      {"john\t\t3", "john\t\t3", {"john\t\t3"}, {{{"john\t\t3", End}}}},
      {"a \t b", "a \t b", {"a \t b"}, {{{"a", Space}, {"\t", Space}, {"b", End}}}},
      {"a;;b", "a;;b", {"a", "", "b"}, {{{"a", End}}, {}, {{"b", End}}}},
      {"gen 1; ;", "gen 1;;", {"gen 1", "", ""}, {{{"gen", Space}, {"1", End}}, {}, {}}},
      // Non-ASCII letters stay in their chunk; non-ASCII White_Space is no
      // delimiter and is trimmed only at a reference's ends.
      {"J\u00d6HN 3", "j\u00f6hn 3", {"j\u00f6hn 3"}, {{{"j\u00f6hn", Space}, {"3", End}}}},
      {"john\u00a03", "john\u00a03", {"john\u00a03"}, {{{"john\u00a03", End}}}},
      {"gen 1;\u00a0exo 2",
       "gen 1;\u00a0exo 2",
       {"gen 1", "\u00a0exo 2"},
       {{{"gen", Space}, {"1", End}}, {{"exo", Space}, {"2", End}}}},
      // Full lower-casing: a capital sigma at the end of a word is final.
      {"\u039f\u0394\u039f\u03a3 1",
       "\u03bf\u03b4\u03bf\u03c2 1",
       {"\u03bf\u03b4\u03bf\u03c2 1"},
       {{{"\u03bf\u03b4\u03bf\u03c2", Space}, {"1", End}}}},
      {"gen 1+ 3 ,4",
       "gen 1+3,4",
       {"gen 1+3,4"},
       {{{"gen", Space}, {"1", Delimiter::Plus}, {"3", Comma}, {"4", End}}}},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.lookup);
    const std::string normalized = normalize_lookup(c.lookup);
    EXPECT_EQ(normalized, c.normalized);
    const std::vector<std::string_view> references = split_references(normalized);
    ASSERT_EQ(references.size(), c.references.size());
    for (std::size_t i = 0; i < references.size(); ++i) {
      EXPECT_EQ(references[i], c.references[i]);
      EXPECT_EQ(chunks_of(references[i]), c.chunks[i]) << "reference " << i;
    }
  }
}

TEST(LookupNormalize, NextChunkHandsBackTheRest) {
  struct Case {
    std::string_view remaining;
    std::string_view chunk;
    Delimiter delimiter;
    std::string_view rest;
  };
  const Case cases[] = {
      {"3:16", "3", Colon, "16"},
      {"16", "16", End, ""},
      {"-rev", "", Dash, "rev"},
      {"a;b", "a", Delimiter::Semicolon, "b"},
      {"1+3", "1", Delimiter::Plus, "3"},
      {"\u00f6 x", "\u00f6", Space, "x"},
      {",", "", Comma, ""},
  };
  for (const Case& c : cases) {
    const Chunk chunk = next_chunk(c.remaining);
    EXPECT_EQ(chunk.text, c.chunk) << c.remaining;
    EXPECT_EQ(chunk.delimiter, c.delimiter) << c.remaining;
    EXPECT_EQ(chunk.rest, c.rest) << c.remaining;
  }
}

}  // namespace
}  // namespace lumo
