#!/usr/bin/env bash
# Installs a built tree into a scratch prefix, then builds tests/consumer
# against it twice, through find_package(lumo) and through pkg-config, and
# runs both programs and the installed lumo_app.
# Usage: install_test.sh CMAKE BUILD_DIR CONSUMER_DIR CXX GENERATOR
set -euo pipefail
cmake=$1 build_dir=$2 consumer_dir=$3 cxx=$4 generator=$5

scratch=$(mktemp -d "$build_dir/install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }

# Only the public header is installed.
headers=$(cd "$prefix/include" && find . -type f | sort)
[[ $headers == "./lumo/lumo.h" ]] || fail "installed headers: $headers"

verse='Jhn 3:16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.'

if ! { "$cmake" -S "$consumer_dir" -B "$scratch/consumer" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" &&
  "$cmake" --build "$scratch/consumer"; } >"$scratch/consumer.log" 2>&1; then
  cat "$scratch/consumer.log"
  fail "building the consumer with find_package(lumo)"
fi
out=$("$scratch/consumer/lumo_consumer")
[[ $out == "$verse" ]] || fail "find_package consumer printed: $out"

out=$("$prefix/bin/lumo_app" --lookup 'Jn 3:16')
expected=$(printf '\n\nLOOKUP RESULTS for "Jn 3:16":\n\n%s' "$verse")
[[ $out == "$expected" ]] || fail "installed lumo_app printed: $out"

for f in share/man/man1/lumo_app.1 share/bash-completion/completions/lumo_app \
  share/zsh/vendor-completions/_lumo_app share/fish/vendor_completions.d/lumo_app.fish; do
  [[ -s $prefix/$f ]] || fail "not installed: $f"
done

# Skipped (status 77) where pkg-config is not installed; .ci/package.sh
# installs it and runs this again.
if ! command -v pkg-config >/dev/null; then
  echo "SKIP: pkg-config is not installed; the find_package consumer passed"
  exit 77
fi
pc_dir=$(dirname "$(find "$prefix" -name lumo.pc)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs lumo) || fail "pkg-config lumo"
# shellcheck disable=SC2086 # the flags are separate words
"$cxx" -std=c++17 "$consumer_dir/main.cc" $flags -o "$scratch/pc_consumer" ||
  fail "building the consumer with pkg-config flags: $flags"
out=$("$scratch/pc_consumer")
[[ $out == "$verse" ]] || fail "pkg-config consumer printed: $out"

echo "installed tree, find_package and pkg-config consumers: OK"
