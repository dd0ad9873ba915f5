#!/usr/bin/env bash
# The page and the npm package: builds them from this tree, then runs the
# Node tests (run() and the API against lumo_app) and the browser tests
# (Debian's Chromium, headless, against the built site on 127.0.0.1).
set -euo pipefail
cd "$(dirname "$0")/.."

bash .ci/ensure_packages.sh cmake ninja-build g++ libicu-dev emscripten node-acorn chromium nodejs
(cd web && npm ci --no-audit --no-fund)
bash web/build.sh build-web
LUMO_WEB_OUT="$PWD/build-web" node --test web/test/*.test.mjs
