#!/usr/bin/env bash
# Installs the built tree into a scratch prefix and builds tests/consumer
# against it through find_package(lumo) (as C++20) and through pkg-config (as
# C++17); then does the
# same with a library of the other kind (shared when the tree is static, and
# the reverse), built from the same sources. Checks that the library carries
# no part of the program's front end and never ends its caller's process, and
# that a shared library exports exactly the API and is unloaded by dlclose.
# Usage: install_test.sh CMAKE SOURCE_DIR BUILD_DIR CXX GENERATOR KIND
# where KIND, static or shared, is the kind of library BUILD_DIR builds.
set -euo pipefail
cmake=$1 source_dir=$2 build_dir=$3 cxx=$4 generator=$5 kind=$6
consumer_dir=$source_dir/tests/consumer

scratch=$(mktemp -d "$build_dir/install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skipped (status 77) where pkg-config or binutils are missing; .ci/package.sh
# installs them and runs this again.
for tool in pkg-config nm readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

verse='Jhn 3:16 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life.'
version=$(sed -n 's/^#define LUMO_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' \
  "$source_dir/include/lumo/lumo.h" | paste -sd.)
consumer_output=$(printf '%s\n2 hits of 1 term\nJohn.3.16 John 21 66 chunk is not a book or a number: x 31103\n1John.4.8 1 no_such_chapter 1 John 4:8\nSNG old Psalm canticles\nlumo %s' "$verse" "$version")

# Names that belong to lumo_app's front end, and the calls that end a process.
front_end='run_command_line|run_captured|collect_arguments|print_help|fatal_error|descriptor_writer|flush_writer|write_text|run_search|run_lookup|print_verses'
process_exits='^(exit|_exit|_Exit|quick_exit|abort)$'

check_library() {
  local prefix=$1 kind=$2 lib defined undefined
  if [[ $kind == shared ]]; then
    lib=$(find "$prefix" -name 'liblumo.so.*.*' -type f)
    [[ -n $lib ]] || fail "no liblumo.so.X.Y.Z installed"
    readelf -d "$lib" | grep -q "SONAME.*\[liblumo\.so\.${version%%.*}\]" ||
      fail "SONAME of $lib: $(readelf -d "$lib" | grep SONAME)"
    [[ -L $(dirname "$lib")/liblumo.so ]] || fail "no liblumo.so link for the linker"
    defined=$(nm -D -C --defined-only "$lib")
    undefined=$(nm -D --undefined-only "$lib" | awk '{print $NF}' | sed 's/@.*//')
    for api in 'lumo::verse_count()' 'lumo::verse_at(unsigned long)' 'lumo::books()' \
      'lumo::book_at(unsigned long)' 'lumo::find_verse(unsigned long, unsigned long, unsigned long)' \
      'lumo::printed_lines(lumo::VerseRange)' 'lumo::valid_utf8(std::basic_string_view' \
      'lumo::search_verses(std::basic_string_view' 'lumo::lookup(std::basic_string_view' \
      'lumo::walk_lookup(std::basic_string_view'; do
      grep -qF "$api" <<<"$defined" || fail "$lib does not export $api"
    done
    # Internals stay hidden: the engines' own functions are not exported.
    ! grep -E 'lumo::(parse_search_string|walk_lookup_events|find_verse_index)' <<<"$defined" ||
      fail "$lib exports internal functions"
    # Exactly the API is exported: every defined dynamic symbol is one of its
    # lumo:: functions or the type information of the exception it declares
    # (so that a caller can catch it), and none has unique binding, which
    # would make the dynamic loader keep the library mapped for good after
    # dlclose.
    ! cut -d' ' -f3- <<<"$defined" |
      grep -vE '^(lumo::|(typeinfo|typeinfo name|vtable) for lumo::MissingDataSet$)' ||
      fail "$lib exports more than the API"
    ! readelf --dyn-syms -W "$lib" | awk '$5 == "UNIQUE"' | grep . ||
      fail "$lib exports symbols with unique binding"
    "$cxx" -std=c++17 "$consumer_dir/unload.cc" -ldl -o "$scratch/unload" ||
      fail "building the dlopen/dlclose check"
    "$scratch/unload" "$lib" || fail "$lib is not unloaded by dlclose"
  else
    lib=$(find "$prefix" -name liblumo.a)
    [[ -n $lib ]] || fail "no liblumo.a installed"
    defined=$(nm -C --defined-only "$lib")
    undefined=$(nm --undefined-only "$lib" | awk 'NF {print $NF}')
  fi
  ! grep -E "lumo::($front_end)\(" <<<"$defined" || fail "$lib holds front-end code"
  ! grep -E "$process_exits" <<<"$undefined" || fail "$lib calls a function that ends the process"
}

check_consumers() {
  local prefix=$1 kind=$2 out pc_dir flags loaded
  if ! { "$cmake" -S "$consumer_dir" -B "$scratch/consumer-$kind" -G "$generator" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" &&
    "$cmake" --build "$scratch/consumer-$kind"; } >"$scratch/consumer-$kind.log" 2>&1; then
    cat "$scratch/consumer-$kind.log"
    fail "building the $kind consumer with find_package(lumo)"
  fi
  out=$("$scratch/consumer-$kind/lumo_consumer")
  [[ $out == "$consumer_output" ]] || fail "find_package $kind consumer printed: $out"

  pc_dir=$(dirname "$(find "$prefix" -name lumo.pc)")
  flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs lumo) || fail "pkg-config lumo"
  # C++17, the default standard of Debian's g++: the header must serve it,
  # and the flags must not ask for a later one.
  ! grep -q -- '-std=' <<<"$flags" || fail "pkg-config lumo sets a standard: $flags"
  # shellcheck disable=SC2086 # the flags are separate words
  "$cxx" -std=gnu++17 "$consumer_dir/main.cc" $flags -o "$scratch/pc-consumer-$kind" ||
    fail "building the $kind consumer as C++17 with pkg-config flags: $flags"
  out=$(LD_LIBRARY_PATH=$(PKG_CONFIG_PATH=$pc_dir pkg-config --variable=libdir lumo) \
    "$scratch/pc-consumer-$kind")
  [[ $out == "$consumer_output" ]] || fail "pkg-config $kind consumer printed: $out"

  for program in "$scratch/consumer-$kind/lumo_consumer" "$scratch/pc-consumer-$kind"; do
    ! nm -C "$program" | grep -E "lumo::($front_end)\(" ||
      fail "$program links front-end code"
    if [[ $kind == shared ]]; then
      loaded=$(LD_LIBRARY_PATH=$(dirname "$(find "$prefix" -name 'liblumo.so.*.*')") ldd "$program")
      grep -q "liblumo\.so\.${version%%.*} => $prefix" <<<"$loaded" ||
        fail "$program does not load $prefix's liblumo.so: $loaded"
    fi
  done
  echo "$kind library: find_package and pkg-config consumers OK"
}

# The tree under test, with the program, its manual page and completions.
other=shared
[[ $kind == shared ]] && other=static
prefix=$scratch/prefix-$kind
"$cmake" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
headers=$(cd "$prefix/include" && find . -type f | sort)
[[ $headers == "$(printf './lumo/lumo.h\n./lumo/study.h\n./lumo/types.h')" ]] || fail "installed headers: $headers"
out=$("$prefix/bin/lumo_app" --lookup 'Jn 3:16')
expected=$(printf '\n\nLOOKUP RESULTS for "Jn 3:16":\n\n%s' "$verse")
[[ $out == "$expected" ]] || fail "installed lumo_app printed: $out"
for f in share/man/man1/lumo_app.1 share/bash-completion/completions/lumo_app \
  share/zsh/vendor-completions/_lumo_app share/fish/vendor_completions.d/lumo_app.fish; do
  [[ -s $prefix/$f ]] || fail "not installed: $f"
done
check_library "$prefix" "$kind"
check_consumers "$prefix" "$kind"

# The library of the other kind: only the library and its manual page are
# built and installed.
shared=OFF
[[ $other == shared ]] && shared=ON
if ! { "$cmake" -S "$source_dir" -B "$scratch/tree-$other" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_SHARED_LIBS=$shared -DLUMO_BUILD_TESTS=OFF \
  -DLUMO_BUILD_BENCHMARKS=OFF && "$cmake" --build "$scratch/tree-$other" --target lumo lumo_docs &&
  "$cmake" --install "$scratch/tree-$other" --prefix "$scratch/prefix-$other" \
    --component Development; } >"$scratch/tree-$other.log" 2>&1; then
  cat "$scratch/tree-$other.log"
  fail "building and installing the $other library"
fi
check_library "$scratch/prefix-$other" "$other"
check_consumers "$scratch/prefix-$other" "$other"
