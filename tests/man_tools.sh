# shellcheck shell=bash
# What the manual page tests share; sourced, not run: fail, the skip where
# the manual tools are missing, and groff's check of a page.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skipped (status 77) where the manual tools are not installed; .ci/package.sh
# installs them and runs the tests again.
for tool in groff man col; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

# groff_clean PAGE: groff reads PAGE and finds nothing to warn about.
groff_clean() {
  local warnings
  warnings=$(groff -ww -z -man "$1" 2>&1) || fail "groff failed on $1: $warnings"
  [[ -z $warnings ]] || fail "groff warnings in $1: $warnings"
}
