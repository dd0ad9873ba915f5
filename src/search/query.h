// Reads the query of the word search: terms that must all be in a verse,
// written as words ("love"), phrases in straight or curly double quotes or in
// braces ("love one another", {love one another}), and Strong's numbers
// (strong:H1696); a '-' before any of them keeps out the verses that hold it.
// Letters are compared without regard to case and anything but a letter
// separates words, so a piece written without spaces that holds several
// words ("God's", "loving-kindness") is read as a phrase of them. A term
// written twice counts once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

enum class QueryTermKind : std::uint8_t { Word, Phrase, Strong };

struct QueryTerm {
  QueryTermKind kind = QueryTermKind::Word;
  bool excluded = false;
  std::vector<std::string> words;  // lower case: one for a word, two or more for a phrase
  std::string strong;              // a Strong's number: "H1696", "G25"

  // The term as the query would write it: love, "love one another", -hate,
  // strong:H1696.
  std::string text() const;
};

// The distinct terms in the order they first appear. The work is linear in
// the length of the query.
std::vector<QueryTerm> parse_query(std::string_view query);

// The Strong's number `piece` names when it is written strong:H1696 (any
// case, leading zeros allowed), as "H1696"; empty otherwise.
std::string strong_number(std::string_view piece);

}  // namespace lumo
