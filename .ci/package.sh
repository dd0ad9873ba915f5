#!/usr/bin/env bash
# Packaging step of continuous integration, run after the tests on the
# existing build tree (.ci/run installs the tools the manual, completion and
# install tests need before those tests run): builds the Debian packages,
# runs lintian on them (no error, no warning), unpacks the program's package into a scratch
# folder and runs a lookup from there, and builds the packages again from a
# copy of the sources in another folder to check that the bytes are the same.
# Usage: package.sh [BUILD_DIR], the build tree relative to the repository
# root; build by default.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

bash .ci/ensure_packages.sh dpkg-dev man-db groff-base bsdextrautils pkgconf bash-completion \
  zsh fish tmux shellcheck lintian systemd python3-yaml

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
dev_debs=("$scratch"/packages/lumo-dev_*.deb)
((${#dev_debs[@]} == 1)) || fail "expected one lumo-dev_<version>_<arch>.deb"
serve_debs=("$scratch"/packages/lumo-serve_*.deb)
((${#serve_debs[@]} == 1)) || fail "expected one lumo-serve_<version>_<arch>.deb"
echo "built $(basename "${debs[0]}"), $(basename "${dev_debs[0]}") and $(basename "${serve_debs[0]}")"

# The packages are for the release the changelog describes.
release=$(dpkg-parsechangelog -l packaging/changelog -S Version)
for deb in "${debs[0]}" "${dev_debs[0]}" "${serve_debs[0]}"; do
  version=$(dpkg-deb -f "$deb" Version)
  [[ $version == "$release" ]] ||
    fail "$(basename "$deb") is version $version, the changelog's newest entry $release"
done

# lintian as Debian's archive runs it, infos and pedantic tags shown; an
# error or a warning fails. The overrides in packaging/lintian say why.
lintian --info --pedantic --fail-on error,warning "${debs[0]}" "${dev_debs[0]}" \
  "${serve_debs[0]}" || fail "lintian found errors or warnings"
echo "lintian: no error and no warning on any package"

root=$scratch/root
dpkg-deb -x "${debs[0]}" "$root"
for f in usr/bin/lumo_app usr/share/man/man1/lumo_app.1.gz \
  usr/share/bash-completion/completions/lumo_app usr/share/zsh/vendor-completions/_lumo_app \
  usr/share/fish/vendor_completions.d/lumo_app.fish usr/share/doc/lumo/copyright \
  usr/share/doc/lumo/changelog.gz usr/share/lintian/overrides/lumo; do
  [[ -s $root/$f ]] || fail "the package lacks /$f"
done
dev_root=$scratch/dev-root
dpkg-deb -x "${dev_debs[0]}" "$dev_root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for f in usr/include/lumo/lumo.h "usr/lib/$multiarch/liblumo.a" \
  "usr/lib/$multiarch/pkgconfig/lumo.pc" "usr/lib/$multiarch/cmake/lumo/lumoConfig.cmake" \
  usr/share/man/man3/lumo.3.gz usr/share/doc/lumo-dev/copyright \
  usr/share/doc/lumo-dev/changelog.gz; do
  [[ -s $dev_root/$f ]] || fail "lumo-dev lacks /$f"
done

serve_root=$scratch/serve-root
dpkg-deb -x "${serve_debs[0]}" "$serve_root"
unit=usr/lib/systemd/system/lumo-serve.service
for f in usr/bin/lumo_serve usr/share/man/man1/lumo_serve.1.gz "$unit" \
  usr/share/doc/lumo-serve/copyright usr/share/doc/lumo-serve/changelog.gz \
  usr/share/lintian/overrides/lumo-serve; do
  [[ -s $serve_root/$f ]] || fail "lumo-serve lacks /$f"
done
# The unit as systemd reads it, with the unpacked program in place of the
# installed one and the unpacked manual page for its Documentation key: any
# message (an unknown key or value is only a warning) fails.
mkdir "$scratch/unit"
sed "s|/usr/bin/lumo_serve|$serve_root/usr/bin/lumo_serve|" "$serve_root/$unit" \
  >"$scratch/unit/lumo-serve.service"
verify=$(MANPATH=$serve_root/usr/share/man systemd-analyze verify \
  "$scratch/unit/lumo-serve.service" 2>&1) || fail "systemd-analyze verify: $verify"
[[ -z $verify ]] || fail "systemd-analyze verify: $verify"
echo "systemd-analyze verify: the unit of lumo-serve has no error and no warning"
"$serve_root/usr/bin/lumo_serve" --version | grep -q "^lumo_serve $release$" ||
  fail "the packaged lumo_serve does not report version $release"

out=$("$root/usr/bin/lumo_app" --lookup 'Ps 117')
expected='

LOOKUP RESULTS for "Ps 117":

Psa 117:1 O Praise the LORD, all ye nations: praise him, all ye people.
Psa 117:2 For his merciful kindness is great toward us: and the truth of the LORD endureth for ever. Praise ye the LORD.'
[[ $out == "$expected" ]] || fail "the packaged lumo_app printed: $out"
echo "Debian package: lumo_app from the unpacked package looked up Ps 117"

# Reproducible: the same sources in another folder, built in another build
# tree (the programs and the library only), give byte-identical packages.
source2=$scratch/other-source
mkdir -p "$source2"
git ls-files -z | xargs -0 cp --parents -t "$source2"
{
  cmake -S "$source2" -B "$scratch/other-build" -G Ninja -DLUMO_BUILD_TESTS=OFF \
    -DLUMO_BUILD_BENCHMARKS=OFF &&
    cmake --build "$scratch/other-build" &&
    (cd "$scratch/other-build" && cpack -G DEB -B "$scratch/other-packages")
} >"$scratch/other.log" 2>&1 || { cat "$scratch/other.log"; fail "second build of the packages"; }
for deb in "${debs[0]}" "${dev_debs[0]}" "${serve_debs[0]}"; do
  cmp "$deb" "$scratch/other-packages/$(basename "$deb")" ||
    fail "$(basename "$deb") differs between two builds"
done
echo "reproducible: the packages byte-identical from two source and build folders"
