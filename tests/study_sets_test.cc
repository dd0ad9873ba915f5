// The study data as data sets: the files the build makes are the sets the
// library embeds, a build without them asks for them by name, and a body
// handed over at run time is checked before it is read, so that a damaged
// one is refused rather than read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corpus/data_set.h"
#include "generated_file.h"
#include "lumo/lumo.h"
#include "lumo/study.h"
#include "study/study_data.h"

namespace lumo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes body_of(const std::string& name) {
  const Bytes file = testing::generated_file(name + ".lumo");
  return {file.begin() + sizeof(DataSetHeader), file.end()};
}

void put_u16(Bytes& body, std::size_t at, unsigned value) {
  body[at] = static_cast<std::uint8_t>(value);
  body[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(Bytes& body, std::size_t at, std::uint32_t value) {
  std::memcpy(body.data() + at, &value, sizeof value);
}

constexpr std::pair<DataSetId, const char*> Sets[] = {
    {DataSetId::Marks, "marks"}, {DataSetId::Strongs, "strongs"}, {DataSetId::Lexicon, "lexicon"}};

TEST(StudySets, TheFilesAreTheEmbeddedSets) {
  const unsigned char* const embedded[] = {lumo_data_set_marks, lumo_data_set_strongs,
                                           lumo_data_set_lexicon};
  for (std::size_t i = 0; i < std::size(Sets); ++i) {
    const auto& [id, name] = Sets[i];
    const Bytes file = testing::generated_file(std::string(name) + ".lumo");
    EXPECT_EQ(file, testing::generated_file(std::string(name) + ".stored.lumo")) << name;
    const std::span<const std::uint8_t> body = data_set_bytes(id, embedded[i]);
    EXPECT_EQ(Bytes(body.begin(), body.end()), body_of(name)) << name;
  }
}

TEST(StudySets, ABuildWithoutThemAsksForEachByName) {
  alignas(64) static const unsigned char blank[64] = {};
  for (const auto& [id, name] : Sets) {
    try {
      data_set_bytes(id, blank);
      ADD_FAILURE() << name << ": a blank header gave bytes";
    } catch (const MissingDataSet& missing) {
      EXPECT_EQ(missing.name, name);
    }
  }
}

struct Damage {
  const char* what;
  std::function<void(Bytes&)> change;
};

void expect_refused(const char* set, void (*check)(std::span<const std::uint8_t>),
                    const std::vector<Damage>& damages) {
  const Bytes body = body_of(set);
  EXPECT_NO_THROW(check(body)) << set;
  for (const Damage& damage : damages) {
    Bytes changed = body;
    damage.change(changed);
    EXPECT_THROW(check(changed), std::invalid_argument) << set << ": " << damage.what;
  }
}

// John 3:16, red throughout: one span and nothing else in its record.
constexpr std::size_t John316 = 26136;

TEST(StudySets, DamagedMarksAreRefused) {
  const std::size_t table = 4, header = 4 + 4 * (VerseCount + 1);
  const auto record = [&](const Bytes& body, std::size_t verse) {
    std::uint32_t offset;
    std::memcpy(&offset, body.data() + table + 4 * verse, sizeof offset);
    return header + offset;
  };
  expect_refused("marks", check_marks_body,
                 {
                     {"too short for its table", [](Bytes& b) { b.resize(100); }},
                     {"the pool past the end",
                      [](Bytes& b) { put_u32(b, 0, static_cast<std::uint32_t>(b.size() + 1)); }},
                     {"a record past the records",
                      [&](Bytes& b) { put_u32(b, table + 4 * John316, 0xFFFFFF); }},
                     {"a span past its verse's text",
                      [&](Bytes& b) { put_u16(b, record(b, John316) + 4 + 3, 200); }},
                     {"a span of no known kind", [&](Bytes& b) { b[record(b, John316) + 4] = 3; }},
                     {"a record cut short", [&](Bytes& b) { b[record(b, John316) + 1] = 2; }},
                 });
}

TEST(StudySets, DamagedNumbersAreRefused) {
  const std::size_t header = 4 * (VerseCount + 1);
  const auto record = [&](const Bytes& body, std::size_t verse) {
    std::uint32_t offset;
    std::memcpy(&offset, body.data() + 4 * verse, sizeof offset);
    return header + offset;
  };
  expect_refused(
      "strongs", check_strongs_body,
      {
          {"a record past the set", [](Bytes& b) { put_u32(b, 4 * John316, 0xFFFFFFF); }},
          // Gen 1:1's first span, "beginning", moved past the verse's ten words.
          {"a span past its words", [&](Bytes& b) { b[record(b, 0)] = 0xB0; }},
          {"a last number that says more follow",
           [&](Bytes& b) {
             const std::size_t next = record(b, 1);
             b[next - 1] |= 0x80;
           }},
      });
}

TEST(StudySets, DamagedLexiconsAreRefused) {
  expect_refused(
      "lexicon", check_lexicon_body,
      {
          {"a table larger than the set", [](Bytes& b) { put_u32(b, 0, 0x00FFFFFF); }},
          {"an entry past the end",
           [](Bytes& b) { put_u32(b, 8 + 4 * 7225, static_cast<std::uint32_t>(b.size() - 3)); }},
          {"a field longer than the set",
           [](Bytes& b) {
             std::uint32_t at;
             std::memcpy(&at, b.data() + 8 + 4 * 7225, sizeof at);
             put_u16(b, at, 0xFFFF);
             b.resize(at + 100);
           }},
      });
}

}  // namespace
}  // namespace lumo
