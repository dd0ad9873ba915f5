// The package's KJV marks, Strong's numbers and lexicon against the committed
// data files read literally here (src/corpus/data/{verses,marks,strongs,
// lexicon}.txt): every verse's marks and numbers, every entry, and the sets
// loaded only when asked for.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadLumo, out } from './harness.mjs';

const data = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'corpus', 'data');
const lines = (name) =>
  readFileSync(path.join(data, name), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));

// "Gen 001:001" -> verse index, in the records' order.
const indexOf = new Map(lines('verses.txt').map((line, index) => [line.slice(0, line.indexOf('|')), index]));
const index = (key) => {
  assert.ok(indexOf.has(key), key);
  return indexOf.get(key);
};

function modelMarks() {
  const verses = new Map();
  for (const line of lines('marks.txt')) {
    const [key, kind, ...rest] = line.split('\t');
    const i = index(key);
    if (!verses.has(i)) verses.set(i, { marks: [] });
    const marks = verses.get(i);
    if (kind === 'jesus' || kind === 'added' || kind === 'divine-name')
      marks.marks.push({ kind, start: Number(rest[0]), end: Number(rest[1]) });
    else if (kind === 'paragraph') marks.paragraph = true;
    else if (kind === 'line') (marks.lines ??= []).push(Number(rest[0]));
    else if (kind === 'title' || kind === 'subscription') marks[kind] = rest[0];
    else if (kind === 'note') (marks.notes ??= []).push({ at: Number(rest[0]), text: rest[1] });
    else assert.fail('a line of marks.txt of no known kind: ' + line);
  }
  return verses;
}

function modelStrongs() {
  const verses = new Map();
  for (const line of lines('strongs.txt')) {
    const [key, ...spans] = line.split('\t');
    verses.set(
      index(key),
      spans.map((span) => {
        const [start, end, ...strong] = span.split(' ');
        return { start: Number(start), end: Number(end), strong };
      }),
    );
  }
  return verses;
}

function modelLexicon() {
  const entries = new Map();
  for (const line of lines('lexicon.txt')) {
    const [number, lemma, transliteration, pronunciation, derivation, definition, renderings] = line.split('\t');
    entries.set(number, {
      number,
      lemma,
      transliteration,
      pronunciation,
      derivation,
      definition,
      renderings:
        renderings === ''
          ? []
          : renderings.split('; ').map((rendering) => {
              const cut = rendering.lastIndexOf('=');
              return { text: rendering.slice(0, cut), count: Number(rendering.slice(cut + 1)) };
            }),
    });
  }
  return entries;
}

const lumo = await loadLumo();
await Promise.all([lumo.load('marks'), lumo.load('strongs'), lumo.load('lexicon')]);

test("every verse's marks are the data file's", () => {
  const model = modelMarks();
  assert.ok(model.size > 20000);
  for (let i = 0; i < lumo.verseCount; ++i)
    assert.deepEqual(lumo.marks(i), model.get(i) ?? { marks: [] }, 'verse ' + i);
});

test('the marks of the verses that show each rule', () => {
  const cases = [
    // Red throughout.
    ['John 3:16', { marks: [{ kind: 'jesus', start: 0, end: 140 }] }],
    // Narration, not red.
    ['John 11:35', { marks: [] }],
    ['Ps 3:1', { title: 'A Psalm of David, when he fled from Absalom his son.', lines: [0] }],
    ['Ps 119:1', { title: 'א ALEPH.', notes: [{ at: 25, text: 'undefiled: or, perfect, or, sincere' }] }],
    ['Heb 13:25', { subscription: 'Written to the Hebrews from Italy by Timothy.' }],
  ];
  for (const [reference, expected] of cases) {
    const [{ first }] = lumo.lookup(reference);
    const marks = lumo.marks(first);
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(marks[key], value, reference + ' ' + key);
  }
  // Gen 2:4: "are" supplied, LORD the divine name.
  const [{ first, verses }] = lumo.lookup('Gen 2:4');
  const shown = (kind) =>
    lumo
      .marks(first)
      .marks.filter((mark) => mark.kind === kind)
      .map((mark) => verses[0].text.slice(mark.start, mark.end));
  assert.deepEqual(shown('added'), ['are']);
  assert.deepEqual(shown('divine-name'), ['LORD']);
  // Luke 8:45: two red spans.
  const luke = lumo.lookup('Luke 8:45')[0].first;
  assert.equal(lumo.marks(luke).marks.filter((mark) => mark.kind === 'jesus').length, 2);
});

test("every verse's Strong's numbers are the data file's", () => {
  const model = modelStrongs();
  for (let i = 0; i < lumo.verseCount; ++i) assert.deepEqual(lumo.strongs(i), model.get(i) ?? [], 'verse ' + i);
  const words = (reference) => {
    const [{ first, verses }] = lumo.lookup(reference);
    return Object.fromEntries(lumo.strongs(first).map((w) => [verses[0].text.slice(w.start, w.end), w.strong]));
  };
  const genesis = words('Gen 1:1');
  assert.deepEqual([genesis.beginning, genesis.God, genesis.created], [['H7225'], ['H430'], ['H1254']]);
  assert.deepEqual(words('John 3:16').loved, ['G25']);
  assert.deepEqual(words('John 11:35').wept, ['G1145']);
});

test("every lexicon entry is the data file's, and a number written otherwise has none", () => {
  const model = modelLexicon();
  assert.ok(model.size > 14000);
  for (const [number, entry] of model) assert.deepEqual(lumo.lexicon(number), entry, number);
  assert.equal(lumo.lexicon('H1696').renderings[0].text, 'spake');
  for (const number of ['H01696', 'h1696', 'X1', 'H', 'H0', 'G99999', 'H1696 ', '', 'G25a'])
    assert.equal(lumo.lexicon(number), null, JSON.stringify(number));
  assert.throws(() => lumo.lexicon(25), TypeError);
  assert.throws(() => lumo.lexicon('H\uD800'), /not valid UTF-8/);
});

test('a verse index outside the Bible is a RangeError, and one that is no number a TypeError', () => {
  for (const [bad, error] of [
    [-1, RangeError],
    [lumo.verseCount, RangeError],
    [2 ** 32, RangeError],
    [1.5, RangeError],
    ['0', TypeError],
    [null, TypeError],
  ])
    for (const call of [lumo.marks, lumo.strongs]) assert.throws(() => call(bad), error, String(bad));
});

test('the sets are read only when loaded, and each is asked for by name until then', async () => {
  const { createLumo } = await import(path.join(out, 'package', 'lumo-kjv-node.js'));
  // Files that do not exist: an engine that read them as it starts would fail.
  const missing = path.join(out, 'no-such-file.lumo');
  const fresh = await createLumo({ dataSets: { marks: missing, strongs: missing, lexicon: missing } });
  for (const [name, call] of [
    ['marks', () => fresh.marks(0)],
    ['strongs', () => fresh.strongs(0)],
    ['lexicon', () => fresh.lexicon('H1')],
  ]) {
    assert.throws(call, (error) => error.dataSet === name, name);
    await assert.rejects(fresh.load(name));
  }
  // A failed answer, or a page where the set should be, names what it got.
  const page = new Response('<!doctype html>', { headers: { 'content-type': 'text/html; charset=utf-8' } });
  const served = await createLumo({ dataSets: { marks: new Response('gone', { status: 404 }), strongs: page } });
  await assert.rejects(served.load('marks'), /HTTP 404/);
  await assert.rejects(served.load('strongs'), /not a data set \(served as text\/html; charset=utf-8\)/);
  // The package's own files, loaded when asked for.
  const packaged = await createLumo({ load: ['lexicon'] });
  assert.equal(packaged.lexicon('G25').number, 'G25');
  assert.throws(
    () => packaged.marks(0),
    (error) => error.dataSet === 'marks' && /load\('marks'\)/.test(error.message),
  );
});

test('the wasm holds none of the study data', () => {
  const wasm = readFileSync(path.join(out, 'package', 'lumo-kjv.wasm'));
  // A note's text, a pronunciation and a Psalm's title: each in its set's file, none in the wasm.
  for (const [set, text] of [
    ['marks', 'undefiled: or, perfect, or, sincere'],
    ['lexicon', "daw-bar'"],
    ['marks', 'A Psalm of David, when he fled from Absalom his son.'],
  ]) {
    assert.ok(readFileSync(path.join(out, 'package', 'lumo-kjv-' + set + '.lumo')).includes(text), set + ': ' + text);
    assert.ok(!wasm.includes(text), text);
  }
});
