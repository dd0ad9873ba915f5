#!/usr/bin/env bash
# lumo_serve against nginx serving the same bytes as static files, side by
# side in one run, with the same number of workers (lumo_serve --threads N,
# nginx worker_processes N) and keep-alive:
#   - /john 3:16 under wrk -c64, in ROUNDS rounds that take turns
#     between lumo_serve without its access log, nginx, and lumo_serve with
#     its access log written to a file: the medians of requests per second,
#     p99 latency and requests per second of processor time (per core), at
#     full rate and, for the p99, also paced (each connection waits 1 ms
#     after each answer), so that every server meets the same load: at full
#     rate wrk shares the cores with the server, and the p99 depends on how
#     the scheduler shares them out; and how often wrk's threads sleep at
#     full rate, waiting for answers, which tells which side is the
#     bottleneck;
#   - a chapter, /data/kjv/JHN/3, on lumo_serve alone: requests per second
#     and per second of its processor time;
#   - the whole Bible, /v1/lookup?q=gen-rev (streamed in chunks), against a
#     static file of the same size: requests and bytes per second, p99;
#   - lumo_serve's peak resident memory (VmHWM) after that load, and what
#     1000 idle connections add to its resident memory.
# PLACEMENT "shared" lets the scheduler place the servers and wrk (two wrk
# threads) on all the cores; "apart" gives the servers the first THREADS
# cores and wrk the others, one wrk thread each, so that no core is shared
# and the latency is the server's, not the time its threads or wrk's wait for
# a core (at full rate the faster server leaves wrk the bottleneck, and wrk's
# answers wait while its threads take turns).
# nginx (Debian's nginx-light) and wrk are installed when missing; nginx
# keeps its configuration, logs and files in a scratch folder removed on
# exit. Only measures.
# Usage: bench/compare_serve.sh [LUMO_SERVE [THREADS [SECONDS [ROUNDS [PLACEMENT]]]]]
#        default build/lumo_serve, 2 threads, 10 s per wrk run (3 at least),
#        5 rounds, shared.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=$(realpath "${1:-build/lumo_serve}")
threads=${2:-2}
seconds=${3:-10}
rounds=${4:-5}
placement=${5:-shared}
((seconds >= 3)) || { echo "runs of at least 3 s are needed to count wrk's sleeps" >&2; exit 1; }
[[ -x $serve ]] || { echo "no executable lumo_serve at $serve" >&2; exit 1; }
cores=$(nproc)
case $placement in
  shared)
    on_servers=()
    on_wrk=()
    wrk_threads=2
    ;;
  apart)
    ((threads < cores)) ||
      { echo "apart needs more than $threads cores, one at least for wrk; this machine has $cores" >&2; exit 1; }
    on_servers=(taskset -c "0-$((threads - 1))")
    on_wrk=(taskset -c "$threads-$((cores - 1))")
    wrk_threads=$((cores - threads))
    ;;
  *) echo "placement is shared or apart, not $placement" >&2; exit 1 ;;
esac
bash .ci/ensure_packages.sh nginx-light wrk curl python3

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

serve_port=18801
nginx_port=18802
logged_port=18803
wait_for() {
  for _ in $(seq 100); do
    curl -fsS -o /dev/null "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no answer from $1" >&2
  cat "$scratch/serve.log" "$scratch/nginx/logs/error.log" >&2 2>/dev/null || true
  exit 1
}

"${on_servers[@]}" "$serve" --listen "127.0.0.1:$serve_port" --threads "$threads" --no-access-log 2>"$scratch/serve.log" &
serve_pid=$!
pids+=("$serve_pid")
wait_for "http://127.0.0.1:$serve_port/healthz"
# The same server with its access log on, written to a file.
"${on_servers[@]}" "$serve" --listen "127.0.0.1:$logged_port" --threads "$threads" 2>"$scratch/access.log" &
logged_pid=$!
pids+=("$logged_pid")
wait_for "http://127.0.0.1:$logged_port/healthz"

# The static files hold exactly the bytes lumo_serve answers with. nginx's
# workers run as an unprivileged user, which must be able to read them.
mkdir -p "$scratch/site" "$scratch/nginx/logs" "$scratch/nginx/tmp"
chmod 755 "$scratch" "$scratch/site"
curl -fsS -o "$scratch/site/john.json" "http://127.0.0.1:$serve_port/john%203:16"
curl -fsS -o "$scratch/site/bible.json" "http://127.0.0.1:$serve_port/v1/lookup?q=gen-rev"

# nginx as it is usually set up to serve files fast: sendfile, no access log,
# keep-alive connections not recycled (lumo_serve never recycles them either).
cat >"$scratch/nginx/nginx.conf" <<EOF
worker_processes $threads;
pid $scratch/nginx/nginx.pid;
error_log $scratch/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  default_type application/json;
  access_log off;
  sendfile on;
  tcp_nopush on;
  tcp_nodelay on;
  keepalive_requests 100000000;
  keepalive_timeout 10s;
  client_body_temp_path $scratch/nginx/tmp;
  proxy_temp_path $scratch/nginx/tmp;
  fastcgi_temp_path $scratch/nginx/tmp;
  uwsgi_temp_path $scratch/nginx/tmp;
  scgi_temp_path $scratch/nginx/tmp;
  server {
    listen 127.0.0.1:$nginx_port;
    root $scratch/site;
    add_header Access-Control-Allow-Origin *;
  }
}
EOF
"${on_servers[@]}" nginx -p "$scratch/nginx" -c "$scratch/nginx/nginx.conf" -g 'daemon off;' &
nginx_pid=$!
pids+=("$nginx_pid")
wait_for "http://127.0.0.1:$nginx_port/john.json"
cmp -s "$scratch/site/john.json" <(curl -fsS "http://127.0.0.1:$nginx_port/john.json") ||
  { echo "nginx does not serve the same bytes" >&2; exit 1; }

# Processor time, in clock ticks, of a process and its children (nginx's
# workers).
cpu_ticks() {
  local total=0 pid
  for pid in "$1" $(pgrep -P "$1" || true); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$total"
}

# Voluntary context switches of all of a process's threads: for wrk, how
# often its threads ran out of work and slept waiting for answers.
sleeps() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '$1 == "voluntary_ctxt_switches:" {n += $2} END {print n + 0}'
}

# wrk's summary as "requests/s p99_ms bytes/s requests_per_cpu_second
# wrk_sleeps", the fourth from the processor time the server (process $2)
# took meanwhile, the last how many times a second each wrk thread slept,
# counted between the run's first and last second; a third argument, a wrk
# script, paces the requests.
measure() {
  local before
  before=$(cpu_ticks "$2")
  "${on_wrk[@]}" wrk -t"$wrk_threads" -c64 -d"${seconds}s" --timeout 30s --latency ${3:+-s "$3"} "$1" >"$scratch/wrk.txt" &
  local wrk_pid=$! slept
  sleep 1
  slept=$(sleeps "$wrk_pid")
  sleep $((seconds - 2))
  slept=$(($(sleeps "$wrk_pid") - slept))
  wait "$wrk_pid"
  local ticks=$(($(cpu_ticks "$2") - before))
  if grep -qE 'Non-2xx|Socket errors' "$scratch/wrk.txt"; then
    cat "$scratch/wrk.txt" >&2
    echo "errors while measuring $1" >&2
    exit 1
  fi
  awk -v ticks="$ticks" -v hz="$(getconf CLK_TCK)" -v slept="$slept" -v window=$((seconds - 2)) -v threads="$wrk_threads" '
    function ms(v) {
      if (v ~ /us$/) { sub(/us$/, "", v); return v / 1000 }
      if (v ~ /ms$/) { sub(/ms$/, "", v); return v }
      if (v ~ /m$/) { sub(/m$/, "", v); return v * 60000 }
      sub(/s$/, "", v); return v * 1000
    }
    function bytes(v) {
      if (v ~ /GB$/) { sub(/GB$/, "", v); return v * 1024 * 1024 * 1024 }
      if (v ~ /MB$/) { sub(/MB$/, "", v); return v * 1024 * 1024 }
      if (v ~ /KB$/) { sub(/KB$/, "", v); return v * 1024 }
      sub(/B$/, "", v); return v
    }
    /^Requests\/sec/ { rps = $2 }
    /^Transfer\/sec/ { bps = bytes($2) }
    $1 == "99%" { p99 = ms($2) }
    / requests in / { total = $1 }
    END {
      printf "%.0f %.2f %.0f %.0f %.0f\n", rps, p99, bps, (ticks > 0 ? total * hz / ticks : 0),
        slept / threads / window
    }' \
    "$scratch/wrk.txt"
}
kib() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

# Rounds that take turns, so that a change in the machine's load falls on
# every server alike; each line "server requests/s p99 per-cpu wrk-sleeps",
# the server named with "-paced" for the paced runs.
echo 'function delay() return 1 end' >"$scratch/paced.lua"
servers=("off $serve_port /john%203:16 $serve_pid" "nginx $nginx_port /john.json $nginx_pid"
  "on $logged_port /john%203:16 $logged_pid")
for _ in $(seq "$rounds"); do
  for pacing in "" "$scratch/paced.lua"; do
    for server in "${servers[@]}"; do
      read -r who port target pid <<<"$server"
      read -r rps p99 _ per_cpu slept < <(measure "http://127.0.0.1:$port$target" "$pid" "$pacing")
      echo "$who${pacing:+-paced} $rps $p99 $per_cpu $slept" >>"$scratch/rounds.txt"
    done
  done
done
of() { awk -v who="$1" -v column="$2" '$1 == who {print $column}' "$scratch/rounds.txt" | median; }
# A whole chapter (John 3, 36 verses), for the capacity arithmetic: lumo_serve only.
read -r serve_chapter_rps _ _ serve_chapter_per_cpu _ < <(
  measure "http://127.0.0.1:$serve_port/data/kjv/JHN/3" "$serve_pid")
read -r serve_bible_rps serve_bible_p99 serve_bible_bps _ < <(
  measure "http://127.0.0.1:$serve_port/v1/lookup?q=gen-rev" "$serve_pid")
read -r nginx_bible_rps nginx_bible_p99 nginx_bible_bps _ < <(
  measure "http://127.0.0.1:$nginx_port/bible.json" "$nginx_pid")
peak=$(kib "$serve_pid" VmHWM)

# 1000 idle connections: resident memory with them open, less before.
before=$(kib "$serve_pid" VmRSS)
python3 bench/http/hold_connections.py "$serve_port" 1000 idle 3 >"$scratch/hold.txt" &
holder=$!
for _ in $(seq 100); do grep -q ready "$scratch/hold.txt" 2>/dev/null && break; sleep 0.1; done
sleep 0.5
held=$(awk '/ready/ {print $2}' "$scratch/hold.txt")
idle_cost=$(($(kib "$serve_pid" VmRSS) - before))
wait "$holder" || true

echo "each round, requests/s p99-ms requests/CPU-s wrk-sleeps/s (off: no access log, on: access log to a file):"
sed 's/^/  /' "$scratch/rounds.txt"
echo "lumo_serve $("$serve" --version | cut -d' ' -f2), $threads threads; $(nginx -v 2>&1 | sed 's|.*/||')," \
  "worker_processes $threads; wrk -t$wrk_threads -c64 -d${seconds}s --timeout 30s, keep-alive"
echo "$cores cores, ${placement}${on_wrk[*]:+ (wrk: ${on_wrk[*]}; servers: ${on_servers[*]})}, kernel $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg)," \
  "medians of $rounds rounds"
echo "answers: /john 3:16 $(stat -c %s "$scratch/site/john.json") bytes," \
  "/v1/lookup?q=gen-rev $(stat -c %s "$scratch/site/bible.json") bytes"
# A line of the table: what is measured, lumo_serve's figure, nginx's (if
# any, with the ratio of the two) and the goal.
row() {
  printf '%-34s %14s %14s %8s %8s\n' "$1" "$2" "${3:-}" "${3:+$(ratio "$2" "$3")}" "${4:-}"
}
mib() { awk -v b="$1" 'BEGIN {printf "%.0f", b / 1048576}'; }
printf '%-34s %14s %14s %8s %8s\n' measure lumo_serve nginx ratio goal
row "/john 3:16 requests/s" "$(of off 2)" "$(of nginx 2)" ">=1.00"
row "  with the access log" "$(of on 2)" "$(of nginx 2)" ">=1.00"
row "/john 3:16 requests/CPU-s" "$(of off 4)" "$(of nginx 4)"
row "  with the access log" "$(of on 4)" "$(of nginx 4)"
row "/data/kjv/JHN/3 requests/s" "$serve_chapter_rps"
row "/data/kjv/JHN/3 requests/CPU-s" "$serve_chapter_per_cpu"
row "/john 3:16 p99 ms, full rate" "$(of off 3)" "$(of nginx 3)" "<=1.00"
row "  with the access log" "$(of on 3)" "$(of nginx 3)" "<=1.00"
row "  wrk's sleeps/s per thread" "$(of off 5)" "$(of nginx 5)"
row "/john 3:16 paced, requests/s" "$(of off-paced 2)" "$(of nginx-paced 2)"
row "  with the access log" "$(of on-paced 2)" "$(of nginx-paced 2)"
row "/john 3:16 p99 ms, paced" "$(of off-paced 3)" "$(of nginx-paced 3)" "<=1.00"
row "  with the access log" "$(of on-paced 3)" "$(of nginx-paced 3)" "<=1.00"
row "whole Bible requests/s" "$serve_bible_rps" "$nginx_bible_rps" ">=0.50"
row "whole Bible MiB/s" "$(mib "$serve_bible_bps")" "$(mib "$nginx_bible_bps")" ">=0.50"
row "whole Bible p99 ms" "$serve_bible_p99" "$nginx_bible_p99"
row "lumo_serve peak RSS KiB" "$peak" "" "<=65536"
row "$held idle connections KiB" "$idle_cost" "" "<16384"
