#include "search/parse.h"

#include <array>

#include "text/ascii.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// The punctuation a search ignores: each of these bytes becomes a space.
constexpr std::array<bool, 256> SearchStripSet = byte_set(",;:_^$#@<>|/\\&+-=`~][");

std::string fold_and_strip(std::string_view search) {
  std::string text(search);
  for (char& c : text) c = SearchStripSet[static_cast<unsigned char>(c)] ? ' ' : ascii_lower(c);
  return text;
}

// The text up to the first "}" of every piece after a "{"; a piece without a
// "}" gives no phrase.
std::vector<std::string_view> extract_phrases(std::string_view text) {
  std::vector<std::string_view> phrases;
  std::size_t open = text.find('{');
  while (open != std::string_view::npos) {
    const std::size_t next_open = text.find('{', open + 1);
    const std::string_view piece = text.substr(open + 1, next_open - (open + 1));
    const std::size_t close = piece.find('}');
    if (close != std::string_view::npos) phrases.push_back(piece.substr(0, close));
    open = next_open;
  }
  return phrases;
}

// Keeps only what stands outside braces. A stray "}" is dropped without
// leaving a gap, and an unclosed "{" drops everything after it.
std::string outside_braces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t depth = 0;
  for (const char c : text) {
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

void append_words(std::string_view text, SearchTermList& terms) {
  std::size_t word_start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const DecodedChar c = decode_utf8(text, pos);
    if (c.valid && is_white_space(c.code_point)) {
      if (pos > word_start) terms.emplace_back(text.substr(word_start, pos - word_start));
      word_start = pos + c.length;
    }
    pos += c.length;
  }
  if (pos > word_start) terms.emplace_back(text.substr(word_start));
}

}  // namespace

SearchTermList parse_search_string(std::string_view search) {
  const std::string folded = fold_and_strip(search);
  const std::string_view text = trim_white_space(folded);
  const std::vector<std::string_view> phrases = extract_phrases(text);

  SearchTermList terms;
  for (const std::string_view phrase : phrases) terms.emplace_back(trim_white_space(phrase));
  // Taking each "{phrase}" out of the text before the brace filter would
  // change nothing: a phrase holds no brace, so the filter enters and leaves
  // such a group at the same depth and drops all of it anyway. Skipping those
  // passes keeps the whole parse linear in the length of the string.
  append_words(outside_braces(text), terms);
  return terms;
}

}  // namespace lumo
