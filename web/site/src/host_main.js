// The engine host's script, host.js: in a Web Worker it fetches the wasm and
// answers the page's messages; loaded on a page opened from a folder, it
// hands the page its host instead.
import { lumoHost } from './host.js';

if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) {
  // Asked for before the engine compiles, so that both start at once.
  const packed = fetch('lumo.wasm.gz');
  const host = lumoHost((message, transfer) => postMessage(message, transfer || []));
  self.onmessage = (event) => host.handle(event.data);
  host.start(packed);
} else {
  (self.lumo = self.lumo || {}).host = lumoHost;
}
