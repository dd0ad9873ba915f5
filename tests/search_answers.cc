// Answers searches for tests/search_model_test.py through the public call:
// reads one search a line, "MODE\tSCOPE\tOFFSET\tLIMIT\tORDER\tQUERY" (LIMIT
// "-" for none), and writes for each one JSON line: {"terms": [...],
// "count": n, "total": n, "verses": [[index, [[start, end], ...]], ...]}, or
// {"error": "..."}.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace {

// Splits on the first five tabs only, so the query field keeps any tabs of its own. A line with
// fewer than five tabs throws std::runtime_error, which main does not catch, so the run ends
// there.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    const std::size_t tab = line.find('\t', at);
    if (tab == std::string::npos) throw std::runtime_error("expected six fields: " + line);
    fields.push_back(line.substr(at, tab - at));
    at = tab + 1;
  }
  fields.push_back(line.substr(at));
  return fields;
}

// Writes the text as a JSON string by putting a backslash before each '"' and '\\'. Every other
// byte goes out unchanged.
void write_string(const std::string& text) {
  std::cout << '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') std::cout << '\\';
    std::cout << c;
  }
  std::cout << '"';
}

}  // namespace

int main() {
  for (std::string line; std::getline(std::cin, line);) {
    const std::vector<std::string> fields = fields_of(line);
    lumo::SearchOptions options;
    // value() throws std::bad_optional_access on an unknown mode or order name, and stoul throws
    // on a bad number. Both happen outside the try, so only errors from search itself become error
    // lines.
    options.mode = lumo::search_mode_named(fields[0]).value();
    options.scope = fields[1];
    options.offset = std::stoul(fields[2]);
    // "-" leaves limit unset, which means no limit.
    if (fields[3] != "-") options.limit = std::stoul(fields[3]);
    options.order = lumo::search_order_named(fields[4]).value();
    try {
      const lumo::SearchAnswer answer = lumo::search(fields[5], options);
      std::cout << "{\"terms\": [";
      for (std::size_t i = 0; i < answer.terms.size(); ++i) {
        if (i > 0) std::cout << ", ";
        write_string(answer.terms[i]);
      }
      std::cout << "], \"count\": " << answer.count << ", \"total\": " << answer.total_matches
                << ", \"verses\": [";
      for (std::size_t i = 0; i < answer.verses.size(); ++i) {
        const lumo::SearchHit& hit = answer.verses[i];
        // A hit is written as [verse, [[start, end], ...]], with a comma before every element but
        // the first. For example, verse 5 with matches 17–20 and 30–33 gives [5, [[17, 20], [30,
        // 33]]].
        std::cout << (i > 0 ? ", [" : "[") << hit.verse << ", [";
        for (std::size_t m = 0; m < hit.matches.size(); ++m)
          std::cout << (m > 0 ? ", [" : "[") << hit.matches[m].start << ", " << hit.matches[m].end
                    << "]";
        std::cout << "]]";
      }
      std::cout << "]}\n";
    } catch (const std::invalid_argument& error) {
      // Only std::invalid_argument, which search throws for a query or scope it cannot read, turns
      // into an error line. The loop then goes on with the next search.
      std::cout << "{\"error\": ";
      write_string(error.what());
      std::cout << "}\n";
    }
  }
  return 0;
}
