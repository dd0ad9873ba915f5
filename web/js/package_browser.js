// The package's entry point for browsers, Web Workers and bundlers. The wasm
// and the data sets are named in the form new URL('./file', import.meta.url),
// which webpack 5, Vite and Rollup recognise: they copy the files into their
// output and rewrite the URLs. Unbundled, or with esbuild, they are fetched
// from beside this module.
import { startLumo } from './lumo-kjv-core.js';

// Vite's development server runs a dependency from a copy pre-bundled into
// node_modules/.vite/deps/, without the files that lie beside it; the
// package's own folder, which the server also serves, still has them.
function packaged(url) {
  const cache = url.pathname.lastIndexOf('/node_modules/.vite/');
  if (cache < 0) return url;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  return new URL(url.pathname.slice(0, cache) + '/node_modules/lumo-kjv/' + name, url);
}

// The data sets beside the module, named so that bundlers copy them too.
const dataSets = {
  words: packaged(new URL('./lumo-kjv-words.lumo', import.meta.url)),
  marks: packaged(new URL('./lumo-kjv-marks.lumo', import.meta.url)),
  strongs: packaged(new URL('./lumo-kjv-strongs.lumo', import.meta.url)),
  lexicon: packaged(new URL('./lumo-kjv-lexicon.lumo', import.meta.url)),
};

export function createLumo(options = {}) {
  return startLumo(options.wasm ?? packaged(new URL('./lumo-kjv.wasm', import.meta.url)), undefined, dataSets, options);
}

export default createLumo;
