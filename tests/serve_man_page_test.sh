#!/usr/bin/env bash
# Checks lumo_serve(1), whose OPTIONS and ROUTES are generated from the
# server's tables: groff finds nothing to warn about, the rendered page's
# OPTIONS section lists the options --help lists, each with its value's
# name, and each of them is one the program takes.
# Usage: serve_man_page_test.sh MAN_PAGE LUMO_SERVE
set -euo pipefail
page=$1 serve=$2

# shellcheck source=tests/man_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/man_tools.sh"
groff_clean "$page"

# The tags of the OPTIONS section, up to the next section heading (a line in
# capitals at the left margin): "--name" and the value's name in capitals, if
# any; man sets a short tag on the line of its text.
tag='^ +--[a-z-]+( [A-Z:]+)?( |$)'
from_page=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null | col -bx |
  awk -v tag="$tag" '/^[A-Z][A-Z ]*$/ {in_options = ($0 == "OPTIONS"); next}
    in_options && match($0, tag) {t = substr($0, 1, RLENGTH); gsub(/^ +| +$/, "", t); print t}' |
  sort)
# The help's option lines: "  --name VALUE" then two or more spaces.
from_help=$("$serve" --help |
  awk -v tag="$tag" 'match($0, tag) {t = substr($0, 1, RLENGTH); gsub(/^ +| +$/, "", t); print t}' |
  sort)

[[ -n $from_help ]] || fail "no option found in lumo_serve --help"
if [[ $from_page != "$from_help" ]]; then
  fail "the manual page and --help list different options:
$(diff <(echo "$from_page") <(echo "$from_help") | sed -n 's/^</  page only:/p; s/^>/  help only:/p')"
fi

# Every option listed is taken: with a value of the kind its name says, and
# --version after it so that nothing is served.
while read -r option value; do
  case $value in
    ADDR:PORT) args=("$option" 127.0.0.1:0) ;;
    N | SECONDS) args=("$option" 1) ;;
    URL) args=("$option" https://bible.example.org) ;;
    "") args=("$option") ;;
    *) fail "no example value for $option $value" ;;
  esac
  [[ $option == --help || $option == --version ]] && args=()
  "$serve" "${args[@]}" --version >/dev/null 2>&1 ||
    fail "lumo_serve does not take '$option $value' as its help says"
done <<<"$from_help"
echo "lumo_serve(1) and --help list the same $(wc -l <<<"$from_help") options"
