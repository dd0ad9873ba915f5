#!/usr/bin/env bash
# Whole-process cost of a lookup against the floor of starting any process:
#   lumo_app -l "Jn 3:16"  vs  /bin/true                     (goal: ratio <= 1.0)
#   lumo_app -l gen-rev    vs  cat of the corpus source file  (goal: ratio <= 2)
# Measures the installed form of lumo_app (common.sh).
# Usage: bench/compare_lookup.sh [path/to/lumo_app]   (default build/lumo_app)
# shellcheck source=bench/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
use_installed_form
describe_machine

hyperfine -N --warmup 20 --min-runs 200 --output=pipe --export-csv "$csv" \
  -n lookup_verse "$app -l 'Jn 3:16'" \
  -n true "/bin/true" \
  -n lookup_bible "$app -l gen-rev" \
  -n cat_corpus "cat $corpus"

# Columns: command,mean,stddev,median,user,system,min,max (seconds).
awk -F, '
  NR > 1 { mean[$1] = $2 }
  END {
    printf "lookup \"Jn 3:16\" / true:      %.2f (goal <= 1.0)\n", mean["lookup_verse"] / mean["true"]
    printf "lookup gen-rev / cat corpus:  %.2f (goal <= 2)\n", mean["lookup_bible"] / mean["cat_corpus"]
  }' "$csv"
