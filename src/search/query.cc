/*
 * Splits a query into terms in one left-to-right pass. parse_query classifies each character with
 * read_character and gathers pieces between spaces and braces, while a quoted or braced stretch is
 * read whole as a phrase. Each piece goes through Reader, which tries strong_number first and
 * otherwise splits the piece into lower-cased words. Reader drops any term whose text() it has
 * already added, so text() is a term's identity. A '-' is held in parse_query's state until the
 * piece or phrase it opens is finished.
 */
#include "search/query.h"

#include <unordered_set>

#include "search/words.h"
#include "text/ascii.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace lumo {

namespace {

// Compared against the lower-cased start of a piece, so this prefix must stay lower case; text()
// writes it back in this spelling.
constexpr std::string_view StrongPrefix = "strong:";

// What a character of the query is to the reader.
enum class Mark : std::uint8_t { Other, Space, Quote, OpenBrace, CloseBrace };

struct Character {
  Mark mark = Mark::Other;
  std::size_t length = 1;
};

// Reports the kind of the character at byte `at` and its length in bytes, so callers always
// advance by whole UTF-8 sequences. ASCII is settled without decoding, and there only space, tab,
// line feed, vertical tab, form feed and carriage return count as space.
Character read_character(std::string_view query, std::size_t at) {
  const char c = query[at];
  if (c == '"') return {Mark::Quote, 1};
  if (c == '{') return {Mark::OpenBrace, 1};
  if (c == '}') return {Mark::CloseBrace, 1};
  if (static_cast<unsigned char>(c) < 0x80) {
    const bool space = c == ' ' || (c >= '\t' && c <= '\r');
    return {space ? Mark::Space : Mark::Other, 1};
  }
  const DecodedChar decoded = decode_utf8(query, at);
  // Phones type curly quotation marks.
  if (decoded.code_point == U'\u201C' || decoded.code_point == U'\u201D')
    return {Mark::Quote, decoded.length};
  // An undecodable sequence is never space; it counts as Other and stays inside whatever piece it
  // falls in.
  if (decoded.valid && is_white_space(decoded.code_point)) return {Mark::Space, decoded.length};
  return {Mark::Other, decoded.length};
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for_each_word(text, [&](WordSpan span) {
    // Lower-casing each word here makes every term's words lower case, whatever case the query
    // used.
    words.push_back(ascii_lower(text.substr(span.start, span.end - span.start)));
  });
  return words;
}

struct Reader {
  std::vector<QueryTerm> terms;
  std::unordered_set<std::string> seen;

  // Deduplicates on the rendered text, which already folds case: love, LOVE and "love" all render
  // as love, so only the first is kept, while love and -love differ and both stay.
  void add(QueryTerm term) {
    if (seen.insert(term.text()).second) terms.push_back(std::move(term));
  }

  // Words standing together make one term: a word, or a phrase of them.
  void add_words(std::string_view text, bool excluded) {
    std::vector<std::string> words = words_of(text);
    // A piece of punctuation only, or an empty pair of quotes, adds nothing.
    if (words.empty()) return;
    QueryTerm term;
    // The kind follows the count: "love" in quotes is one word and becomes a Word, not a Phrase.
    term.kind = words.size() == 1 ? QueryTermKind::Word : QueryTermKind::Phrase;
    term.excluded = excluded;
    term.words = std::move(words);
    add(std::move(term));
  }

  // A piece between spaces, quotes and braces.
  void add_piece(std::string_view piece, bool excluded) {
    std::string number = strong_number(piece);
    // Only a piece that names a Strong's number becomes a Strong term; anything else falls back to
    // words.
    if (number.empty()) return add_words(piece, excluded);
    QueryTerm term;
    term.kind = QueryTermKind::Strong;
    term.excluded = excluded;
    term.strong = std::move(number);
    add(std::move(term));
  }
};

}  // namespace

// Builds the identity that Reader deduplicates on: an excluded phrase [love, one] gives -"love
// one", an excluded Strong term H1696 gives -strong:H1696.
std::string QueryTerm::text() const {
  std::string text = excluded ? "-" : "";
  if (kind == QueryTermKind::Strong) return text + std::string(StrongPrefix) + strong;
  if (kind == QueryTermKind::Phrase) text += '"';
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += ' ';
    text += words[i];
  }
  if (kind == QueryTermKind::Phrase) text += '"';
  return text;
}

// Trace: STRONG:h0025 matches the prefix in any case, takes letter h and digits 0025, drops the
// leading zeros to 25 and returns H25; strong:H000 shrinks to 0 and returns empty.
std::string strong_number(std::string_view piece) {
  // The punctuation of a list may follow it: "strong:H1696, strong:H559".
  while (!piece.empty() && !is_word_byte(piece.back()) &&
         (piece.back() < '0' || piece.back() > '9'))
    piece.remove_suffix(1);
  // The prefix must be followed by at least a letter and one digit, so strong:H returns empty
  // before its letter is read.
  if (piece.size() < StrongPrefix.size() + 2 ||
      ascii_lower(piece.substr(0, StrongPrefix.size())) != StrongPrefix)
    return {};
  const char letter = ascii_lower(piece[StrongPrefix.size()]);
  std::string_view digits = piece.substr(StrongPrefix.size() + 1);
  if (letter != 'h' && letter != 'g') return {};
  for (const char c : digits)
    if (c < '0' || c > '9') return {};
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // No number has more than four digits; a longer one is no number.
  if (digits == "0" || digits.size() > 5) return {};
  std::string number(1, letter == 'h' ? 'H' : 'G');
  number.append(digits);
  return number;
}

// piece_start and in_piece mark an unfinished piece, and excluded holds a '-' not yet used.
// end_piece flushes the piece and always clears both, so in "- love" the space discards the '-'
// and love is not excluded.
std::vector<QueryTerm> parse_query(std::string_view query) {
  Reader reader;
  std::size_t at = 0;
  bool excluded = false;  // a '-' opened the piece being read
  std::size_t piece_start = 0;
  bool in_piece = false;
  const auto end_piece = [&](std::size_t end) {
    if (in_piece) reader.add_piece(query.substr(piece_start, end - piece_start), excluded);
    in_piece = false;
    excluded = false;
  };
  while (at < query.size()) {
    const Character c = read_character(query, at);
    switch (c.mark) {
      case Mark::Space:
      case Mark::CloseBrace:
        end_piece(at);
        at += c.length;
        break;
      case Mark::Quote:
      case Mark::OpenBrace: {
        // A phrase runs to its closing mark, or to the end of the query.
        const bool in_braces = c.mark == Mark::OpenBrace;
        // The '-' applies only when it came directly before the mark: in -"love one" it does, but
        // in x-"y" it belongs to the piece x-, which is flushed first.
        const bool phrase_excluded = excluded && !in_piece;
        end_piece(at);
        at += c.length;
        const std::size_t start = at;
        std::size_t end = query.size();
        // Inside a phrase only the matching closer counts: a '"' inside braces or a '{' inside
        // quotes is ordinary text, and a curly quote closes a straight one because both read as
        // Quote.
        while (at < query.size()) {
          const Character inner = read_character(query, at);
          const bool closes =
              in_braces ? inner.mark == Mark::CloseBrace : inner.mark == Mark::Quote;
          at += inner.length;
          if (closes) {
            // The closing mark is left out; an unclosed phrase keeps end at the query's end.
            end = at - inner.length;
            break;
          }
        }
        // Phrases go straight to add_words and never through strong_number, so {strong:H1696} is
        // not read as a Strong term.
        reader.add_words(query.substr(start, end - start), phrase_excluded);
        break;
      }
      case Mark::Other:
        if (!in_piece) {
          // A '-' that opens a piece excludes what follows it.
          if (query[at] == '-' && !excluded) {
            excluded = true;
            at += 1;
            break;
          }
          in_piece = true;
          piece_start = at;
        }
        at += c.length;
        break;
    }
  }
  // Flushes a piece that runs to the end of the query.
  end_piece(query.size());
  return reader.terms;
}

}  // namespace lumo
