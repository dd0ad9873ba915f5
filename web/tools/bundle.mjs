// Build step: bundles the page's modules (web/site/src/) with esbuild into
// the site's two classic scripts, so that the page also runs from file://,
// where a browser loads no modules: app.js, the page, from main.js, and
// host.js, the engine's host, from host_main.js, with the Emscripten glue
// and the engine layer it imports. Imports of generated:NAME are files the
// build made in GENERATED_DIR (the book table, the glue).
// Usage: node bundle.mjs GENERATED_DIR SITE_DIR
import path from 'node:path';

import { build } from 'esbuild';

const [generated, site] = process.argv.slice(2).map((arg) => path.resolve(arg));
const source = path.join(import.meta.dirname, '../site/src');

const generatedFiles = {
  name: 'generated',
  setup(builder) {
    builder.onResolve({ filter: /^generated:/ }, (args) => ({
      path: path.join(generated, args.path.slice('generated:'.length)),
    }));
  },
};

for (const [entry, output] of [
  ['main.js', 'app.js'],
  ['host_main.js', 'host.js'],
]) {
  await build({
    entryPoints: [path.join(source, entry)],
    outfile: path.join(site, output),
    bundle: true,
    format: 'iife',
    target: 'es2022',
    minify: true,
    legalComments: 'none',
    plugins: [generatedFiles],
    logLevel: 'warning',
  });
}
