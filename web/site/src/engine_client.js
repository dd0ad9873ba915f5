// The page's side of the engine: starts its host (a Web Worker over HTTP, a
// plain script from a folder), receives every verse's text once it is
// ready, and asks it questions. Only the newest answer is shown; while one
// query runs, the ones asked meanwhile are gathered into the next.
import { lumo } from './lumo.js';
import { siteRoot } from './site_root.js';

let texts = null;
let offsets = null;
const decoder = new TextDecoder();
let nextId = 1;
let waiting = null; // the request whose answer the page waits for
let queued = null; // the newest request asked meanwhile
let port = null;
let events = null; // {progress(fraction), ready(), failed(message)}
const asked = new Map(); // id -> resolve, of the questions put by question()
let unasked = []; // questions put before the engine was in

export const engineReady = () => texts !== null;

// The text of verse index.
export const textOf = (index) => decoder.decode(texts.subarray(offsets[index], offsets[index + 1]));

function send(request) {
  request.id = nextId++;
  waiting = request;
  const { then, ...message } = request;
  port.postMessage(message);
}

// request: {op, query, then(reply)} and the op's other fields.
export function ask(request) {
  if (texts === null || waiting !== null) queued = request;
  else send(request);
}

// One question answered on its own, whatever the view's queries do:
// {op, ...fields}; resolves to the reply.
export function question(message) {
  return new Promise((resolve) => {
    const id = nextId++;
    asked.set(id, resolve);
    if (texts === null) unasked.push({ ...message, id });
    else port.postMessage({ ...message, id });
  });
}

function received(message) {
  if (message.progress !== undefined) {
    if (texts === null) events.progress(message.progress);
  } else if (message.ready) {
    texts = message.texts;
    offsets = message.offsets;
    lumo.engineReady = performance.now();
    for (const waiting of unasked) port.postMessage(waiting);
    unasked = [];
    events.ready();
  } else if (message.failed !== undefined) {
    events.failed(message.failed);
  } else if (asked.has(message.id)) {
    asked.get(message.id)(message);
    asked.delete(message.id);
  } else if (waiting !== null && message.id === waiting.id) {
    const request = waiting;
    waiting = null;
    if (queued !== null) {
      const next = queued;
      queued = null;
      send(next);
    } else {
      request.then(message);
    }
  }
}

function loadScript(name) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = new URL(name, siteRoot).href;
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + name));
    document.head.append(script);
  });
}

function startHere() {
  // From a folder: the host runs on the page, and the wasm comes in a script.
  Promise.all([loadScript('lumo_wasm.js'), loadScript('host.js')])
    .then(() => {
      // A data set comes in a script too, as gzip in base64, when first needed.
      const readDataSet = (name) =>
        loadScript(name + '_lumo.js').then(() => {
          const packed = Uint8Array.from(atob(lumo.dataSets[name]), (c) => c.charCodeAt(0));
          const body = new Response(packed).body.pipeThrough(new DecompressionStream('gzip'));
          return new Response(body).arrayBuffer().then((buffer) => new Uint8Array(buffer));
        });
      const host = lumo.host((message) => setTimeout(() => received(message)), readDataSet);
      port = { postMessage: (message) => setTimeout(() => host.handle(message)) };
      const bytes = Uint8Array.from(atob(lumo.wasmBase64), (c) => c.charCodeAt(0));
      host.start(Promise.resolve(new Response(bytes)));
    })
    .catch((error) => received({ failed: error.message }));
}

export function startEngine(handlers) {
  events = handlers;
  if (location.protocol === 'file:') {
    startHere();
    return;
  }
  if (!lumo.worker) {
    // Compiling the engine would compete with the first paint.
    if (document.readyState !== 'complete') {
      addEventListener('load', () => startEngine(handlers), { once: true });
      return;
    }
    lumo.worker = new Worker(new URL('host.js', siteRoot));
  }
  port = lumo.worker;
  port.onmessage = (event) => received(event.data);
  port.onerror = (event) => received({ failed: event.message || 'the engine did not start' });
}
