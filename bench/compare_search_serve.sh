#!/usr/bin/env bash
# The search's rate on lumo_serve against the rate of one verse, on the same
# server in the same run: wrk -t2 -c64 with keep-alive, the targets taken in
# turn, ROUNDS times each, so that other load on the machine falls on both
# alike. Prints requests per second of each target, the median over the
# rounds, and the search's median over the verse's.
# Usage: bench/compare_search_serve.sh [LUMO_SERVE [THREADS [SECONDS [ROUNDS]]]]
#        default build/lumo_serve, 2 threads, 5 s per run, 3 rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=$(realpath "${1:-build/lumo_serve}")
threads=${2:-2}
seconds=${3:-5}
rounds=${4:-3}
[[ -x $serve ]] || { echo "no executable lumo_serve at $serve" >&2; exit 1; }
bash .ci/ensure_packages.sh wrk curl

# A free port, which the server names as it starts.
log=$(mktemp)
"$serve" --listen 127.0.0.1:0 --threads "$threads" --no-access-log 2>"$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$log"' EXIT
port=
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { cat "$log" >&2; exit 1; }

targets=(
  "/john%203:16"
  "/v1/search?q=lord&mode=word&limit=20"
  "/v1/search?q=go&mode=forms&limit=20"
  "/v1/search?q=%22love+one+another%22&mode=word&limit=20"
  "/v1/search?q=lord&limit=20"
)
declare -A rates
for round in $(seq "$rounds"); do
  for target in "${targets[@]}"; do
    rate=$(wrk -t2 -c64 -d"${seconds}s" "http://127.0.0.1:$port$target" |
      awk '/^Requests\/sec:/ {print $2}')
    rates[$target]+="$rate "
  done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg), $threads server threads, $rounds rounds of ${seconds} s"
verse=$(median <<<"${rates[${targets[0]}]}")
for target in "${targets[@]}"; do
  rate=$(median <<<"${rates[$target]}")
  printf '%-60s %10.0f requests/s  %.2f of the verse\n' "$target" "$rate" \
    "$(awk -v a="$rate" -v b="$verse" 'BEGIN {print a / b}')"
done
