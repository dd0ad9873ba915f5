#!/usr/bin/env bash
# Runs the generated completions the way the shells do and checks what they
# offer: the options where an option may stand, book names for the value of
# -l / --lookup, nothing for a search string or comment. The bash script is
# tried alone and under bash-completion when that is installed; zsh's is
# syntax-checked and fish's run, when those shells are installed.
# Usage: completion_test.sh GENERATED_DIR
set -euo pipefail
dir=$1
status=0

# The completions bash would offer for the words of a command line, the last
# one being completed, sorted and on one line.
bash_offers() {
  local setup=$1
  shift
  bash --norc --noprofile -c '
    '"$setup"'
    source "$0"
    COMP_WORDS=("${@}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _lumo_app lumo_app "${COMP_WORDS[COMP_CWORD]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "
  ' "$dir/lumo_app.bash" "$@"
}

# Each case: what is expected, then the command line.
cases=(
  "--comment --help --lookup --search -c -h -l -s|lumo_app -"
  "--search|lumo_app --se"
  "jo job joe joel john jon jonah jos josh joshua|lumo_app -l jo"
  "1jn 1jo 1john|lumo_app --lookup 1j"
  "gen genesis|lumo_app -l Gen"
  "'ps 'psa 'psalm 'psalms 'psm|lumo_app -c note -l 'ps"
  "|lumo_app -s g"
  "|lumo_app -c x"
  "--lookup|lumo_app -s -l --lo"
  "-h|lumo_app -l -s -h"
  "jude|lumo_app -s x -c y -h -l jude"
)

check_bash() {
  local label=$1 setup=$2 entry expected words got
  for entry in "${cases[@]}"; do
    expected=${entry%%|*}
    read -ra words <<<"${entry#*|}"
    got=$(bash_offers "$setup" "${words[@]}")
    if [[ $got != "$expected" ]]; then
      echo "FAIL ($label): '${entry#*|}' offered '$got', expected '$expected'" >&2
      status=1
    fi
  done
}

check_bash "bash" ""
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  check_bash "bash-completion" "source /usr/share/bash-completion/bash_completion"
fi

if command -v zsh >/dev/null; then
  zsh -n "$dir/_lumo_app" || { echo "FAIL: zsh syntax" >&2; status=1; }
fi

if command -v fish >/dev/null; then
  fish_offers() {
    fish --no-config -c "source '$dir/lumo_app.fish'; complete -C '$1'" | cut -f1 | sort |
      paste -sd " "
  }
  for entry in "jo job joe joel john jon jonah jos josh joshua|lumo_app -l jo" \
    "--lookup|lumo_app -s -l --lo" "|lumo_app -s g"; do
    got=$(fish_offers "${entry#*|}")
    if [[ $got != "${entry%%|*}" ]]; then
      echo "FAIL (fish): '${entry#*|}' offered '$got', expected '${entry%%|*}'" >&2
      status=1
    fi
  done
fi

((status == 0)) && echo "completions: OK"
exit "$status"
