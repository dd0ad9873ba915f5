#!/usr/bin/env bash
# Whole-process cost of a search against grep over the corpus source file, in
# one hyperfine run, and the peak memory of the largest search:
#   lumo_app -s lord             vs  grep -i -F lord                (goal: ratio <= 0.5)
#   lumo_app -s "god world loved" vs  three chained grep -i -F       (goal: ratio <= 0.5)
#   lumo_app -s "{}"             vs  grep -F '' and cat              (goal: ratio <= 1.0)
#   peak resident memory of lumo_app -s "{}" and -s lord            (goal: <= 16 MiB)
# Measures the installed form of lumo_app (common.sh). Builds nothing.
# Usage: bench/compare_search.sh [path/to/lumo_app]   (default build/lumo_app)
# shellcheck source=bench/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [[ ! -x /usr/bin/time ]]; then
  apt-get update -qq && apt-get install -y -qq time > /dev/null
fi
use_installed_form
describe_machine

# The grep pipeline needs a shell, so every command runs through one and
# hyperfine subtracts the shell's own start-up from each.
grep_i="LC_ALL=C grep -i -F"
hyperfine --warmup 20 --min-runs 100 --output=pipe --export-csv "$csv" \
  -n lumo_lord "$app -s lord" \
  -n grep_lord "$grep_i lord $corpus" \
  -n lumo_three "$app -s 'god world loved'" \
  -n grep_three "$grep_i god $corpus | $grep_i world | $grep_i loved" \
  -n lumo_all "$app -s '{}'" \
  -n grep_all "LC_ALL=C grep -F '' $corpus" \
  -n cat_all "cat $corpus"

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, '
  NR > 1 { mean[$1] = $2 }
  END {
    printf "search lord / grep:             %.2f (goal <= 0.5)\n", mean["lumo_lord"] / mean["grep_lord"]
    printf "search god world loved / grep:  %.2f (goal <= 0.5)\n", mean["lumo_three"] / mean["grep_three"]
    printf "search {} / grep -F \"\":         %.2f (goal <= 1.0)\n", mean["lumo_all"] / mean["grep_all"]
    printf "search {} / cat:                %.2f\n", mean["lumo_all"] / mean["cat_all"]
  }' "$csv"

# Peak resident memory, with the output going into a pipe as it does above.
rss="$scratch/rss"
for search in '{}' lord; do
  /usr/bin/time -f %M -o "$rss" "$app" -s "$search" | cat > /dev/null
  awk -v search="$search" 'END { printf "peak RSS of search %-5s       %.1f MiB (goal <= 16)\n", search ":", $1 / 1024 }' "$rss"
done
