// In-process cost of the study calls: a verse's marks and numbers, the
// places of a Strong's number, and a lexicon entry.
#include <benchmark/benchmark.h>

#include <string>

#include "lumo/study.h"

namespace {

void marks_of_a_chapter(benchmark::State& state) {
  // Psalm 119, the longest chapter: what a reader's page asks for at most.
  for (auto _ : state)
    for (std::size_t index = 15898; index < 15898 + 176; ++index)
      benchmark::DoNotOptimize(lumo::verse_marks(index));
}

void numbers_of_a_chapter(benchmark::State& state) {
  for (auto _ : state)
    for (std::size_t index = 15898; index < 15898 + 176; ++index)
      benchmark::DoNotOptimize(lumo::verse_strongs(index));
}

void places_of_a_number(benchmark::State& state, const std::string& number) {
  std::size_t places = 0;
  for (auto _ : state) {
    const auto found = lumo::find_strong(number);
    places = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["places"] = static_cast<double>(places);
}

void lexicon_entry(benchmark::State& state, const std::string& number) {
  for (auto _ : state) benchmark::DoNotOptimize(lumo::lexicon_entry(number));
}

BENCHMARK(marks_of_a_chapter);
BENCHMARK(numbers_of_a_chapter);
BENCHMARK_CAPTURE(places_of_a_number, common_H3068, std::string("H3068"));
BENCHMARK_CAPTURE(places_of_a_number, spake_H1696, std::string("H1696"));
BENCHMARK_CAPTURE(places_of_a_number, rare_G1145, std::string("G1145"));
BENCHMARK_CAPTURE(lexicon_entry, H7225, std::string("H7225"));

}  // namespace
