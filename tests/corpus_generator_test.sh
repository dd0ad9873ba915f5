#!/usr/bin/env bash
# The corpus generator refuses a verses.txt that breaks the record format and
# names the offending record. Each case edits one line of the real corpus.
# Usage: corpus_generator_test.sh GEN_CORPUS VERSES_TXT
set -uo pipefail
gen=$1
verses=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_refusal NAME EXPECTED_MESSAGE SED_SCRIPT
expect_refusal() {
  local name=$1 expected=$2 script=$3
  sed "$script" "$verses" > "$work/verses.txt"
  if "$gen" "$work/verses.txt" "$work" 2> "$work/err"; then
    echo "FAIL $name: the generator accepted the corpus"
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected" "$work/err"; then
    echo "FAIL $name: expected '$expected' in: $(cat "$work/err")"
    failures=$((failures + 1))
  else
    echo "ok   $name: $(cat "$work/err")"
  fi
}

expect_refusal "missing verse" "record 'Gen 001:003|': out of canonical order" '2d'
expect_refusal "extra verse" "record 'Jhn 003:037|': out of canonical order" \
  '/^Jhn 003:036|/a Jhn 003:037|An extra verse.'
expect_refusal "swapped chapters" "record 'Exo 002:001|': out of canonical order" \
  's/^Exo 001:001|/Exo 002:001|/'
expect_refusal "bad prefix" "record 'Gen 001-001|': prefix is not" 's/^Gen 001:001|/Gen 001-001|/'
expect_refusal "tab in text" "record 'Rut 001:001|': text holds a tab" 's/^\(Rut 001:001|Now\) /\1\t/'
expect_refusal "bar in text" "record 'Rut 001:002|': text holds a tab, carriage return or '|'" \
  's/^\(Rut 001:002|And\) /\1|/'
expect_refusal "invalid UTF-8" "record 'Rev 022:021|': text is not valid UTF-8" \
  's/^\(Rev 022:021|The\) /\1\xff/'
expect_refusal "empty text" "record 'Oba 001:001|': shorter than a prefix" 's/^\(Oba 001:001|\).*/\1/'

if "$gen" "$verses" "$work" 2> "$work/err"; then
  echo "ok   the committed corpus is accepted"
else
  echo "FAIL the committed corpus was refused: $(cat "$work/err")"
  failures=$((failures + 1))
fi
exit $((failures > 0))
