// The package's entry point for Node (the "node" export condition): the wasm
// is read from beside this module. Browser bundles never reach this file, so
// they never meet the node: import.
import { readFile } from 'node:fs/promises';

import { startLumo } from './lumo-kjv-core.js';

const dataSets = {
  words: new URL('./lumo-kjv-words.lumo', import.meta.url),
  marks: new URL('./lumo-kjv-marks.lumo', import.meta.url),
  strongs: new URL('./lumo-kjv-strongs.lumo', import.meta.url),
  lexicon: new URL('./lumo-kjv-lexicon.lumo', import.meta.url),
};

export function createLumo(options = {}) {
  return startLumo(options.wasm ?? new URL('./lumo-kjv.wasm', import.meta.url), readFile, dataSets, options);
}

export default createLumo;
