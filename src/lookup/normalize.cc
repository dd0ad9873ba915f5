#include "lookup/normalize.h"

#include <array>

#include "text/ascii.h"
#include "text/unicode.h"

namespace lumo {

namespace {

// Bracket-like punctuation that stands for a space in a reference.
constexpr std::array<bool, 256> SpaceLike = byte_set("_()!^$#@<>|\\/&={}`~[]");

struct PairRule {
  char first;
  char second;
  char replacement;
};

// Applied in this order, each once. Four halvings shorten runs of up to 16
// spaces to one; the rest drop one space on either side of a delimiter.
constexpr std::array<PairRule, 14> PairRules = {{
    {' ', ' ', ' '},
    {' ', ' ', ' '},
    {' ', ' ', ' '},
    {' ', ' ', ' '},
    {' ', ',', ','},
    {',', ' ', ','},
    {' ', ':', ':'},
    {':', ' ', ':'},
    {' ', ';', ';'},
    {';', ' ', ';'},
    {' ', '-', '-'},
    {'-', ' ', '-'},
    {' ', '+', '+'},
    {'+', ' ', '+'},
}};

// One left-to-right pass replacing every non-overlapping occurrence of the
// rule's two bytes by its one byte, in place.
void apply_pair_rule(std::string& text, const PairRule& rule) {
  std::size_t out = 0;
  std::size_t in = 0;
  while (in < text.size()) {
    if (in + 1 < text.size() && text[in] == rule.first && text[in + 1] == rule.second) {
      text[out++] = rule.replacement;
      in += 2;
    } else {
      text[out++] = text[in++];
    }
  }
  text.resize(out);
}

// The delimiter that each byte stands for; End for every byte that is none.
constexpr std::array<Delimiter, 256> make_delimiters() {
  std::array<Delimiter, 256> table{};
  table[' '] = Delimiter::Space;
  table[':'] = Delimiter::Colon;
  table[','] = Delimiter::Comma;
  table['-'] = Delimiter::Dash;
  table['+'] = Delimiter::Plus;
  table[';'] = Delimiter::Semicolon;
  return table;
}

constexpr std::array<Delimiter, 256> Delimiters = make_delimiters();

}  // namespace

std::string normalize_lookup(std::string_view lookup) {
  const std::string lowered = to_lower_full(lookup);
  const std::string_view trimmed = trim_white_space(lowered);
  std::string text;
  text.reserve(trimmed.size());
  for (const char c : trimmed) {
    if (c == '.') continue;
    text.push_back(SpaceLike[static_cast<unsigned char>(c)] ? ' ' : c);
  }
  for (const PairRule& rule : PairRules) apply_pair_rule(text, rule);
  return text;
}

std::vector<std::string_view> split_references(std::string_view normalized) {
  std::vector<std::string_view> references;
  while (true) {
    const std::size_t semicolon = normalized.find(';');
    references.push_back(normalized.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return references;
    normalized.remove_prefix(semicolon + 1);
  }
}

Chunk next_chunk(std::string_view remaining) {
  // The delimiters are ASCII, so no byte of a multi-byte character can match.
  for (std::size_t at = 0; at < remaining.size(); ++at) {
    const Delimiter delimiter = Delimiters[static_cast<unsigned char>(remaining[at])];
    if (delimiter != Delimiter::End)
      return {remaining.substr(0, at), delimiter, remaining.substr(at + 1)};
  }
  return {remaining, Delimiter::End, {}};
}

}  // namespace lumo
