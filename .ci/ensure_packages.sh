#!/usr/bin/env bash
# Installs whichever of the named Debian packages are missing; does nothing
# (and needs no network) when all are there.
# Usage: ensure_packages.sh PACKAGE...
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq && apt-get install -y -qq "${missing[@]}"
fi
