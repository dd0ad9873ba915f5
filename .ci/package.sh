#!/usr/bin/env bash
# Packaging step of continuous integration, run after the tests on the
# existing build tree: installs the tools the manual, install and package
# checks need, runs those checks again (they skip where a tool is missing),
# builds the Debian packages, unpacks the program's package into a scratch
# folder and runs a lookup from there.
# Usage: package.sh [BUILD_DIR], the build tree relative to the repository
# root; build by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

bash .ci/ensure_packages.sh dpkg-dev man-db groff-base bsdextrautils pkgconf bash-completion \
  zsh fish

ctest --test-dir "$build" --output-on-failure -R '^(Install|Docs)\.'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/packages") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$scratch"/packages/lumo_*.deb)
((${#debs[@]} == 1)) || fail "expected one lumo_<version>_<arch>.deb, found: ${debs[*]:-none}"
echo "built $(basename "${debs[0]}") and $(cd "$scratch/packages" && echo lumo-dev_*.deb)"

root=$scratch/root
dpkg-deb -x "${debs[0]}" "$root"
for f in usr/bin/lumo_app usr/share/man/man1/lumo_app.1 \
  usr/share/bash-completion/completions/lumo_app usr/share/zsh/vendor-completions/_lumo_app \
  usr/share/fish/vendor_completions.d/lumo_app.fish; do
  [[ -s $root/$f ]] || fail "the package lacks /$f"
done

out=$("$root/usr/bin/lumo_app" --lookup 'Ps 117')
expected='

LOOKUP RESULTS for "Ps 117":

Psa 117:1 O Praise the LORD, all ye nations: praise him, all ye people.
Psa 117:2 For his merciful kindness is great toward us: and the truth of the LORD endureth for ever. Praise ye the LORD.'
[[ $out == "$expected" ]] || fail "the packaged lumo_app printed: $out"
echo "Debian package: lumo_app from the unpacked package looked up Ps 117"
