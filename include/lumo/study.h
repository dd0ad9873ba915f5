// The KJV as printed and studied: the marks of each verse (the words of
// Jesus, the words the translators supplied, the divine name, notes, titles,
// subscriptions, paragraphs and poetry lines), the Strong's number of each
// word, and the Strong's lexicon. Offsets are bytes into Verse::text, an end
// one past the last byte; the text is ASCII, so they are also UTF-16 offsets.
// Numbers are written "H1696" and "G25", never with leading zeros. Each part's
// data is linked only into programs that call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumo/lumo.h"

namespace lumo {

// ---- Marks ------------------------------------------------------------------

enum class MarkKind : std::uint8_t {
  Jesus,       // the words of Jesus, printed in red
  Added,       // words the translators supplied, printed in italics
  DivineName,  // LORD, GOD: the divine name, printed in small capitals
};

// "jesus", "added", "divine-name": the names the server, the npm package and
// the page use.
LUMO_API std::string_view mark_kind_name(MarkKind kind);

struct MarkSpan {
  MarkKind kind = MarkKind::Jesus;
  std::size_t start = 0;  // covers whole words: "LORD's" with its possessive
  std::size_t end = 0;
};

struct VerseNote {
  std::size_t at = 0;     // after the words the note names: the end of them
  std::string_view text;  // "undefiled: or, perfect, or, sincere"
};

struct VerseMarks {
  std::vector<MarkSpan> spans;     // by start; a supplied word may lie inside red
  bool paragraph = false;          // a paragraph begins at this verse
  std::vector<std::size_t> lines;  // where poetry lines begin, ascending
  std::string_view title;          // before the verse (a Psalm's title); empty if none
  std::string_view subscription;   // after the verse (Romans 16:27); empty if none
  std::vector<VerseNote> notes;    // by place
};

// The marks of verse `index`. Throws std::out_of_range for an index at or
// past verse_count().
LUMO_API VerseMarks verse_marks(std::size_t index);

// ---- Strong's numbers ---------------------------------------------------------

struct TaggedWords {
  std::size_t start = 0;  // whole words: "the world", "loving-kindness"
  std::size_t end = 0;
  std::vector<std::string> strong;  // "H7225"; two where one word of ours
                                    // stands for two ("cannot")
};

// The Strong's numbers of verse `index`'s words, in order; words without a
// number are left out. Throws std::out_of_range for an index at or past
// verse_count().
LUMO_API std::vector<TaggedWords> verse_strongs(std::size_t index);

// Whether `number` is written as a Strong's number: H or G, then digits
// without leading zeros ("H1696", "G25"). Whether it exists is for
// lexicon_entry to say.
LUMO_API bool is_strong_number(std::string_view number);

struct StrongOccurrence {
  VerseIndex verse = 0;
  std::size_t start = 0;  // the words that carry the number
  std::size_t end = 0;
};

// Every place the text's words carry `number`, in canonical order; empty for
// a number no word carries or one not written as is_strong_number says.
LUMO_API std::vector<StrongOccurrence> find_strong(std::string_view number);

// ---- The lexicon --------------------------------------------------------------

struct Rendering {
  std::string_view text;  // "spake"
  std::size_t count = 0;  // how many times the KJV renders the number so
};

struct LexiconEntry {
  std::string number;  // "H1696"
  std::string_view lemma;
  std::string_view transliteration;
  std::string_view pronunciation;
  std::string_view derivation;
  std::string_view definition;
  std::vector<Rendering> renderings;  // most frequent first
};

// The entry of `number`, or std::nullopt when there is none (or the number is
// not written as is_strong_number says).
LUMO_API std::optional<LexiconEntry> lexicon_entry(std::string_view number);

}  // namespace lumo
