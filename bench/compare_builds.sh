#!/usr/bin/env bash
# Two builds of lumo_app side by side in one hyperfine run, so that a change
# is judged under the same load: every whole-process command of docs/performance.md's
# performance table, each given to both programs in turn, then the ratio of
# the new mean to the old (below 1.00: faster). Writes into a pipe, as the
# other comparison scripts do, and measures both in the installed form
# (common.sh).
# Usage: bench/compare_builds.sh OLD_LUMO_APP NEW_LUMO_APP
# shellcheck source=bench/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$2"
old="$scratch/old/lumo_app"
new="$scratch/new/lumo_app"
install_copy "$(realpath "$1")" "$old"
install_copy "$app" "$new"
drop_page_cache
describe_machine

commands=(
  "-s lord"
  "-s 'god world loved'"
  "-s '{}'"
  "-l 'Jn 3:16'"
  "-l gen-rev"
)
runs=()
for i in "${!commands[@]}"; do
  runs+=(-n "old_$i" "$old ${commands[$i]}" -n "new_$i" "$new ${commands[$i]}")
done
hyperfine -N --warmup 20 --min-runs 100 --output=pipe --export-csv "$csv" "${runs[@]}" > /dev/null

# Columns: command,mean,stddev,median,user,system,min,max (seconds). Besides
# the mean, the processor time (user + system), which other load on the
# machine disturbs less.
printf '%s\n' "${commands[@]}" | awk -F, -v csv="$csv" '
  BEGIN {
    while ((getline line < csv) > 0) {
      split(line, f, ","); mean[f[1]] = f[2]; cpu[f[1]] = f[5] + f[6]
    }
  }
  {
    old = "old_" NR - 1; new = "new_" NR - 1
    printf "lumo_app %-20s old %7.2f ms  new %7.2f ms  new/old %.2f   processor time new/old %.2f\n",
      $0, mean[old] * 1000, mean[new] * 1000, mean[new] / mean[old], cpu[new] / cpu[old]
  }'
