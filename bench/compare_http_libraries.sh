#!/usr/bin/env bash
# Compares the HTTP libraries Debian packages that fit lumo_serve, each
# serving one fixed answer (the bytes of /john 3:16) with the same thread
# count: Boost.Beast on Asio, libmicrohttpd, cpp-httplib. For each: the size
# of the program, requests per second and p99 latency under wrk -t2 -c64, the
# memory that 1000 idle connections cost, and how long a new client waits
# while 1000 idle or 300 slow (trickling) connections are held open.
# Installs the libraries and wrk from Debian when missing; only measures.
# Usage: bench/compare_http_libraries.sh [THREADS], default 2.
set -euo pipefail
cd "$(dirname "$0")/.."
threads=${1:-2}
bash .ci/ensure_packages.sh libboost-dev libmicrohttpd-dev libcpp-httplib-dev wrk curl python3 g++
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# The answer lumo_serve gives for /john 3:16, as a fixed file.
cat >"$scratch/body.json" <<'JSON'
{"reference":"John 3:16","verses":[{"book_id":"JHN","book_name":"John","chapter":3,"verse":16,"text":"For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life."}],"text":"For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.\n","translation_id":"kjv","translation_name":"King James Version","translation_note":"Public Domain"}
JSON

flags=(-std=c++20 -O2 -DNDEBUG -pthread)
g++ "${flags[@]}" -static bench/http/beast_fixed.cc -o "$scratch/beast"
g++ -O2 -DNDEBUG bench/http/mhd_fixed.c -o "$scratch/mhd" -lmicrohttpd
g++ "${flags[@]}" bench/http/httplib_fixed.cc -o "$scratch/httplib" -lcpp-httplib
strip "$scratch/beast" "$scratch/mhd" "$scratch/httplib"

size_of() { stat -c %s "$(readlink -f "$1")"; }
rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
# Seconds a fresh client takes for one request, at most 5.
new_client() {
  local seconds
  if seconds=$(curl -s -o /dev/null -m 5 -w '%{time_total}' "http://127.0.0.1:$1/"); then
    echo "$seconds"
  else
    echo "none in 5"
  fi
}

printf '%-8s %10s %10s %9s %14s %14s %14s\n' library "size KiB" "req/s" "p99 ms" \
  "1000 idle KiB" "wait, idle s" "wait, slow s"
port=18700
for lib in beast mhd httplib; do
  port=$((port + 1))
  "$scratch/$lib" "$port" "$threads" "$scratch/body.json" &
  pid=$!
  pids+=("$pid")
  sleep 0.5
  size=$(size_of "$scratch/$lib")
  case $lib in
    mhd) size=$((size + $(size_of /usr/lib/x86_64-linux-gnu/libmicrohttpd.so.12))) ;;
    httplib) size=$((size + $(size_of /usr/lib/x86_64-linux-gnu/libcpp-httplib.so.0.11))) ;;
  esac
  wrk -t2 -c64 -d5s --latency "http://127.0.0.1:$port/" >"$scratch/wrk.txt"
  rps=$(awk '/^Requests\/sec/ {printf "%.0f", $2}' "$scratch/wrk.txt")
  p99=$(awk '$1 == "99%" {v=$2; if (v ~ /us$/) {sub(/us/,"",v); v/=1000} else if (v ~ /ms$/) {sub(/ms/,"",v)} else {sub(/s/,"",v); v*=1000}; printf "%.2f", v}' "$scratch/wrk.txt")
  before=$(rss_kib "$pid")
  python3 bench/http/hold_connections.py "$port" 1000 idle 4 >"$scratch/hold.txt" &
  holder=$!
  for _ in $(seq 50); do grep -q ready "$scratch/hold.txt" 2>/dev/null && break; sleep 0.1; done
  sleep 0.5
  idle_cost=$(($(rss_kib "$pid") - before))
  idle_wait=$(new_client "$port")
  wait "$holder" || true
  python3 bench/http/hold_connections.py "$port" 300 slow 4 >"$scratch/hold.txt" &
  holder=$!
  for _ in $(seq 50); do grep -q ready "$scratch/hold.txt" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  slow_wait=$(new_client "$port")
  wait "$holder" || true
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf '%-8s %10d %10s %9s %14s %14s %14s\n' "$lib" $((size / 1024)) "$rps" "$p99" \
    "$idle_cost" "$idle_wait" "$slow_wait"
done
