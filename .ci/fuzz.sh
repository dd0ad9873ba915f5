#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang and runs each for a bounded time,
# starting from the seed corpora in fuzz/seeds. Any finding fails the run; the
# input that caused it is left in the working directory as crash-* / leak-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${LUMO_FUZZ_SECONDS:-12}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMO_FUZZ=ON \
  -DLUMO_BUILD_TESTS=OFF -DLUMO_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in search_parse lookup_normalize run_lookup run_search command_line; do
  mkdir -p "$work/$target"
  echo "fuzz_$target: ${seconds}s"
  build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work/$target" "fuzz/seeds/$target" 2>&1 | tail -n 12
done
