#!/usr/bin/env bash
# The same bytes of lumo_app in two forms, side by side in one hyperfine run:
#   installed  a copy made as a package install makes it, then (as root) the
#              page cache dropped, as after a reboot; measured warm
#   fresh      a copy written in one large write after the drop, as the linker
#              writes its output: the form a build tree measures
# and a static no-op program as the floor of starting a process. Goals:
#   -s lord, -s zzzq, -s '{}', -l gen-rev   installed / fresh    <= 1.1
#   -l "Jn 3:16"                            either form / no-op  <= 1.2
# Then the minor page faults of each command in each form. Builds nothing but
# the no-op program (with cc).
# Usage: bench/compare_installed.sh [path/to/lumo_app]   (default build/lumo_app)
# shellcheck source=bench/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [[ ! -x /usr/bin/time ]]; then
  apt-get update -qq && apt-get install -y -qq time > /dev/null
fi

installed="$scratch/installed/lumo_app"
fresh="$scratch/fresh/lumo_app"
noop="$scratch/noop"
install_copy "$app" "$installed"
drop_page_cache
mkdir -p "$(dirname "$fresh")"
dd if="$app" of="$fresh" bs=64M status=none
chmod 755 "$fresh"
echo 'int main(void) { return 0; }' | "${CC:-cc}" -O2 -static -x c - -o "$noop"
describe_machine

commands=(
  "-s lord"
  "-s zzzq"
  "-s '{}'"
  "-l gen-rev"
  "-l 'Jn 3:16'"
)
runs=()
for i in "${!commands[@]}"; do
  runs+=(-n "fresh_$i" "$fresh ${commands[$i]}" -n "installed_$i" "$installed ${commands[$i]}")
done
hyperfine -N --warmup 20 --min-runs 100 --output=pipe --export-csv "$csv" \
  "${runs[@]}" -n noop "$noop" > /dev/null

# Columns: command,mean,stddev,median,user,system,min,max (seconds). Besides
# the mean, the processor time (user + system), which other load on the
# machine disturbs less than the time from start to end.
printf '%s\n' "${commands[@]}" | awk -F, -v csv="$csv" -v last="${#commands[@]}" '
  BEGIN {
    while ((getline line < csv) > 0) {
      split(line, f, ","); mean[f[1]] = f[2]; cpu[f[1]] = f[5] + f[6]
    }
  }
  {
    fresh = "fresh_" NR - 1; installed = "installed_" NR - 1
    printf "lumo_app %-14s fresh %6.2f ms  installed %6.2f ms  installed/fresh %.2f%s\n", $0,
      mean[fresh] * 1000, mean[installed] * 1000, mean[installed] / mean[fresh],
      NR < last ? " (goal <= 1.1)" : ""
    printf "  processor time        fresh %6.2f ms  installed %6.2f ms  installed/fresh %.2f\n",
      cpu[fresh] * 1000, cpu[installed] * 1000, cpu[installed] / cpu[fresh]
  }
  END {
    printf "no-op program           %6.2f ms, processor time %.2f ms\n", mean["noop"] * 1000,
      cpu["noop"] * 1000
    printf "lumo_app -l \"Jn 3:16\" / no-op: fresh %.2f, installed %.2f (goal <= 1.2)\n",
      mean["fresh_" last - 1] / mean["noop"], mean["installed_" last - 1] / mean["noop"]
  }'

# Minor page faults, with the output going into a pipe as it does above. They
# include the faults the kernel takes inside a MADV_POPULATE_READ call.
faults() {
  local program=$1
  shift
  /usr/bin/time -f %R -o "$scratch/faults" "$program" "$@" | cat > /dev/null
  cat "$scratch/faults"
}
arguments=()
for command in "${commands[@]}"; do
  eval "arguments=($command)"
  printf 'page faults %-14s fresh %4s  installed %4s\n' "$command" \
    "$(faults "$fresh" "${arguments[@]}")" "$(faults "$installed" "${arguments[@]}")"
done
printf 'page faults no-op program     %4s\n' "$(faults "$noop")"
