# Shared set-up of the whole-process comparison scripts; sourced, not run.
# Sets root, app (the lumo_app under test: $1, default build/lumo_app),
# corpus and csv (a scratch file for hyperfine's results), and makes sure
# hyperfine is installed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="$(realpath "${1:-$root/build/lumo_app}")"
corpus="$root/src/corpus/data/verses.txt"

if [[ ! -x "$app" ]]; then
  echo "no executable lumo_app at $app" >&2
  exit 1
fi
if ! command -v hyperfine > /dev/null; then
  apt-get update -qq && apt-get install -y -qq hyperfine > /dev/null
fi

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
