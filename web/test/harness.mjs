// What the tests share: where the build put things, the real program to
// compare with, and the package under test.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';

// The directory given to build.sh.
export const out = path.resolve(process.env.LUMO_WEB_OUT || 'out');
export const lumoApp = path.join(out, 'host', 'lumo_app');
export const site = path.join(out, 'site');

export async function loadLumo() {
  const { createLumo } = await import(path.join(out, 'package', 'lumo-kjv-node.js'));
  return createLumo();
}

// lumo_app's standard output, as a string; throws unless it exits with 0.
export function native(args) {
  return execFileSync(lumoApp, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
}

// Runs lumo_app through bash so that an argument may hold bytes that are not
// UTF-8, written as in bash's $'...' (\\xff): returns status and both streams.
export function nativeRaw(escapedArgs) {
  const words = escapedArgs.map((arg) => `$'${arg}'`).join(' ');
  const result = spawnSync('bash', ['-c', `exec "$0" ${words}`, lumoApp], { encoding: 'utf8' });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

// The page's help data, as the build generated it from the help's examples
// and the engine's books.
export function helpData() {
  return JSON.parse(readFileSync(path.join(out, 'page-gen', 'help.json'), 'utf8'));
}

// The verse lines lumo_app prints, from any of its outputs.
export function verseLines(output) {
  return output.split('\n').filter((line) => /^\S+ \d+:\d+ /.test(line));
}

// A small seeded generator, so that a failing generated case can be rerun.
export function prng(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const root = path.resolve(import.meta.dirname, '..', '..');

// The answers of tests/search_model_test.py, the independent model of the
// search (regular expressions over the corpus), to searches given as
// {mode, query, scope, offset, limit, order}, and for the mode substring
// terms, as lumo_app reads the query: {terms, count, total, verses: [[index,
// [[start, end], ...]], ...]} each.
export function modelAnswers(searches) {
  const result = spawnSync(
    'python3',
    [
      path.join(root, 'tests', 'search_model_test.py'),
      '--answers',
      path.join(root, 'src', 'corpus', 'data', 'verses.txt'),
      path.join(root, 'src', 'search', 'data', 'forms.txt'),
    ],
    { input: searches.map((s) => JSON.stringify(s)).join('\n') + '\n', encoding: 'utf8', maxBuffer: 64 << 20 },
  );
  assert.equal(result.status, 0, result.stderr);
  return result.stdout.trim().split('\n').map(JSON.parse);
}
