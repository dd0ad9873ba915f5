#!/usr/bin/env bash
# The layers include one way: front ends (src/cli, src/serve, web/src) reach
# the engines only through the public header; the API (src/api) sits on the
# engines (src/search, src/lookup, src/recognize) and the study data's
# layouts (src/study), which sit on the corpus (src/corpus), which sits on
# the text helpers (src/text). Every quoted
# include of every source file is checked against the folders its own folder
# may reach; lumo/types.h, the public vocabulary, is open to every layer.
# Usage: layers_test.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: layers_test.sh SOURCE_DIR}
cd "$root" || exit 1

# Folder, then the include prefixes it may use besides its own folder.
allowed() {
  case $1 in
    include/lumo) echo "lumo/types.h" ;;
    # The case tables are generated into the build tree.
    src/text) echo "lumo/types.h case_tables.inc" ;;
    src/corpus) echo "lumo/types.h text/" ;;
    src/search) echo "lumo/types.h corpus/ text/" ;;
    src/lookup) echo "lumo/types.h corpus/ text/" ;;
    src/recognize) echo "lumo/types.h corpus/ text/" ;;
    # The study data's layouts and the words its spans name.
    src/study) echo "lumo/types.h corpus/ text/" ;;
    src/api) echo "lumo/ search/ lookup/ recognize/ study/ corpus/ text/" ;;
    src/cli) echo "lumo/" ;;
    src/serve) echo "lumo/" ;;
    # The page runs the program's front end in process for lumo_app's output;
    # its target sees src/cli, so the bindings name those headers bare.
    web/src) echo "lumo/" ;;
    *) return 1 ;;
  esac
}

# The prefix a folder's own includes use: "lumo/" for include/lumo, "" for
# the front ends (their files include one another by bare name, since their
# targets see no other folder), "search/" for src/search and so on.
own_prefix() {
  case $1 in
    src/cli | src/serve | web/src) echo "" ;;
    src/*) echo "${1#src/}/" ;;
    include/lumo) echo "lumo/" ;;
    *) echo "" ;;
  esac
}

failures=0
checked=0
while IFS= read -r file; do
  dir=$(dirname "$file")
  if ! permitted=$(allowed "$dir"); then
    echo "FAIL: $file is in $dir, which belongs to no layer" >&2
    failures=$((failures + 1))
    continue
  fi
  own=$(own_prefix "$dir")
  while IFS= read -r target; do
    checked=$((checked + 1))
    ok=0
    if [[ -n $own && $target == "$own"* ]] || [[ -z $own && $target != */* ]]; then
      ok=1
    fi
    for prefix in $permitted; do
      [[ $target == "$prefix"* ]] && ok=1
    done
    if ((!ok)); then
      echo "FAIL: $file includes \"$target\", above or beside its layer" >&2
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find include/lumo src web/src -name '*.h' -o -name '*.cc' | grep -v '^src/corpus/data/' | sort)

if ((checked == 0)); then
  echo "FAIL: found no include to check under $root" >&2
  exit 1
fi
((failures == 0)) || exit 1
echo "layers: $checked includes, none runs against the layers"
