#!/usr/bin/env bash
# Checks the generated manual page: groff finds nothing to warn about, and
# the rendered page holds every section, option, help example and book line
# that lumo_app --help prints.
# Usage: man_page_test.sh MAN_PAGE LUMO_APP
set -euo pipefail
page=$1 app=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skipped (status 77) where the manual tools are not installed; .ci/package.sh
# installs them and runs this again.
for tool in groff man col; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff failed: $warnings"
[[ -z $warnings ]] || fail "groff warnings: $warnings"

# Plain ASCII, one line per paragraph as far as possible, runs of spaces as one.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
rendered=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$page" 2>"$errors" | col -bx | tr -s ' ')
[[ ! -s $errors ]] || fail "man warnings: $(cat "$errors")"

has_line() {
  grep -qxF -- "$1" <<<"$rendered" || fail "no line '$1' in the rendered page"
}

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SEARCH SYNTAX" "LOOKUP SYNTAX" "BOOK NAMES" \
  "EXIT STATUS" EXAMPLES; do
  has_line "$section"
done
for option in " -s, --search search_string" " -l, --lookup lookup_string" \
  " -c, --comment comment" " -h, --help"; do
  has_line "$option"
done
grep -qE '^ 0 ' <<<"$rendered" || fail "exit status 0 not described"
grep -qE '^ 101 ' <<<"$rendered" || fail "exit status 101 not described"

help=$("$app" --help)
# Lines 21-22 of the help are the search examples, 27-36 the lookup examples,
# 40-105 the book list; the page shows each as one line.
while IFS= read -r line; do
  has_line " $(tr -s ' ' <<<"$line")"
done < <(sed -n '21,22p' <<<"$help")
while IFS= read -r line; do
  [[ $line =~ ^\ \ -\ \"(.*)\"\ \((.*)\)$ ]] || fail "unexpected help line: $line"
  has_line " ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
done < <(sed -n '27,36p' <<<"$help")
books=0
while IFS= read -r line; do
  [[ $line =~ ^\ \ \ ([^:]+):\ +(.*)$ ]] || fail "unexpected help line: $line"
  has_line " ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
  books=$((books + 1))
done < <(sed -n '40,105p' <<<"$help")
((books == 66)) || fail "help listed $books books"
echo "manual page: OK"
