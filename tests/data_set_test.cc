// The data sets (corpus/data_set.h) and lumo::attach_data_set: a build
// without a set asks for it, a file is checked before it is kept, and the
// derived file of the word index makes the index this build embeds.
#include "corpus/data_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "generated_file.h"
#include "lumo/lumo.h"

namespace lumo {
namespace {

template <typename T>
void overwrite(std::vector<std::uint8_t>& file, std::size_t at, T value) {
  std::memcpy(file.data() + at, &value, sizeof value);
}

TEST(DataSet, ABuildWithoutTheSetAsksForIt) {
  alignas(64) static const unsigned char blank[64] = {};
  try {
    data_set_bytes(DataSetId::Words, blank);
    FAIL() << "a blank header gave bytes";
  } catch (const MissingDataSet& missing) {
    EXPECT_EQ(missing.name, "words");
  }
}

TEST(DataSet, RefusesFilesThatAreNotWhole) {
  const std::vector<std::uint8_t> stored = testing::generated_file("words.stored.lumo");
  const std::vector<std::uint8_t> derived = testing::generated_file("words.lumo");
  ASSERT_GT(stored.size(), derived.size());
  const auto changed = [](std::vector<std::uint8_t> file, auto change) {
    change(file);
    return file;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"shorter than a header", std::vector<std::uint8_t>(stored.begin(), stored.begin() + 40)},
      {"no magic", changed(stored, [](auto& f) { f[0] = 'L'; })},
      {"unknown name", changed(stored, [](auto& f) { f[8] = 'W'; })},
      {"another layout",
       changed(stored, [](auto& f) { overwrite(f, offsetof(DataSetHeader, format), 99u); })},
      {"unknown encoding",
       changed(stored, [](auto& f) { overwrite(f, offsetof(DataSetHeader, encoding), 7u); })},
      {"another corpus", changed(stored, [](auto& f) { f[offsetof(DataSetHeader, corpus)] ^= 1; })},
      {"truncated", std::vector<std::uint8_t>(stored.begin(), stored.end() - 1)},
      {"a byte changed", changed(stored, [](auto& f) { f[f.size() / 2] ^= 0x20; })},
      // The table of forms lists "went" under "go": as "wend" (no word of
      // the corpus) or "want" it makes no index or another one.
      {"forms naming no word", changed(derived,
                                       [](auto& f) {
                                         const std::string text(f.begin(), f.end());
                                         f[text.find(" went ") + 2] = 'n';
                                       })},
      {"other forms", changed(derived,
                              [](auto& f) {
                                const std::string text(f.begin(), f.end());
                                f[text.find(" went ") + 2] = 'a';
                              })},
  };
  for (const auto& c : cases)
    EXPECT_THROW(attach_data_set(c.file), std::invalid_argument) << c.what;
}

TEST(DataSet, TheDerivedFileMakesTheIndexThisBuildEmbeds) {
  SearchOptions options;
  options.mode = SearchMode::Forms;
  const SearchAnswer before = search("go \"love one another\"", options);
  // Made from the corpus and the table of forms, the body must be the one
  // the header describes, which is the embedded one.
  EXPECT_EQ(attach_data_set(testing::generated_file("words.lumo")), "words");
  EXPECT_EQ(attach_data_set(testing::generated_file("words.lumo")), "words");
  EXPECT_EQ(attach_data_set(testing::generated_file("words.stored.lumo")), "words");
  const SearchAnswer after = search("go \"love one another\"", options);
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(after.total_matches, before.total_matches);
  ASSERT_EQ(after.verses.size(), before.verses.size());
  for (std::size_t i = 0; i < after.verses.size(); ++i) {
    EXPECT_EQ(after.verses[i].verse, before.verses[i].verse);
    EXPECT_EQ(after.verses[i].matches, before.verses[i].matches);
  }
}

}  // namespace
}  // namespace lumo
