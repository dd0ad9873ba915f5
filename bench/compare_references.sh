#!/usr/bin/env bash
# The package's findReferences() against the npm package
# bible-passage-reference-parser, used only as a black box: accuracy and
# false positives on a generated text of references in prose whose answer is
# known by construction, the everyday sentences, and speed on the same
# megabyte in the same Node process (goal: >= 20x). The peer is installed in
# a scratch folder, never into the project.
# Usage: bench/compare_references.sh [WEB_BUILD_DIR]   (default build-web)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web_out="$(realpath "${1:-$root/build-web}")"
if [[ ! -f "$web_out/package/lumo-kjv-node.js" ]]; then
  echo "no package at $web_out/package: run bash web/build.sh $web_out first" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm init -y > /dev/null &&
  npm install --no-audit --no-fund --silent bible-passage-reference-parser@3.2.0 > /dev/null)
node "$root/bench/references/compare.mjs" "$web_out/package" \
  "$scratch/node_modules/bible-passage-reference-parser"
