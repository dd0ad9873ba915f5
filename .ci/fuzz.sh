#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang and runs each for a bounded time,
# starting from the seed corpora in fuzz/seeds. The targets and the largest
# input of each come from fuzz/targets.txt, the list fuzz/CMakeLists.txt
# builds from. An input slower than the timeout or heavier than the memory
# limit is a finding too. Any finding fails the run; the input that caused
# it is left in the working directory as crash-* / timeout-* / oom-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${LUMO_FUZZ_SECONDS:-20}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMO_FUZZ=ON \
  -DLUMO_BUILD_TESTS=OFF -DLUMO_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while read -r target max_len; do
  [[ -z "$target" || "$target" == \#* ]] && continue
  mkdir -p "$work/$target"
  echo "fuzz_$target: ${seconds}s, inputs up to $max_len bytes"
  build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len="$max_len" -timeout=2 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work/$target" "fuzz/seeds/$target" < /dev/null 2>&1 |
    tail -n 12
done < fuzz/targets.txt
