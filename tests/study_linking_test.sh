#!/usr/bin/env bash
# lumo_app links none of the study data: no symbol of its data sets, and none of
# the marks' or the lexicon's text, is in the program. A program that calls
# the study functions (the test suite) has them, which shows the check can fail.
# Usage: study_linking_test.sh LUMO_APP PROGRAM_WITH_THE_DATA
set -uo pipefail
app=${1:?usage: study_linking_test.sh LUMO_APP PROGRAM_WITH_THE_DATA}
user=${2:?usage: study_linking_test.sh LUMO_APP PROGRAM_WITH_THE_DATA}
failures=0
# A note of Psalm 119:1 and the lexicon's pronunciation of H1696.
for text in "undefiled: or, perfect, or, sincere" "daw-bar'"; do
  if grep -qF -- "$text" "$app"; then
    echo "FAIL: lumo_app holds '$text'" >&2
    failures=$((failures + 1))
  fi
  if ! grep -qF -- "$text" "$user"; then
    echo "FAIL: $user does not hold '$text', so the check proves nothing" >&2
    failures=$((failures + 1))
  fi
done
if nm "$app" 2>/dev/null | grep -Eq 'lumo_data_set_(marks|strongs|lexicon)'; then
  echo "FAIL: lumo_app links a study data set:" >&2
  nm "$app" | grep -E 'lumo_data_set_(marks|strongs|lexicon)' >&2
  failures=$((failures + 1))
fi
((failures == 0)) && echo "lumo_app links none of the study data"
((failures == 0))
