#!/usr/bin/env bash
# Checks the generated manual pages. lumo_app(1): groff finds nothing to warn
# about; the rendered page holds every section, option, help example and book
# line that lumo_app --help prints; what it says a lookup prints is what
# lumo_app prints; the help's slips that it names are in the help; its date is
# the release's. lumo(3): no warnings, and every function and macro it names
# is declared in the installed header.
# Usage: man_page_test.sh MAN_PAGE LUMO_APP CHANGELOG LIBRARY_PAGE HEADER
set -euo pipefail
page=$1 app=$2 changelog=$3 library_page=$4 header=$5

# shellcheck source=tests/man_tools.sh
source "$(dirname "${BASH_SOURCE[0]}")/man_tools.sh"
groff_clean "$page"

# Plain ASCII, one line per paragraph as far as possible, runs of spaces as one.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
rendered=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$page" 2>"$errors" | col -bx | tr -s ' ')
[[ ! -s $errors ]] || fail "man warnings: $(cat "$errors")"

has_line() {
  grep -qxF -- "$1" <<<"$rendered" || fail "no line '$1' in the rendered page"
}

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SEARCH SYNTAX" "LOOKUP SYNTAX" "BOOK NAMES" \
  "EXIT STATUS" ENVIRONMENT FILES BUGS EXAMPLES COPYRIGHT "SEE ALSO"; do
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

# "LOOKUP -> what it prints": nothing (only the reference's empty line), one
# verse line, or the first and the last of several; no message either way.
printed_summary() {
  local out verses=() line
  out=$("$app" --lookup "$1" | tail -n +4)
  while IFS= read -r line; do
    [[ -z $line ]] && continue
    if [[ $line =~ ^([1-3A-Z][a-z][a-z]\ [0-9]+:[0-9]+)\  ]]; then
      verses+=("${BASH_REMATCH[1]}")
    else
      echo "message: $line"
      return
    fi
  done <<<"$out"
  case ${#verses[@]} in
    0) echo nothing ;;
    1) echo "${verses[0]}" ;;
    *) echo "${verses[0]} to ${verses[-1]}" ;;
  esac
}
facts=0
while IFS= read -r line; do
  [[ $line =~ ^\ (.+)\ -\>\ (.+)$ ]] || continue
  lookup=${BASH_REMATCH[1]} claim=${BASH_REMATCH[2]}
  got=$(printed_summary "$lookup")
  [[ $got == "$claim" ]] || fail "the page says -l '$lookup' prints '$claim'; it prints '$got'"
  facts=$((facts + 1))
done <<<"$rendered"
((facts >= 10)) || fail "found $facts lookup examples with what they print"

# The slips that BUGS names are in the help, as printed.
for slip in "  --search  or -s  lookup , or comment string" "ion marks if it includes any spaces!" \
  "several english versions" 'You can also use "quotes" around multi-word phrases.' \
  '"mercy endures forever" LORD'; do
  grep -qF -- "$slip" <<<"$help" || fail "BUGS names a slip the help does not have: $slip"
done

# The date of the page is the date of the newest changelog entry.
release=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$changelog" | head -n 1)
release_date=$(date -u -d "$release" +%Y-%m-%d)
grep -q "^\.TH LUMO_APP 1 \"$release_date\" " "$page" || fail "lumo_app.1 is not dated $release_date"
grep -q "^\.TH LUMO 3 \"$release_date\" " "$library_page" || fail "lumo.3 is not dated $release_date"

groff_clean "$library_page"
library=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$library_page" 2>"$errors" | col -bx)
[[ ! -s $errors ]] || fail "man warnings in lumo.3: $(cat "$errors")"
for name in valid_utf8 books book_at find_book verse_count verse_at find_verse printed_lines search_verses lookup \
  walk_lookup find_references format_reference format_osis name_of search search_modes search_orders \
  search_mode_named search_order_named attach_data_set suggest_books suggest_references daily_verses \
  verse_of_the_day; do
  grep -q "lumo::$name(" <<<"$library" || fail "lumo.3 does not show $name"
  grep -qE "LUMO_API .*[ *&]$name\(" "$header" || fail "lumo.3 shows $name, which lumo.h lacks"
done
for macro in LUMO_VERSION_MAJOR LUMO_VERSION_MINOR LUMO_VERSION_PATCH; do
  grep -q "$macro" <<<"$library" || fail "lumo.3 does not show $macro"
  grep -q "^#define $macro " "$header" || fail "lumo.3 shows $macro, which lumo.h lacks"
done
for text in std::out_of_range std::invalid_argument "find_package(lumo" "pkg-config --cflags --libs lumo"; do
  grep -qF -- "$text" <<<"$library" || fail "lumo.3 does not mention $text"
done
echo "manual pages: OK"
