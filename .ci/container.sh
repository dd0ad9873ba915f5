#!/usr/bin/env bash
# Container step of continuous integration, run after the tests on the
# existing build tree: builds the image of packaging/container/Containerfile
# with podman around the stripped static lumo_serve, then checks it the way
# a container runtime would use it without starting a container (these
# machines cannot): the image's file system exported from a created
# container, its entrypoint read from the image's configuration and run from
# that tree, as the image's user, with the listening address moved to
# loopback; /healthz and a verse fetched with curl; SIGTERM ends it with 0.
# Usage: container.sh [BUILD_DIR], the build tree relative to the repository
# root; build by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bash .ci/ensure_packages.sh podman curl python3 binutils util-linux

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

serve=$build/lumo_serve
[[ -x $serve ]] || fail "no $serve: build the tree first"
# The image has no loader and no libraries.
if readelf -l "$serve" | grep -q 'INTERP'; then
  fail "$serve is not static: configure with -DLUMO_STATIC=ON"
fi

scratch=$(mktemp -d)
image=localhost/lumo-serve-ci:$$
container=
server=
cleanup() {
  [[ -n $server ]] && kill "$server" 2>/dev/null
  [[ -n $container ]] && podman rm -f "$container" >/dev/null 2>&1
  podman rmi -f "$image" >/dev/null 2>&1
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir "$scratch/context"
cp packaging/container/Containerfile "$scratch/context/"
strip -o "$scratch/context/lumo_serve" "$serve"
podman build --quiet -f "$scratch/context/Containerfile" -t "$image" "$scratch/context" >/dev/null
echo "container: built the image, $(podman image inspect --format '{{.Size}}' "$image") bytes"

# The configuration as a runtime reads it: the user, and the entrypoint
# followed by the default arguments, one per NUL-terminated field.
user=$(podman image inspect --format '{{.Config.User}}' "$image")
podman image inspect --format '{{json .Config}}' "$image" | python3 -c '
import json, sys
config = json.load(sys.stdin)
for argument in (config.get("Entrypoint") or []) + (config.get("Cmd") or []):
    sys.stdout.write(argument + "\0")
' >"$scratch/command"
mapfile -d '' command <"$scratch/command"
[[ $user =~ ^[1-9][0-9]*:[1-9][0-9]*$ ]] || fail "the image's user is '$user', not a numeric non-root id"
[[ ${command[*]} == "/usr/bin/lumo_serve --listen 0.0.0.0:8080" ]] ||
  fail "unexpected entrypoint: ${command[*]}"

# The image's file system, exactly as a container would see it.
container=$(podman create "$image")
mkdir "$scratch/root"
podman export "$container" | tar -x -C "$scratch/root"
files=$(cd "$scratch/root" && find . -type f | sort)
[[ $files == ./usr/bin/lumo_serve ]] || fail "the image holds more than the program: $files"

# The entrypoint from the exported tree, as the image's user; a later
# --listen overrides the image's, as arguments given to a container do.
port=18890
setpriv --reuid "${user%%:*}" --regid "${user##*:}" --clear-groups \
  "$scratch/root${command[0]}" "${command[@]:1}" --listen "127.0.0.1:$port" --no-access-log \
  2>"$scratch/serve.log" &
server=$!
for _ in $(seq 100); do
  curl -fsS -o /dev/null "http://127.0.0.1:$port/healthz" 2>/dev/null && break
  sleep 0.1
done
health=$(curl -fsS --max-time 5 "http://127.0.0.1:$port/healthz") ||
  fail "no answer on /healthz: $(cat "$scratch/serve.log")"
[[ $health == '{"status":"ok"}' ]] || fail "/healthz answered $health"
verse=$(curl -fsS --max-time 5 "http://127.0.0.1:$port/john%203:16")
expected='{"reference":"John 3:16","verses":[{"book_id":"JHN","book_name":"John","chapter":3,"verse":16,"text":"For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life."}],"text":"For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.\n","translation_id":"kjv","translation_name":"King James Version","translation_note":"Public Domain"}'
[[ $verse == "$expected" ]] || fail "/john 3:16 answered: $verse"
kill -TERM "$server"
status=0
wait "$server" || status=$?
server=
((status == 0)) || fail "the server exited with $status after SIGTERM"
echo "container: the image's entrypoint, run from its exported file system as user $user," \
  "answered /healthz and /john 3:16 and stopped with 0 on SIGTERM"
