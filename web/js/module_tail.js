// The package's entry point: loads the WebAssembly next to this file, from
// the file system under Node and over fetch() in a browser.
export async function createLumo() {
  const url = new URL('./lumo.wasm', import.meta.url);
  let bytes;
  if (typeof process === 'object' && process.versions && process.versions.node) {
    const { readFile } = await import('node:fs/promises');
    bytes = await readFile(url);
  } else {
    const response = await fetch(url);
    if (!response.ok) throw new Error('cannot load ' + url + ': HTTP ' + response.status);
    bytes = await response.arrayBuffer();
  }
  return lumoApi(lumoEngine(await createLumoCore({ wasmBinary: bytes })));
}

export default createLumo;
