// In-process cost of a search: parsing and matching over the whole corpus,
// and the complete search with its output counted instead of written.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/run.h"
#include "cli/writer.h"
#include "search/matcher.h"
#include "search/parse.h"

namespace {

// find_hits times only parsing and matching and keeps the hit count as a counter. whole_search
// adds run_search writing into a counting writer, so formatting is measured without any real
// output. Each benchmark's query string is fixed.
void find_hits(benchmark::State& state, const std::string& search) {
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto found = lumo::find_search_hits(lumo::parse_search_string(search));
    hits = found.size();
    // Passing the result's data keeps the compiler from dropping the search as unused.
    benchmark::DoNotOptimize(found.data());
  }
  // Every iteration runs the same query, so the last count stands for all.
  state.counters["hits"] = static_cast<double>(hits);
}

void whole_search(benchmark::State& state, const std::string& search) {
  lumo::Writer out = lumo::count_writer();
  for (auto _ : state) {
    lumo::run_search(out, search);
    lumo::flush_writer(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(lumo::writer_bytes_written(out)));
}

BENCHMARK_CAPTURE(find_hits, lord, std::string("lord"));
BENCHMARK_CAPTURE(find_hits, rare_word, std::string("syrophenician"));
BENCHMARK_CAPTURE(find_hits, three_words, std::string("god world loved"));
BENCHMARK_CAPTURE(find_hits, phrase, std::string("{in the beginning}"));
BENCHMARK_CAPTURE(find_hits, one_letter, std::string("z"));
BENCHMARK_CAPTURE(find_hits, common_word, std::string("the"));
BENCHMARK_CAPTURE(find_hits, no_hit, std::string("qqq"));
BENCHMARK_CAPTURE(find_hits, every_verse, std::string("{}"));
BENCHMARK_CAPTURE(whole_search, lord, std::string("lord"));
BENCHMARK_CAPTURE(whole_search, every_verse, std::string("{}"));

}  // namespace
