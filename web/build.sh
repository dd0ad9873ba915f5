#!/usr/bin/env bash
# Builds the page into OUT/site/ and the npm package tarball into OUT/.
# Host tools (the corpus and case-table generators, lumo_app for the tests)
# are built in OUT/host, along with the generated files the package and the
# page take from there (OUT/host/generated/lumo-kjv-names.d.ts and
# lumo_tables.json, OUT/host/version.txt);
# the WebAssembly in OUT/wasm. Running it again on the same OUT rebuilds only
# what changed.
# Usage: bash web/build.sh OUT
set -euo pipefail
if (($# != 1)); then
  echo "usage: bash web/build.sh OUT" >&2
  exit 2
fi
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
mkdir -p "$1"
out=$(cd "$1" && pwd)
# Debian's emscripten runs its JavaScript optimiser with the node-acorn package.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake -S "$root" -B "$out/host" -G Ninja -DLUMO_BUILD_TESTS=OFF -DLUMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$out/host" -j2 --target lumo_app lumo_gen_corpus lumo_gen_case_tables lumo_docs \
  lumo_data_sets
emcmake cmake -S "$web" -B "$out/wasm" -G Ninja -DLUMO_HOST_TOOLS="$out/host" >/dev/null
cmake --build "$out/wasm" -j2

core="$out/wasm/lumo_core.js"
wasm="$out/wasm/lumo_core.wasm"
# The host build read the version from the public header.
version=$(cat "$out/host/version.txt")

# The package: a core ES module (the Emscripten glue and the engine layer),
# an entry point for browsers and bundlers and one for Node, which differ in
# how they reach the wasm, the declarations, the wasm and the licence.
pkg="$out/package"
rm -rf "$pkg"
mkdir -p "$pkg"
cat "$core" "$web/js/engine.js" "$web/js/module_tail.js" >"$pkg/lumo-kjv-core.js"
cp "$web/js/package_browser.js" "$pkg/lumo-kjv.js"
cp "$web/js/package_node.js" "$pkg/lumo-kjv-node.js"
cp "$wasm" "$pkg/lumo-kjv.wasm"
# The data sets the wasm leaves out, each fetched when first needed.
for set in words marks strongs lexicon; do
  cp "$out/host/generated/$set.lumo" "$pkg/lumo-kjv-$set.lumo"
done
cp "$web/package/lumo-kjv.d.ts" "$out/host/generated/lumo-kjv-names.d.ts" "$web/package/README.md" \
  "$root/LICENSE" "$pkg/"
sed "s/@VERSION@/$version/" "$web/package/package.json" >"$pkg/package.json"
rm -f "$out"/lumo-*.tgz
(cd "$pkg" && npm pack --silent --pack-destination "$out" >/dev/null)

# The page: its modules bundled into classic scripts (app.js, host.js), so
# that it also runs from file://, where a browser loads no modules and
# fetches nothing. The bundles take the book table and the Emscripten glue
# from $gen.
site="$out/site"
gen="$out/page-gen"
rm -rf "$site" "$gen"
mkdir -p "$site" "$gen"
cp "$web/site/manifest.webmanifest" "$web/site/icon.svg" "$site/"
# The style sheet goes inside the page, so that the first paint waits for no
# second request.
node -e '
  const fs = require("fs");
  const [page, css, out] = process.argv.slice(1);
  const link = "<link rel=\"stylesheet\" href=\"style.css\">";
  const html = fs.readFileSync(page, "utf8");
  if (!html.includes(link)) throw new Error("index.html has no " + link);
  fs.writeFileSync(out, html.replace(link, () => "<style>\n" + fs.readFileSync(css, "utf8") + "</style>"));
' "$web/site/index.html" "$web/site/style.css" "$site/index.html"
node "$web/tools/gen_icons.mjs" "$site"
node "$web/tools/gen_books.mjs" "$pkg" "$gen/books.json"
cp "$core" "$gen/lumo_core.js"
node "$web/tools/bundle.mjs" "$gen" "$site"
# The wasm goes gzip-compressed, as lumo.wasm.gz and, for file://, in base64
# inside lumo_wasm.js; the page unpacks it.
gzip -9 -n -c "$wasm" >"$site/lumo.wasm.gz"
{
  printf '// lumo.wasm.gz, for pages opened from file://.\n(self.lumo = self.lumo || {}).wasmBase64 = "'
  base64 -w0 "$site/lumo.wasm.gz"
  printf '";\n'
} >"$site/lumo_wasm.js"
# The data sets the wasm leaves out, fetched when a query first needs them:
# gzip-compressed, and for file:// in base64 in a script.
for set in words marks strongs lexicon; do
  gzip -9 -n -c "$out/host/generated/$set.lumo" >"$site/$set.lumo.gz"
  {
    printf '// %s.lumo.gz, for pages opened from file://.\n' "$set"
    printf '((self.lumo = self.lumo || {}).dataSets = self.lumo.dataSets || {}).%s = "' "$set"
    base64 -w0 "$site/$set.lumo.gz"
    printf '";\n'
  } >"$site/${set}_lumo.js"
done
node "$web/tools/gen_help.mjs" "$out/host/generated/lumo_tables.json" "$pkg" "$gen/help.json"
# A page for every chapter, with its text in place. LUMO_SITE_URL, the site's
# public address, if given, makes the links absolute and adds a sitemap.
node "$web/tools/prerender.mjs" "$pkg" "$gen/help.json" "$site" "${LUMO_SITE_URL:-}"
# The service worker's cache is named after everything it keeps, so that a
# new build replaces it whole.
stamp=$(find "$site" -type f -print0 | sort -z | xargs -0 cat | sha256sum | cut -c1-16)
sed "s/@BUILD@/$stamp/" "$web/site/sw.js" >"$site/sw.js"
echo "built $site and $(ls "$out"/lumo-kjv-*.tgz)"
