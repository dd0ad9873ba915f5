// The study data the build lays out from src/corpus/data (tools/gen_study.cc):
// the KJV's marks, the Strong's numbers of its words and the lexicon, each a
// data set of its own (corpus/data_set.h) so that a program links only those
// it reads, and the WebAssembly module is handed them when first needed.
// Below, the layout of each set's body. Integers are little-endian and may
// be unaligned.
//
// Marks: u32 where the string pool starts; VerseCount + 1 u32 offsets of
// each verse's record (an empty record: no marks); the records; the pool. A
// record: u8 flags (MarksParagraph, MarksTitle, MarksSubscription), u8 spans,
// u8 lines, u8 notes; the title's and the subscription's text when flagged;
// each span u8 kind, u16 start, u16 end; each line u16 start; each note u16
// at and its text. A text is u32 offset into the pool and u16 length.
//
// Strong's: VerseCount + 1 u32 offsets of each verse's record; the records.
// A record is its tagged spans in order, each naming whole words of the
// verse (study_words): a byte GGGGCCCC, G words skipped since the last span
// and C + 1 words covered, or 0xF0 then a byte of each when they do not fit;
// then its numbers, u16 each, StrongMore set on all but the last.
//
// Lexicon: u32 highest Hebrew and Greek numbers; for each language, by
// number from 0 to its highest, the u32 offset of its entry (0: none); the
// entries. An entry: lemma, transliteration, pronunciation, derivation and
// definition, each u16 length and bytes; u16 renderings, each u8 length,
// bytes and u32 count.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "corpus/data_set.h"

extern "C" {
[[gnu::visibility("hidden")]] extern const unsigned char lumo_data_set_marks[];
[[gnu::visibility("hidden")]] extern const unsigned char lumo_data_set_strongs[];
[[gnu::visibility("hidden")]] extern const unsigned char lumo_data_set_lexicon[];
}

namespace lumo {

// The kinds of span a verse's marks hold, by their number in the data; the
// names are the ones every front end writes.
inline constexpr std::array<std::string_view, 3> MarkKindNames = {"jesus", "added", "divine-name"};

// The number of a kind's name, or -1.
constexpr int mark_kind_of(std::string_view name) {
  for (std::size_t kind = 0; kind < MarkKindNames.size(); ++kind)
    if (MarkKindNames[kind] == name) return static_cast<int>(kind);
  return -1;
}

inline constexpr unsigned MarksParagraph = 1, MarksTitle = 2, MarksSubscription = 4;

inline constexpr unsigned StrongValueMask = 0x3FFF;
inline constexpr unsigned StrongGreek = 0x4000;
inline constexpr unsigned StrongMore = 0x8000;

inline unsigned load_u16(const unsigned char* at) {
  return at[0] | unsigned{at[1]} << 8;
}

inline std::uint32_t load_u32(const unsigned char* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;  // the targets are little-endian, as the data is
}

// The bodies of the three sets: embedded, or attached at run time. Each
// throws MissingDataSet in a build that is handed its set and was not yet.
inline const unsigned char* marks_body() {
  return data_set_bytes(DataSetId::Marks, lumo_data_set_marks).data();
}
inline const unsigned char* strongs_body() {
  return data_set_bytes(DataSetId::Strongs, lumo_data_set_strongs).data();
}
inline const unsigned char* lexicon_body() {
  return data_set_bytes(DataSetId::Lexicon, lumo_data_set_lexicon).data();
}

// The checks of a body handed over at run time, before it is kept: that
// every offset and count in it stays inside it and inside the verses it
// names, so the calls can read it as they read the built-in one. Each throws
// std::invalid_argument saying what is wrong.
void check_marks_body(std::span<const std::uint8_t> body);
void check_strongs_body(std::span<const std::uint8_t> body);
void check_lexicon_body(std::span<const std::uint8_t> body);

}  // namespace lumo
