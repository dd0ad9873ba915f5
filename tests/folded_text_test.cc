// The WebAssembly build makes the line offsets and the search text from the
// printed lines as it starts; what it makes must be byte for byte what the
// corpus generator lays out (with ICU) for the native build linked here.
#include "corpus/folded_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "corpus/corpus_data.h"

namespace lumo {
namespace {

TEST(FoldedText, LineStartsEqualTheGenerated) {
  std::vector<std::uint32_t> starts(VerseCount + 1);
  find_line_starts(lumo_lines, starts.data());
  EXPECT_EQ(starts, std::vector<std::uint32_t>(LineStarts, LineStarts + VerseCount + 1));
}

TEST(FoldedText, SearchTextEqualsTheGenerated) {
  std::vector<std::uint32_t> starts(VerseCount + 1);
  const std::string folded = make_folded_text(lumo_lines, LineStarts, starts.data());
  EXPECT_TRUE(folded == folded_corpus())
      << "sizes " << folded.size() << " and " << folded_corpus().size();
  EXPECT_EQ(starts, std::vector<std::uint32_t>(FoldedStarts, FoldedStarts + VerseCount + 1));
}

// The KJV is plain ASCII, so the whole-corpus comparison never reaches the
// Unicode tables; a made-up corpus with cased letters beyond ASCII does,
// including a final sigma, a capital I with dot that lengthens, and a '|'-led
// text whose first character is a capital sigma that must not count as final.
TEST(FoldedText, LowerCasesBeyondAscii) {
  std::string lines;
  std::vector<std::string> texts(VerseCount, "x");
  texts[0] = "ΟΔΟΣ Σ";
  texts[1] = "İSTANBUL ÉTÉ";
  texts[VerseCount - 1] = "ΣΑ";
  for (const std::string& text : texts) lines += "Gen 1:1 " + text + "\n";
  std::vector<std::uint32_t> line_starts(VerseCount + 1), folded_starts(VerseCount + 1);
  find_line_starts(lines.data(), line_starts.data());
  EXPECT_EQ(line_starts[VerseCount], lines.size());
  const std::string folded =
      make_folded_text(lines.data(), line_starts.data(), folded_starts.data());
  EXPECT_EQ(folded.substr(0, folded_starts[2]), "|οδο\u03c2 \u03c3|i\u0307stanbul \u00e9t\u00e9");
  EXPECT_EQ(folded.substr(folded_starts[VerseCount - 1]), "|\u03c3\u03b1|");
  EXPECT_EQ(folded_starts[3] - folded_starts[2], 2u);
}

}  // namespace
}  // namespace lumo
