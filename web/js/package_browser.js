// The package's entry point for browsers, Web Workers and bundlers. The wasm
// is named in the form new URL('./file', import.meta.url), which webpack 5,
// Vite and Rollup recognise: they copy it into their output and rewrite the
// URL. Unbundled, or with esbuild, it is fetched from beside this module.
import { startLumo } from './lumo-kjv-core.js';

function packagedWasm() {
  const url = new URL('./lumo-kjv.wasm', import.meta.url);
  // Vite's development server runs a dependency from a copy pre-bundled into
  // node_modules/.vite/deps/, without the files that lie beside it; the
  // package's own folder, which the server also serves, still has the wasm.
  const cache = url.pathname.lastIndexOf('/node_modules/.vite/');
  if (cache < 0) return url;
  return new URL(url.pathname.slice(0, cache) + '/node_modules/lumo-kjv/lumo-kjv.wasm', url);
}

// The data sets beside the module, named so that bundlers copy them too.
const dataSets = {
  words: new URL('./lumo-kjv-words.lumo', import.meta.url),
  marks: new URL('./lumo-kjv-marks.lumo', import.meta.url),
  strongs: new URL('./lumo-kjv-strongs.lumo', import.meta.url),
  lexicon: new URL('./lumo-kjv-lexicon.lumo', import.meta.url),
};

export function createLumo(options = {}) {
  return startLumo(options.wasm ?? packagedWasm(), undefined, dataSets, options);
}

export default createLumo;
