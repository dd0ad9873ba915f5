// The recognizer of references in prose: references per second and bytes of
// prose per second on about a megabyte of generated text (one reference in
// every ~38 bytes), and the worst shapes of a megabyte that its linear scan
// must still get through, among them a single reference of some 240,000
// list parts and one sentence of weak forms that wait for their context
// (goal: under 50 ms each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumo/lumo.h"

namespace {

constexpr std::size_t Megabyte = 1 << 20;

std::string prose_with_references() {
  static const std::vector<std::string> references = {
      "John 3:16",        "1 Jn 4:8",      "Song of Songs 2:1, 4", "Ps 23",
      "Rom 8:28\u201339", "Gen. 1:1; 2:3", "First Peter 5:7",      "Jude 3",
      "Phil 4:13 (KJV)",  "Is 53:5",       "Matt 5:3-12",          "2 Kgs 2:11",
  };
  static const std::vector<std::string> sentences = {
      "I am 7 years old and we read ",        "Please mark 8 boxes, then see ",
      "Mark my words: the passage is ",       "Job was perfect, as the text in ",
      "The café closes at 5 \u2014 compare ", "Numbers 1 to 10 are fine; also ",
  };
  std::string text;
  for (std::size_t i = 0; text.size() < Megabyte; ++i)
    text += sentences[i % sentences.size()] + references[i % references.size()] + ". ";
  return text;
}

void prose(benchmark::State& state) {
  const std::string text = prose_with_references();
  std::size_t found = 0;
  for (auto _ : state) {
    found = lumo::find_references(text).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * found));
}
BENCHMARK(prose)->Unit(benchmark::kMillisecond);

std::string repeated(const std::string& piece) {
  std::string text;
  while (text.size() < Megabyte) text += piece;
  return text;
}

void worst_case(benchmark::State& state, const std::string& piece) {
  const std::string text = repeated(piece);
  for (auto _ : state) benchmark::DoNotOptimize(lumo::find_references(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(worst_case, short_lists_back_to_back, std::string("Gen 1:1, 2, "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, references_back_to_back, std::string("Jn 3:16;"))
    ->Unit(benchmark::kMillisecond);
// Five bytes a reference, more than a reservation of one per eight would hold.
BENCHMARK_CAPTURE(worst_case, chapters_back_to_back, std::string("Jn 3 "))
    ->Unit(benchmark::kMillisecond);
// Weak forms that wait for their context: one sentence of a megabyte that
// never gives it (a single look-ahead reads it), and short sentences each
// settled by the reference after the weak form.
BENCHMARK_CAPTURE(worst_case, weak_forms_without_context, std::string("Lam 3, "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, weak_forms_settled_after, std::string("Lam 3, Jn 3:16. "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, ordinals_without_books, std::string("1 "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, one_long_word, std::string("a"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, names_without_numbers, std::string("Song of "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, spaces_and_dashes, std::string("Ps 1 \u2014 \u2014 "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, out_of_range, std::string("Ps 151:200-999 "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worst_case, letters_glued_to_digits, std::string("a1 "))
    ->Unit(benchmark::kMillisecond);

// One reference whose list runs through the whole megabyte: "Ps 119:1, 2, 3,
// ..." (every verse of the psalm, over and over) and "Ps 1; 2; 3; ...".
std::string one_long_list(const std::string& opening, const std::string& joiner, unsigned count) {
  std::string text = opening;
  for (unsigned i = 1; text.size() < Megabyte; ++i) text += joiner + std::to_string(1 + i % count);
  return text;
}

void one_reference(benchmark::State& state, const std::string& text) {
  std::size_t parts = 0;
  for (auto _ : state) {
    const std::vector<lumo::FoundReference> found = lumo::find_references(text);
    parts = found.size() == 1 ? found[0].ranges.size() : 0;
    benchmark::DoNotOptimize(parts);
  }
  if (parts < 200000) state.SkipWithError("the list did not read as one reference");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * parts));
}
BENCHMARK_CAPTURE(one_reference, verse_list, one_long_list("Ps 119:1", ", ", 176))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(one_reference, chapter_list, one_long_list("Ps 1", "; ", 150))
    ->Unit(benchmark::kMillisecond);

}  // namespace
