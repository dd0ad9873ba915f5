// Normalisation, reference splitting and chunking against a literal model:
// ICU's lower-casing, the trim, 21 replacements one character at a time, the
// deletion of '.', the 14 pair passes each as its own left-to-right pass,
// then a cut at every ';' and a scan for the first delimiter of each chunk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "icu_lower.h"
#include "lookup/normalize.h"
#include "models/search_parse_model.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace {

std::string replace_pairs(const std::string& text, std::string_view pair, char replacement) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, pair) == 0) {
      out += replacement;
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string model_normalize(std::string_view lookup) {
  std::string text = lumo::model::trim(lumo::icu_lower(lookup));
  for (const char c : std::string_view("_()!^$#@<>|\\/&={}`~[]"))
    for (char& t : text)
      if (t == c) t = ' ';
  std::string without_dots;
  for (const char c : text)
    if (c != '.') without_dots += c;
  text = without_dots;
  for (int i = 0; i < 4; ++i) text = replace_pairs(text, "  ", ' ');
  for (const char d : std::string_view(",:;-+")) {
    text = replace_pairs(text, std::string{' ', d}, d);
    text = replace_pairs(text, std::string{d, ' '}, d);
  }
  return text;
}

// Each reference as its chunks, every chunk followed by the delimiter that
// ended it, or by '$' when it ran to the end.
std::vector<std::string> model_chunks(const std::string& normalized) {
  std::vector<std::string> references(1);
  for (const char c : normalized) {
    if (c == ';') {
      references.emplace_back();
    } else {
      references.back() += c;
    }
  }
  std::vector<std::string> chunked;
  for (const std::string& reference : references) {
    std::string rest = lumo::model::trim(reference);
    std::string chunks;
    while (!rest.empty()) {
      const std::size_t k = rest.find_first_of(" +,-:;");
      if (k == std::string::npos) {
        chunks += "[" + rest + "]$";
        rest.clear();
      } else {
        chunks += "[" + rest.substr(0, k) + "]" + rest[k];
        rest.erase(0, k + 1);
      }
    }
    chunked.push_back(chunks);
  }
  return chunked;
}

char delimiter_char(lumo::Delimiter delimiter) {
  switch (delimiter) {
    case lumo::Delimiter::Space:
      return ' ';
    case lumo::Delimiter::Colon:
      return ':';
    case lumo::Delimiter::Comma:
      return ',';
    case lumo::Delimiter::Dash:
      return '-';
    case lumo::Delimiter::Plus:
      return '+';
    case lumo::Delimiter::Semicolon:
      return ';';
    case lumo::Delimiter::End:
      break;
  }
  return '$';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view lookup(reinterpret_cast<const char*>(data), size);
  if (!lumo::is_valid_utf8(lookup)) return 0;
  const std::string normalized = lumo::normalize_lookup(lookup);
  if (size > 8192) return 0;  // long inputs only look for cost; the model is slow
  FUZZ_CHECK(normalized == model_normalize(lookup));

  std::vector<std::string> chunked;
  for (const std::string_view reference : lumo::split_references(normalized)) {
    std::string chunks;
    std::string_view rest = lumo::trim_white_space(reference);
    while (!rest.empty()) {
      const lumo::Chunk chunk = lumo::next_chunk(rest);
      chunks += "[" + std::string(chunk.text) + "]" + delimiter_char(chunk.delimiter);
      rest = chunk.rest;
    }
    chunked.push_back(chunks);
  }
  FUZZ_CHECK(chunked == model_chunks(normalized));
  return 0;
}
