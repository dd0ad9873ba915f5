#!/usr/bin/env bash
# Checks the generated completions the way a person meets them: bash (with
# bash-completion), zsh (with compinit) and fish each run in a pseudo-terminal
# under tmux, a command line is typed, Tab pressed, and the line read back.
# Besides: shellcheck on the bash script, and the exact lists that the bash
# function and fish's completer offer for a table of command lines.
# A missing shell or tool is skipped (status 77 at the end) unless CI=true,
# where it is a failure: CI installs them, so the test cannot pass by skipping.
# Usage: completion_test.sh GENERATED_DIR
set -euo pipefail
dir=$(cd "$1" && pwd)
status=0
skipped=()

fail() {
  echo "FAIL: $*" >&2
  status=1
}

missing() {
  if [[ ${CI:-} == true ]]; then
    fail "$1 is not installed"
  else
    echo "SKIP: $1 is not installed"
    skipped+=("$1")
  fi
}

scratch=$(mktemp -d)
socket="lumo-completion-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

bash_completion_script=/usr/share/bash-completion/bash_completion

# --- shellcheck --------------------------------------------------------------
if command -v shellcheck >/dev/null; then
  shellcheck -s bash "$dir/lumo_app.bash" || fail "shellcheck found problems in lumo_app.bash"
else
  missing shellcheck
fi

# --- What the bash function offers -------------------------------------------
# The completions the bash function puts in COMPREPLY for a command line whose
# words are separated by '/', the last being completed; sorted, joined by ','.
bash_offers() {
  local setup=$1 words=$2
  bash --norc --noprofile -c '
    '"$setup"'
    source "$0"
    IFS=/ read -ra COMP_WORDS <<<"$1"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_LINE=${COMP_LINE//\// }
    COMP_POINT=${#COMP_LINE}
    _lumo_app lumo_app "${COMP_WORDS[COMP_CWORD]}" 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd ,
  ' "$dir/lumo_app.bash" "$words"
}

# Expected list, then the words. Inside an open quote, the candidates replace
# what follows the quote; a single name comes with its twin ending in '.'.
bash_cases=(
  "--comment,--help,--lookup,--search,-c,-h,-l,-s|lumo_app/-"
  "--search|lumo_app/--se"
  "jo,job,joe,joel,john,jon,jonah,jos,josh,joshua|lumo_app/-l/jo"
  "1jn,1jo,1john|lumo_app/--lookup/1j"
  "gen,genesis|lumo_app/-l/Gen"
  "ps,psa,psalm,psalms,psm|lumo_app/-c/note/-l/'ps"
  "jonah,jonah.|lumo_app/-l/'jona"
  "jn 3:16; obad,jn 3:16; obadiah|lumo_app/-l/'jn 3:16; obad"
  "gen-rev,gen-revelation,gen-revelations|lumo_app/-l/gen-rev"
  "|lumo_app/-l/'jn 3:1"
  "|lumo_app/-s/g"
  "|lumo_app/-c/x"
  "--lookup|lumo_app/-s/-l/--lo"
  "-h|lumo_app/-l/-s/-h"
  "jude|lumo_app/-s/x/-c/y/-h/-l/jude"
)

check_bash_offers() {
  local label=$1 setup=$2 entry got
  for entry in "${bash_cases[@]}"; do
    got=$(bash_offers "$setup" "${entry#*|}")
    [[ $got == "${entry%%|*}" ]] ||
      fail "($label) '${entry#*|}' offered '$got', expected '${entry%%|*}'"
  done
}

check_bash_offers "bash alone" ""
if [[ -f $bash_completion_script ]]; then
  check_bash_offers "bash-completion" "source $bash_completion_script"
fi

# --- What fish's completer offers --------------------------------------------
if command -v fish >/dev/null; then
  fish_cases=(
    "jo.,job.,joe.,joel.,john.,jon.,jonah.,jos.,josh.,joshua.|lumo_app -l jo"
    "jn 3:16; obad.,jn 3:16; obadiah.|lumo_app -l 'jn 3:16; obad"
    "--lookup|lumo_app -s -l --lo"
    "|lumo_app -s g"
    "|lumo_app -l 'jn 3:1"
  )
  for entry in "${fish_cases[@]}"; do
    got=$(HOME=$scratch fish --no-config -c \
      "source '$dir/lumo_app.fish'; complete -C \$argv[1]" "${entry#*|}" |
      cut -f1 | sort | paste -sd ,)
    [[ $got == "${entry%%|*}" ]] ||
      fail "(fish) '${entry#*|}' offered '$got', expected '${entry%%|*}'"
  done
fi

# --- Tab in a pseudo-terminal ------------------------------------------------
# Starts SHELL in a tmux session of its own and waits for its PROMPT.
start_shell() {
  local name=$1 prompt=$2
  shift 2
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 250 -y 40 \
    env -i HOME="$scratch" PATH="$PATH" TERM=xterm LANG=C.UTF-8 "$@"
  local i
  for ((i = 0; i < 100; i++)); do
    # The screen drops the prompt's trailing space until something follows.
    [[ $(tmux -L "$socket" capture-pane -p -t "$name") == *"${prompt% }"* ]] && return 0
    sleep 0.1
  done
  fail "$name did not start: $(tmux -L "$socket" capture-pane -p -t "$name")"
  return 1
}

# Types LINE, presses Tab, then types a marker, and prints the command line
# as the screen shows it (between the prompt and the marker).
typed_line=
tab_count=0
press_tab() {
  local name=$1 prompt=$2 line=$3
  tab_count=$((tab_count + 1))
  local marker="QZ${tab_count}QZ" screen i row
  tmux -L "$socket" send-keys -t "$name" -l "$line"
  sleep 0.2
  tmux -L "$socket" send-keys -t "$name" Tab
  sleep 0.5
  tmux -L "$socket" send-keys -t "$name" -l "$marker"
  typed_line="(the marker never appeared)"
  for ((i = 0; i < 50; i++)); do
    screen=$(tmux -L "$socket" capture-pane -p -J -t "$name")
    if [[ $screen == *"$marker"* ]]; then
      while IFS= read -r row; do
        [[ $row == *"$marker"* ]] || continue
        row=${row%%"$marker"*}
        typed_line=${row#*"$prompt"}
      done <<<"$screen"
      break
    fi
    sleep 0.1
  done
  tmux -L "$socket" send-keys -t "$name" C-c
  sleep 0.2
  tmux -L "$socket" send-keys -t "$name" C-l
  sleep 0.2
}

# Each case: the line typed, then the line expected after one Tab in bash
# and zsh, then in fish. A book name keeps an open quote open and gets no
# space; an option gets its space. fish adds no space, and closes no quote,
# only after a completion that ends in a full stop (which a lookup ignores),
# so its book names end in one; it keeps the letter case typed.
tab_cases=(
  "lumo_app -l 'jona|lumo_app -l 'jonah|lumo_app -l 'jonah."
  "lumo_app -l 'Jona|lumo_app -l 'jonah|lumo_app -l 'Jonah."
  "lumo_app -l 'jn 3:16; obadi|lumo_app -l 'jn 3:16; obadiah|lumo_app -l 'jn 3:16; obadiah."
  "lumo_app -l \"gen 1-exodu|lumo_app -l \"gen 1-exodus|lumo_app -l \"gen 1-exodus."
  "lumo_app -l jona|lumo_app -l jonah|lumo_app -l jonah."
  "lumo_app -l 'jn 3:1|lumo_app -l 'jn 3:1|lumo_app -l 'jn 3:1"
  "lumo_app --loo|lumo_app --lookup |lumo_app --lookup "
  "lumo_app -c x -l 'jn 3:16' --hel|lumo_app -c x -l 'jn 3:16' --help |lumo_app -c x -l 'jn 3:16' --help "
  "lumo_app -s 'jona|lumo_app -s 'jona|lumo_app -s 'jona"
)

check_tabs() {
  local name=$1 prompt=$2 entry typed expected
  for entry in "${tab_cases[@]}"; do
    typed=${entry%%|*}
    expected=${entry#*|}
    if [[ $name == fish ]]; then
      expected=${expected#*|}
    else
      expected=${expected%|*}
    fi
    press_tab "$name" "$prompt" "$typed"
    [[ $typed_line == "$expected" ]] ||
      fail "($name, Tab) '$typed' became '$typed_line', expected '$expected'"
  done
}

if ! command -v tmux >/dev/null; then
  missing tmux
else
  if [[ -f $bash_completion_script ]]; then
    cat >"$scratch/bashrc" <<EOF
PS1='bash\$ '
bind 'set bell-style none'
source $bash_completion_script
source '$dir/lumo_app.bash'
EOF
    start_shell bash 'bash$ ' bash --noprofile --rcfile "$scratch/bashrc" -i &&
      check_tabs bash 'bash$ '
  else
    missing bash-completion
  fi

  if command -v zsh >/dev/null; then
    mkdir -p "$scratch/zsh"
    cat >"$scratch/zsh/.zshrc" <<EOF
PROMPT='zsh%% '
fpath=('$dir' \$fpath)
autoload -Uz compinit
compinit -u -D
EOF
    start_shell zsh 'zsh% ' env ZDOTDIR="$scratch/zsh" zsh -i && check_tabs zsh 'zsh% '
  else
    missing zsh
  fi

  if command -v fish >/dev/null; then
    start_shell fish 'fish> ' fish --no-config -i -C "
      function fish_prompt; echo -n 'fish> '; end
      set -g fish_autosuggestion_enabled 0
      source '$dir/lumo_app.fish'" && check_tabs fish 'fish> '
  else
    missing fish
  fi
fi

if ((status != 0)); then
  exit 1
fi
if ((${#skipped[@]})); then
  echo "completions: the rest OK; skipped for want of: ${skipped[*]}"
  exit 77
fi
echo "completions: bash, bash-completion, zsh and fish OK"
