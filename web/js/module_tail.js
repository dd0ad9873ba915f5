// The package's shared core (lumo-kjv-core.js): the Emscripten glue and the
// engine layer above, started by the entry points for browsers and for Node,
// which differ only in how they reach the wasm.

// A URL or a string: read under Node (readFile given) when it is a file: URL
// or a path, as {bytes}, a promise of them; fetched otherwise, as
// {response}, a promise of the Response.
function lumoOpen(source, readFile) {
  let url = null;
  try {
    url = new URL(source, globalThis.location?.href);
  } catch {
    // Under Node a string that is no URL is a file's path.
  }
  // A Windows path with a drive letter parses as a URL of a one-letter scheme.
  if (readFile && (url === null || url.protocol === 'file:' || /^[a-z]:$/i.test(url.protocol)))
    return { bytes: readFile(url?.protocol === 'file:' ? url : source) };
  return { response: fetch(url ?? source) };
}

// Where the wasm is: a URL (or string) to fetch, or to read under Node when
// it is a file: URL; a Response or a promise of one; its bytes; or a
// WebAssembly.Module compiled already.
async function lumoInstantiate(source, imports, readFile) {
  if (source instanceof WebAssembly.Module)
    return { module: source, instance: await WebAssembly.instantiate(source, imports) };
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.instantiate(source, imports);
  if (typeof source === 'string' || source instanceof URL) {
    const opened = lumoOpen(source, readFile);
    if (opened.bytes) return WebAssembly.instantiate(await opened.bytes, imports);
    source = opened.response;
  }
  const response = await source;
  const where = response.url || 'the wasm';
  if (!response.ok) throw new Error('cannot load ' + where + ': HTTP ' + response.status);
  // Served as application/wasm, the module compiles while it downloads; a
  // server that names another type gets it compiled once it has arrived.
  const type = response.headers.get('content-type') || '';
  if (typeof WebAssembly.instantiateStreaming === 'function' && /^application\/wasm\s*(;|$)/i.test(type))
    return WebAssembly.instantiateStreaming(response, imports);
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes[0] !== 0 || bytes[1] !== 0x61 || bytes[2] !== 0x73 || bytes[3] !== 0x6d)
    throw new Error('cannot load ' + where + ': not WebAssembly (served as ' + (type || 'no type') + ')');
  return WebAssembly.instantiate(bytes, imports);
}

// The bytes of a data set's file: a URL (or string) to fetch, or to read
// under Node when it is a file: URL or a path; a Response or a promise of
// one; or the bytes themselves.
async function lumoFileBytes(source, readFile) {
  if (source instanceof ArrayBuffer) return new Uint8Array(source);
  if (ArrayBuffer.isView(source)) return new Uint8Array(source.buffer, source.byteOffset, source.byteLength);
  if (typeof source === 'string' || source instanceof URL) {
    const opened = lumoOpen(source, readFile);
    if (opened.bytes) return new Uint8Array(await opened.bytes);
    source = opened.response;
  }
  const response = await source;
  const where = response.url || 'a data set';
  if (!response.ok) throw new Error('cannot load ' + where + ': HTTP ' + response.status);
  // A development server's fallback page for a file it does not have.
  const type = response.headers.get('content-type') || '';
  if (/^text\/html\s*(;|$)/i.test(type))
    throw new Error('cannot load ' + where + ': not a data set (served as ' + type + ')');
  return new Uint8Array(await response.arrayBuffer());
}

// Resolves to the package's public object once the engine can answer and
// has the data sets options.load names. `dataSets` maps each set's name to
// where its file is by default; options.dataSets overrides them.
export function startLumo(source, readFile, dataSets, options = {}) {
  const readDataSet = (name) => {
    const where = options.dataSets?.[name] ?? dataSets[name];
    if (where === undefined) throw new Error('no data set named ' + name);
    return lumoFileBytes(where, readFile);
  };
  return new Promise((resolve, reject) => {
    createLumoCore({
      instantiateWasm(imports, done) {
        lumoInstantiate(source, imports, readFile).then((result) => done(result.instance, result.module), reject);
        return {};
      },
    }).then((core) => {
      const lumo = lumoApi(lumoEngine(core, readDataSet));
      Promise.all((options.load ?? []).map(lumo.load)).then(() => resolve(lumo), reject);
    }, reject);
  });
}
