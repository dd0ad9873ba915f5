// createLumo({ wasm }) under Node: each form the wasm may come in starts an
// engine that answers, and each way it can be wrong rejects with an error
// that says what was wrong.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';

import { native, out } from './harness.mjs';

const { createLumo } = await import(path.join(out, 'package', 'lumo-kjv-node.js'));
const wasmPath = path.join(out, 'package', 'lumo-kjv.wasm');
const bytes = readFileSync(wasmPath);

const answers = async (lumo) => assert.equal((await lumo).run(['-l', 'Jn 11:35']), native(['-l', 'Jn 11:35']));

test('the wasm as a path, a file: URL, bytes, a compiled module or a Response', async () => {
  await answers(createLumo());
  await answers(createLumo({ wasm: wasmPath }));
  await answers(createLumo({ wasm: pathToFileURL(wasmPath) }));
  await answers(createLumo({ wasm: bytes }));
  await answers(createLumo({ wasm: bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length) }));
  await answers(createLumo({ wasm: await WebAssembly.compile(bytes) }));
  const wasmType = { headers: { 'content-type': 'application/wasm' } };
  await answers(createLumo({ wasm: new Response(bytes, wasmType) }));
  await answers(createLumo({ wasm: Promise.resolve(new Response(bytes, wasmType)) }));
  // Another type: compiled once it has arrived.
  await answers(createLumo({ wasm: new Response(bytes, { headers: { 'content-type': 'application/octet-stream' } }) }));
});

test('a missing file, a failed response or one that is not WebAssembly is an error', async () => {
  await assert.rejects(createLumo({ wasm: path.join(out, 'package', 'missing.wasm') }), { code: 'ENOENT' });
  await assert.rejects(createLumo({ wasm: path.join(out, 'package', 'package.json') }), WebAssembly.CompileError);
  await assert.rejects(createLumo({ wasm: new Response('gone', { status: 404 }) }), /HTTP 404/);
  await assert.rejects(
    createLumo({ wasm: new Response('<!doctype html>', { headers: { 'content-type': 'text/html' } }) }),
    /not WebAssembly \(served as text\/html\)/,
  );
});
