# shellcheck shell=bash
# Shared set-up of the whole-process comparison scripts; sourced, not run.
# Sets root, app (the lumo_app under test: $1, default build/lumo_app),
# corpus, scratch (a folder removed on exit) and csv (a scratch file for
# hyperfine's results), and makes sure hyperfine is installed.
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

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
csv="$scratch/results.csv"

# A program runs measurably slower as users have it than just after the
# linker wrote it: a file written in one large write sits in the page cache
# in 2 MiB folios, which the kernel maps a whole folio per fault, while a
# copy, an installed file or any file read back after the page cache was
# dropped sits in small folios, mapped 64 KiB per fault (docs/performance.md,
# installed against freshly linked). So the scripts measure the installed form: a copy written as
# a package install writes it, then, where the script may (root), the page
# cache dropped as after a reboot.

# install_copy SOURCE DEST: copies an executable the way a package install does.
install_copy() {
  mkdir -p "$(dirname "$2")"
  install -m 755 "$1" "$2"
}

# Drops the clean page cache of the whole machine when running as root and
# says which form the measurement gets.
drop_page_cache() {
  sync
  if [[ -w /proc/sys/vm/drop_caches ]] && echo 1 > /proc/sys/vm/drop_caches 2> /dev/null; then
    echo "form measured: installed copy, page cache dropped, then warm runs"
  else
    echo "form measured: installed copy as written (not root: page cache not dropped)"
  fi
}

# Replaces app by its installed form.
use_installed_form() {
  install_copy "$app" "$scratch/installed/lumo_app"
  app="$scratch/installed/lumo_app"
  drop_page_cache
}

# One line that says under which conditions a run was measured.
describe_machine() {
  echo "kernel $(uname -r), page size $(getconf PAGESIZE)," \
    "transparent huge pages $(sed 's/.*\[\(.*\)\].*/\1/' \
      /sys/kernel/mm/transparent_hugepage/enabled 2> /dev/null || echo unknown)," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
