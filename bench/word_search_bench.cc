// The cost of lumo::search in the modes word and forms: single words (the
// commonest, a rare one, the largest group of forms, and the slowest of
// every word of the corpus), phrases, five terms, a hostile query, and the
// order by relevance; and in the mode substring, the server's default. A
// page of 20 verses unless the name says "all".
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "lumo/lumo.h"
#include "search/word_index.h"

namespace {

lumo::SearchOptions options(lumo::SearchMode mode, std::optional<std::size_t> limit = 20,
                            lumo::SearchOrder order = lumo::SearchOrder::Canonical) {
  lumo::SearchOptions o;
  o.mode = mode;
  o.limit = limit;
  o.order = order;
  return o;
}

void run(benchmark::State& state, const std::string& query, lumo::SearchOptions o) {
  std::size_t count = 0;
  for (auto _ : state) {
    const lumo::SearchAnswer answer = lumo::search(query, o);
    count = answer.count;
    benchmark::DoNotOptimize(answer.verses.data());
  }
  state.counters["verses"] = static_cast<double>(count);
}

void word(benchmark::State& state, const std::string& query) {
  run(state, query, options(lumo::SearchMode::Word));
}
void forms(benchmark::State& state, const std::string& query) {
  run(state, query, options(lumo::SearchMode::Forms));
}
void word_all(benchmark::State& state, const std::string& query) {
  run(state, query, options(lumo::SearchMode::Word, std::nullopt));
}
void substring(benchmark::State& state, const std::string& query) {
  run(state, query, options(lumo::SearchMode::Substring));
}
void relevance(benchmark::State& state, const std::string& query) {
  run(state, query, options(lumo::SearchMode::Word, 20, lumo::SearchOrder::Relevance));
}

// The processor time of this thread, which other work on the machine does
// not inflate, in microseconds.
double thread_microseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Every word of the corpus alone, in both modes: the slowest one's time.
void slowest_single_word(benchmark::State& state, lumo::SearchMode mode) {
  const lumo::WordIndex index = lumo::word_index();
  double slowest = 0;
  std::string slowest_word;
  for (auto _ : state) {
    for (lumo::WordId w = 0; w < index.words; ++w) {
      const std::string query(lumo::spelling(index, w));
      // The best of three, as a benchmark's repetitions would take it,
      // in processor time, as the benchmarks' CPU column.
      double best = 1e9;
      for (int i = 0; i < 3; ++i) {
        const double start = thread_microseconds();
        benchmark::DoNotOptimize(lumo::search(query, options(mode)).count);
        best = std::min(best, thread_microseconds() - start);
      }
      if (best > slowest) {
        slowest = best;
        slowest_word = query;
      }
    }
  }
  state.counters["slowest_us"] = slowest;
  state.SetLabel(slowest_word);
}

BENCHMARK_CAPTURE(word, the, std::string("the"));
BENCHMARK_CAPTURE(word, lord, std::string("lord"));
BENCHMARK_CAPTURE(word, rare, std::string("syrophenician"));
BENCHMARK_CAPTURE(word, unknown, std::string("qqq"));
BENCHMARK_CAPTURE(forms, go, std::string("go"));
BENCHMARK_CAPTURE(forms, be, std::string("be"));
BENCHMARK_CAPTURE(word, phrase_of_the, std::string("\"of the\""));
BENCHMARK_CAPTURE(word, phrase_in_the_beginning, std::string("\"in the beginning\""));
BENCHMARK_CAPTURE(forms, phrase_love_one_another, std::string("\"love one another\""));
BENCHMARK_CAPTURE(word, five_common_terms, std::string("the and of to that"));
BENCHMARK_CAPTURE(forms, five_terms, std::string("god world love son life"));
BENCHMARK_CAPTURE(word, excluded, std::string("lord -god"));
BENCHMARK_CAPTURE(word, hostile_e_50000, [] {
  std::string query;
  for (int i = 0; i < 50000; ++i) query += "e ";
  return query;
}());
BENCHMARK_CAPTURE(word_all, lord, std::string("lord"));
BENCHMARK_CAPTURE(substring, lord, std::string("lord"));
BENCHMARK_CAPTURE(substring, the, std::string("the"));
BENCHMARK_CAPTURE(substring, hostile_e_50000, [] {
  std::string query;
  for (int i = 0; i < 50000; ++i) query += "e ";
  return query;
}());
BENCHMARK_CAPTURE(relevance, lord, std::string("lord"));
BENCHMARK_CAPTURE(slowest_single_word, word, lumo::SearchMode::Word)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(slowest_single_word, forms, lumo::SearchMode::Forms)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
