// The package as an application's dependency: the packed tarball installed
// into a scratch project, a small app built by each bundler with nothing set
// for the package, served on 127.0.0.1 and run in Chromium, where it must
// load the engine and answer as lumo_app does.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import * as esbuild from 'esbuild';
import * as vite from 'vite';
import webpack from 'webpack';

import { launch, serve, Types, watchProblems } from './browser.mjs';
import { loadLumo, native, out, verseLines } from './harness.mjs';

// What the app asks: a lookup as the program prints it, the number of hits
// of a search, and the text of the first; then something of each data set,
// which the app's server must have found beside the wasm.
const appCode = `
export async function answer(createLumo) {
  const lumo = await createLumo();
  const hits = lumo.search('lord').hits;
  return {
    lookup: lumo.run(['-l', 'Jn 3:16']),
    count: hits.length,
    first: hits[0].text,
    sets: await studied(lumo),
  };
}
${studied}

export function show(result) {
  const element = document.createElement('pre');
  element.id = 'answer';
  element.textContent = JSON.stringify(result);
  document.body.append(element);
}
`;
const mainCode = `
import { createLumo } from 'lumo-kjv';
import { answer, show } from './answer.js';
answer(createLumo).then(show, (error) => show({ error: String(error) }));
`;
// The same questions asked inside a module Web Worker.
const workerMainCode = `
import { show } from './answer.js';
const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
worker.onmessage = (event) => show(event.data);
`;
const workerCode = `
import { createLumo } from 'lumo-kjv';
import { answer } from './answer.js';
answer(createLumo).then((result) => postMessage(result), (error) => postMessage({ error: String(error) }));
`;

let project;
let browser;

// What the app reads from the data sets. The app has it as source; here it
// gives the answers of the package under Node, where the sets are read from
// its folder, to compare with.
async function studied(lumo) {
  const sets = {};
  for (const name of ['words', 'marks', 'strongs', 'lexicon']) {
    try {
      await lumo.load(name);
    } catch (error) {
      sets[name] = String(error);
    }
  }
  sets.word = sets.words ?? lumo.search('loved', { mode: 'word' }).hits.length;
  sets.jesus = sets.marks ?? lumo.marks(26136).marks;
  sets.genesis = sets.strongs ?? lumo.strongs(0);
  sets.agapao = sets.lexicon ?? lumo.lexicon('G25').lemma;
  return sets;
}

let inNode;

function expected() {
  const hits = verseLines(native(['-s', 'lord']));
  return {
    lookup: native(['-l', 'Jn 3:16']),
    count: hits.length,
    first: hits[0].replace(/^\S+ \d+:\d+ /, ''),
    sets: inNode,
  };
}

before(async () => {
  const [tarball] = readdirSync(out).filter((name) => /^lumo-kjv-.*\.tgz$/.test(name));
  assert.ok(tarball, 'no lumo-kjv-*.tgz in ' + out);
  project = mkdtempSync(path.join(os.tmpdir(), 'lumo-bundlers-'));
  writeFileSync(path.join(project, 'package.json'), '{"private": true, "type": "module"}\n');
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', path.join(out, tarball)], {
    cwd: project,
    stdio: 'pipe',
  });
  mkdirSync(path.join(project, 'src'));
  writeFileSync(path.join(project, 'src', 'answer.js'), appCode);
  writeFileSync(path.join(project, 'src', 'main.js'), mainCode);
  writeFileSync(path.join(project, 'src', 'worker-main.js'), workerMainCode);
  writeFileSync(path.join(project, 'src', 'worker.js'), workerCode);
  writeFileSync(
    path.join(project, 'index.html'),
    '<!doctype html><title>app</title><script type="module" src="/src/main.js"></script>\n',
  );
  browser = await launch();
  inNode = await studied(await loadLumo());
});

after(async () => {
  await browser?.close();
  rmSync(project, { recursive: true, force: true });
});

// Opens url and waits for the app's answer; also counts the requests for the
// wasm and the calls that compile it while it downloads.
async function run(url) {
  const page = await browser.context.newPage();
  const problems = [];
  const wasm = [];
  watchProblems(page, problems);
  page.on('response', (response) => {
    if (/\.wasm(\?|$)/.test(response.url())) wasm.push(response.status());
  });
  await page.addInitScript(() => {
    window.streamed = 0;
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = (...args) => (++window.streamed, streaming(...args));
  });
  try {
    await page.goto(url);
    const text = await page.locator('#answer').textContent({ timeout: 60000 });
    return { result: JSON.parse(text), problems, wasm, streamed: await page.evaluate(() => window.streamed) };
  } finally {
    await page.close();
  }
}

function html(dir, script, type = 'module') {
  writeFileSync(
    path.join(dir, 'index.html'),
    `<!doctype html><title>app</title><script ${type === 'module' ? 'type="module" ' : ''}src="${script}"></script>\n`,
  );
}

async function check(root, script, { types = Types, type, streamed = 1 } = {}) {
  if (script) html(root, script, type);
  const server = await serve(root, types);
  try {
    const seen = await run(server.url);
    assert.deepEqual(seen.result, expected());
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(seen.wasm, [200], 'one fetch of the wasm');
    if (streamed !== null) assert.equal(seen.streamed, streamed, 'compiled while downloading');
  } finally {
    server.close();
  }
}

function webpackBuild(entry, outDir) {
  return new Promise((resolve, reject) => {
    webpack(
      {
        mode: 'production',
        context: project,
        entry: { main: entry },
        output: { path: outDir, clean: true },
        performance: { hints: false },
      },
      (error, stats) => {
        if (error) reject(error);
        else if (stats.hasErrors()) reject(new Error(stats.toString('errors-only')));
        else resolve(stats);
      },
    );
  });
}

test('Vite build: the wasm becomes an asset of the bundle', async () => {
  const dist = path.join(project, 'dist-vite');
  await vite.build({ root: project, configFile: false, logLevel: 'error', build: { outDir: dist } });
  assert.ok(readdirSync(path.join(dist, 'assets')).some((name) => name.endsWith('.wasm')));
  await check(dist);
});

test('Vite dev server: the pre-bundled package still finds its wasm and data sets', async () => {
  const server = await vite.createServer({
    root: project,
    configFile: false,
    logLevel: 'error',
    server: { host: '127.0.0.1', port: 0, strictPort: false },
  });
  await server.listen();
  try {
    const url = server.resolvedUrls.local[0];
    const seen = await run(url);
    assert.deepEqual(seen.result, expected());
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(seen.wasm, [200], 'one fetch of the wasm');
    assert.equal(seen.streamed, 1, 'compiled while downloading');
  } finally {
    await server.close();
  }
});

test('webpack 5: the wasm becomes an asset of the bundle', async () => {
  const dist = path.join(project, 'dist-webpack');
  await webpackBuild('./src/main.js', dist);
  assert.ok(readdirSync(dist).some((name) => name.endsWith('.wasm')));
  await check(dist, 'main.js', { type: 'classic' });
});

test('esbuild: bundles with no settings; the wasm and the data sets are fetched from beside the bundle', async () => {
  const dist = path.join(project, 'dist-esbuild');
  await esbuild.build({
    entryPoints: [path.join(project, 'src', 'main.js')],
    bundle: true,
    format: 'esm',
    platform: 'browser',
    outdir: dist,
    logLevel: 'error',
  });
  const packaged = path.join(project, 'node_modules', 'lumo-kjv');
  for (const name of readdirSync(packaged).filter((name) => /\.(wasm|lumo)$/.test(name)))
    copyFileSync(path.join(packaged, name), path.join(dist, name));
  // A server that names no type for .wasm: the package compiles the bytes
  // once they have arrived instead of streaming.
  await check(dist, 'main.js', { types: { ...Types, '.wasm': 'application/octet-stream' }, streamed: 0 });
});

test('in a module Web Worker, bundled by webpack 5', async () => {
  const dist = path.join(project, 'dist-worker');
  await webpackBuild('./src/worker-main.js', dist);
  // The worker's own calls are not counted: the init script runs in pages only.
  await check(dist, 'main.js', { type: 'classic', streamed: null });
});
