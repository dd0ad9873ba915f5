// The engine host's script, host.js: in a Web Worker it fetches the wasm and
// answers the page's messages; loaded on a page opened from a folder, it
// hands the page its host instead.
import { lumoHost } from './host.js';

// A data set travels gzip-compressed, as <name>.lumo.gz.
async function fetchDataSet(name) {
  const response = await fetch(name + '.lumo.gz');
  if (!response.ok) throw new Error(name + '.lumo.gz: HTTP ' + response.status);
  const encoded = /gzip/.test(response.headers.get('content-encoding') || '');
  const body = encoded ? response.body : response.body.pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(body).arrayBuffer());
}

if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) {
  // Asked for before the engine compiles, so that both start at once.
  const packed = fetch('lumo.wasm.gz');
  const host = lumoHost((message, transfer) => postMessage(message, transfer || []), fetchDataSet);
  self.onmessage = (event) => host.handle(event.data);
  host.start(packed);
} else {
  (self.lumo = self.lumo || {}).host = lumoHost;
}
