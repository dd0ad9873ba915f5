// Accuracy, false positives and speed of the package's findReferences()
// against the peer parser, in one Node process, on the generated text of
// corpus.mjs. Usage: node compare.mjs PACKAGE_DIR PEER_DIR
import { createRequire } from 'node:module';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

import { Everyday, generate } from './corpus.mjs';

const [packageDir, peerDir] = process.argv.slice(2);
const { createLumo } = await import(path.resolve(packageDir, 'lumo-kjv-node.js'));
const lumo = await createLumo();
const require = createRequire(import.meta.url);
const { bcv_parser: BcvParser } = require(path.resolve(peerDir, 'js', 'en_bcv_parser.js'));
const peer = new BcvParser();

const verses = [];
for (let i = 0; i < lumo.verseCount; ++i) verses.push(lumo.verse(i));

// The 66 OSIS book codes, to read the peer's answers as verses.
const Osis = ('Gen Exod Lev Num Deut Josh Judg Ruth 1Sam 2Sam 1Kgs 2Kgs 1Chr 2Chr Ezra Neh Esth Job Ps ' +
  'Prov Eccl Song Isa Jer Lam Ezek Dan Hos Joel Amos Obad Jonah Mic Nah Hab Zeph Hag Zech Mal Matt ' +
  'Mark Luke John Acts Rom 1Cor 2Cor Gal Eph Phil Col 1Thess 2Thess 1Tim 2Tim Titus Phlm Heb Jas ' +
  '1Pet 2Pet 1John 2John 3John Jude Rev').split(' ');
const position = new Map();
verses.forEach((v, i) => position.set(`${v.book}.${v.chapter}.${v.verse}`, i));
const bookOf = new Map(Osis.map((code, i) => [code, i + 1]));

// "John.3.16" as the first (or last) verse it can stand for.
function point(osis, last) {
  const [code, chapter, verse] = osis.split('.');
  const book = bookOf.get(code);
  if (book === undefined) return undefined;
  const matches = verses.map((v, i) => [v, i]).filter(([v]) =>
    v.book === book && (chapter === undefined || v.chapter === Number(chapter)) &&
    (verse === undefined || v.verse === Number(verse)));
  if (matches.length === 0) return undefined;
  return (last ? matches[matches.length - 1] : matches[0])[1];
}
const pointCache = new Map();
function cachedPoint(osis, last) {
  const key = osis + (last ? '>' : '<');
  if (!pointCache.has(key)) pointCache.set(key, point(osis, last));
  return pointCache.get(key);
}
function versesOfOsis(osis) {
  const set = new Set();
  for (const part of osis.split(',')) {
    if (part === '') continue;
    const [a, b = a] = part.split('-');
    const first = cachedPoint(a, false);
    const lastIndex = cachedPoint(b, true);
    if (first === undefined || lastIndex === undefined) continue;
    for (let i = first; i <= lastIndex; ++i) set.add(i);
  }
  return set;
}

const readers = {
  lumo: (text) => lumo.findReferences(text).filter((r) => r.status === 'found').map((r) => {
    const set = new Set();
    for (const { first, last } of r.ranges) for (let i = first; i <= last; ++i) set.add(i);
    return { start: r.start, end: r.end, verses: set };
  }),
  peer: (text) => peer.parse(text).osis_and_indices().map((r) => ({
    start: r.indices[0], end: r.indices[1], verses: versesOfOsis(r.osis),
  })),
};

const sameSet = (a, b) => a.size === b.size && [...a].every((x) => b.has(x));

// A found reference may span a list of expected ones (one answer for "Gen
// 1:1; Ex 2:3"): each of its verses goes to the expected reference that
// names it, and a verse none of them names counts against all of them.
function score(found, expected) {
  let correct = 0;
  let falsePositives = 0;
  const overlapping = expected.map(() => new Set());
  for (const f of found) {
    const hits = expected.filter((e) => f.start < e.end && e.start < f.end);
    if (hits.length === 0) ++falsePositives;
    for (const v of f.verses) {
      const owners = hits.filter((e) => e.verses.has(v));
      for (const e of owners.length > 0 ? owners : hits) overlapping[expected.indexOf(e)].add(v);
    }
  }
  expected.forEach((e, i) => {
    if (sameSet(overlapping[i], e.verses)) ++correct;
  });
  return { correct, falsePositives };
}

// Scoring looks up overlaps by scanning, so the scored text stays a few
// thousand references long.
const { text, expected } = generate(verses, 3000);
console.log(`corpus: ${expected.length} references in ${text.length} characters of prose`);
for (const [name, read] of Object.entries(readers)) {
  const { correct, falsePositives } = score(read(text), expected);
  const everyday = Everyday.filter((sentence) => read(sentence).length > 0).length;
  console.log(`${name}: ${correct}/${expected.length} right (${(100 * correct / expected.length).toFixed(1)}%), ` +
    `${falsePositives} false positives in the corpus, ${everyday}/${Everyday.length} everyday sentences read as references`);
}

// The verse texts as prose: the King James text cites no chapter or verse, so
// whatever is read in it is taken wrongly.
const verseText = verses.map((v) => v.text).join(' ');
for (const [name, read] of Object.entries(readers))
  console.log(`${name}: ${read(verseText).length} references read in the text of the 31,103 verses`);

// Speed on the same megabyte of prose, and on one short reference.
let big = generate(verses, 3000, 17).text;
while (big.length < 1 << 20) big += generate(verses, 3000, big.length).text;
big = big.slice(0, 1 << 20);
const megabytes = Buffer.byteLength(big) / (1 << 20);
function time(fn, runs, warm = true) {
  if (warm) fn();
  const start = performance.now();
  let result;
  for (let i = 0; i < runs; ++i) result = fn();
  return { ms: (performance.now() - start) / runs, result };
}
// The calls a user makes, nothing more; the peer once, for it takes minutes.
const lumoBig = time(() => lumo.findReferences(big), 5);
const peerBig = time(() => peer.parse(big).osis_and_indices(), 1, false);
const lumoOne = time(() => lumo.findReferences('John 3:16'), 20000);
const peerOne = time(() => peer.parse('John 3:16').osis_and_indices(), 2000);
for (const [name, big_, one] of [['lumo', lumoBig, lumoOne], ['peer', peerBig, peerOne]]) {
  console.log(`${name}: 1 MB of prose in ${big_.ms.toFixed(1)} ms (${(megabytes / big_.ms * 1000).toFixed(2)} MB/s, ` +
    `${Math.round(big_.result.length / big_.ms * 1000)} references/s); "John 3:16" in ${(one.ms * 1000).toFixed(1)} µs`);
}
console.log(`speed ratio on the megabyte: ${(peerBig.ms / lumoBig.ms).toFixed(1)}x (goal >= 20x); ` +
  `on "John 3:16": ${(peerOne.ms / lumoOne.ms).toFixed(1)}x`);
