// In-process cost of a lookup: normalising, chunking, resolving, finding and
// printing, with the output counted instead of written.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/run.h"
#include "cli/writer.h"

namespace {

void lookup(benchmark::State& state, const std::string& lookup) {
  lumo::Writer out = lumo::count_writer();
  for (auto _ : state) {
    lumo::run_lookup(out, lookup);
    lumo::flush_writer(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(lumo::writer_bytes_written(out)));
}

BENCHMARK_CAPTURE(lookup, one_verse, std::string("Jn 3:16"));
BENCHMARK_CAPTURE(lookup, combination, std::string("1Sa 2:3-5,7,10; 3; 4:2-4,6"));
BENCHMARK_CAPTURE(lookup, whole_bible, std::string("gen-rev"));

}  // namespace
