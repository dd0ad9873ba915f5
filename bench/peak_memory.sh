#!/usr/bin/env bash
# Peak resident memory of lumo_app on its heaviest inputs (goal: <= 64 MiB
# each), measured with GNU time on the installed form of lumo_app (common.sh).
# Usage: bench/peak_memory.sh [path/to/lumo_app]
# shellcheck source=bench/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [[ ! -x /usr/bin/time ]]; then
  apt-get update -qq && apt-get install -y -qq time > /dev/null
fi
use_installed_form

peak() {
  local name=$1
  shift
  # Through a pipe: writing to /dev/null would never touch the output pages.
  /usr/bin/time -f %M -o "$csv" "$app" "$@" | cat > /dev/null
  awk -v name="$name" '{ printf "%-34s %6.1f MiB\n", name, $1 / 1024 }' "$csv"
}

semicolons=$(printf ';%.0s' $(seq 100000))
long_term=$(printf 'e%.0s' $(seq 100000))
many=()
for ((i = 0; i < 5000; i++)); do many+=(-l "Jn 3:16"); done
megabyte=()
for ((i = 0; i < 10; i++)); do megabyte+=(-c "${long_term}"); done

peak 'search "{}" (every verse)' -s '{}'
peak 'lookup gen-rev (every verse)' -l gen-rev
peak 'search of 100,000 characters' -s "$long_term"
peak 'lookup of 100,000 semicolons' -l "$semicolons"
peak '10,000 arguments' "${many[@]}"
peak '1 MB of arguments' "${megabyte[@]}"
