// findReferences() and formatReference() through the package: offsets are
// UTF-16 code units of the JavaScript string, whatever characters come
// before the reference, and the verses are the library's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { loadLumo } from './harness.mjs';

const lumo = await loadLumo();

// The verse index of book chapter:verse, found by walking verse().
const indexOf = (() => {
  const map = new Map();
  for (let i = 0; i < lumo.verseCount; ++i) {
    const v = lumo.verse(i);
    map.set(`${v.book} ${v.chapter}:${v.verse}`, i);
  }
  return (book, chapter, verse) => map.get(`${book} ${chapter}:${verse}`);
})();

test('offsets count UTF-16 code units, with text before in any script', () => {
  const cases = [
    // prefix, reference as written, book, chapter, first and last verse
    ['', 'John 3:16', 43, 3, 16, 16],
    ['Café — ', 'Jn 3:16–18', 43, 3, 16, 18],
    ['日本語で「', '1 John 4:8', 62, 4, 8, 8],
    ['emoji 🙏🏽 then ', 'Ps 23:1', 19, 23, 1, 1],
    ['𝔊𝔬𝔡 ', 'Rom 8:28', 45, 8, 28, 28],
    ['«', 'Jude 3', 65, 1, 3, 3],
  ];
  for (const [prefix, written, book, chapter, first, last] of cases) {
    const text = `${prefix}${written} and more 🙂 text.`;
    const found = lumo.findReferences(text);
    assert.equal(found.length, 1, text);
    const [ref] = found;
    assert.equal(ref.start, prefix.length, text);
    assert.equal(ref.end, prefix.length + written.length, text);
    assert.equal(ref.text, written);
    assert.equal(text.slice(ref.start, ref.end), written);
    assert.deepEqual(ref.ranges, [{ first: indexOf(book, chapter, first), last: indexOf(book, chapter, last) }]);
    assert.equal(ref.status, 'found');
    assert.equal(ref.problem, '');
  }
});

test('several references, forms and the traps', () => {
  const text = 'I am 7 years old. Read 1 Jn 3:16\u00a0(KJV); Song of Songs 2:1, 4 and Ps 151. Please mark 8 boxes.';
  const found = lumo.findReferences(text);
  assert.deepEqual(
    found.map((r) => [r.text, r.osis, r.display, r.status]),
    [
      ['1 Jn 3:16\u00a0(KJV)', '1John.3.16', '1 John 3:16', 'found'],
      ['Song of Songs 2:1, 4', 'Song.2.1,Song.2.4', 'Song of Solomon 2:1, 4', 'found'],
      ['Ps 151', '', '', 'no_such_chapter'],
    ],
  );
  assert.equal(found[2].problem, 'Psalms has 150 chapters');
  assert.deepEqual(found[2].ranges, []);
  assert.deepEqual(lumo.findReferences('Mark my words; Job was perfect'), []);
});

test('formatReference gives the readable form and checks its ranges', () => {
  const ranges = [
    { first: indexOf(43, 3, 16), last: indexOf(43, 3, 18) },
    { first: indexOf(43, 4, 2), last: indexOf(43, 4, 2) },
  ];
  assert.equal(lumo.formatReference(ranges), 'John 3:16–18; 4:2');
  assert.equal(lumo.formatOsis(ranges), 'John.3.16-John.3.18,John.4.2');
  assert.equal(lumo.formatReference(lumo.findReferences('Psalm 23')[0].ranges), 'Psalm 23');
  assert.equal(lumo.formatReference([]), '');
  for (const [bad, name, message] of [
    [[{ first: 5, last: 4 }], 'RangeError', 'range 5..4 ends before it starts'],
    [
      [
        { first: 0, last: 0 },
        { first: 0, last: 31103 },
      ],
      'RangeError',
      'ranges[1].last 31103 is not in 0..31102',
    ],
    [[{ first: 2 ** 32, last: 2 ** 32 }], 'RangeError', 'ranges[0].first 4294967296 is not in 0..31102'],
    [[{ first: -1, last: 0 }], 'RangeError', 'ranges[0].first must be a whole number, 0 or more, not -1'],
    [[{ first: 1.5, last: 2 }], 'RangeError', 'ranges[0].first must be a whole number, 0 or more, not 1.5'],
    [[{ first: 0, last: '1' }], 'TypeError', 'ranges[0].last must be a number, not of type string'],
    [[null], 'TypeError', 'ranges[0].first must be a number, not of type undefined'],
  ]) {
    assert.throws(() => lumo.formatReference(bad), { name, message }, JSON.stringify(bad));
    assert.throws(() => lumo.formatOsis(bad), { name, message }, JSON.stringify(bad));
  }
  assert.throws(() => lumo.formatReference('John 3:16'), TypeError);
  assert.throws(() => lumo.findReferences(42), TypeError);
  assert.throws(() => lumo.findReferences('John 3:16 \uD800'), /not valid UTF-8/);
});

test('suggestBooks and suggestReferences put a misspelt book name right', () => {
  const names = (text) => lumo.suggestBooks(text).map((book) => book.name);
  assert.deepEqual(names('Jhon'), ['John', 'Jonah']);
  assert.deepEqual(names('Genisis'), ['Genesis']);
  assert.deepEqual(names('1 Jhon'), ['1 John']);
  assert.equal(lumo.suggestBooks('Mathew')[0], lumo.books()[39]);
  for (const none of ['John', 'xyz', '', 'Qwertyuiop']) assert.deepEqual(names(none), [], none);
  assert.deepEqual(lumo.suggestReferences('Jhon 3:16'), ['John 3:16']);
  assert.deepEqual(lumo.suggestReferences('Jhon 4:11'), ['John 4:11', 'Jonah 4:11']);
  assert.deepEqual(lumo.suggestReferences('Mathew 5:3-12'), ['Matthew 5:3-12']);
  assert.deepEqual(lumo.suggestReferences('John 3:16'), []);
  assert.deepEqual(lumo.suggestReferences('xyzzy 3:16'), []);
  assert.throws(() => lumo.suggestBooks(7), TypeError);
  assert.throws(() => lumo.suggestReferences('Jhon \uD800'), /not valid UTF-8/);
});

test('a name or reference of more than 1,000 characters gets no suggestions', () => {
  // Spaces are not compared, so each text is a misspelt book however far it is padded.
  const padded = (before, size, after) => before + ' '.repeat(size - before.length - after.length) + after;
  for (const [size, books, references] of [
    [1000, ['John', 'Jonah'], ['John 3:16']],
    [1001, [], []],
    [1e6, [], []],
  ]) {
    for (const name of [padded('Jhon', size, ''), padded('', size, 'Jhon')])
      assert.deepEqual(
        lumo.suggestBooks(name).map((book) => book.name),
        books,
        size + ' ' + name.trim(),
      );
    for (const reference of [padded('Jhon', size, '3:16'), padded('', size, 'Jhon 3:16')])
      assert.deepEqual(lumo.suggestReferences(reference), references, size + ' ' + reference.replace(/ +/, ' '));
  }
  assert.deepEqual(lumo.suggestBooks('x'.repeat(1e6)), []);
  assert.deepEqual(lumo.suggestReferences('x'.repeat(1e6)), []);
  // A longer text is still checked.
  assert.throws(() => lumo.suggestBooks('x'.repeat(1e6) + '\uD800'), /not valid UTF-8/);
});

// The verse-of-the-day list as the library's source writes it: the model the
// days are checked against.
const dailyVerses = (() => {
  const source = readFileSync(new URL('../../src/api/daily_verses.cc', import.meta.url), 'utf8');
  const table = source.split('DailyVerseTable[] = {')[1].split('};')[0];
  return Array.from(table.matchAll(/^\s*"([^"]+)",$/gm), (m) => m[1]);
})();

test("verseOfTheDay gives the list's entry for the day, as /v1/votd does", () => {
  const epoch = Date.UTC(1970, 0, 1);
  for (const date of ['1970-01-01', '1970-01-02', '1969-12-31', '2024-02-29', '2026-12-14', '2100-03-01']) {
    const day = Math.round((Date.parse(date + 'T00:00:00Z') - epoch) / 86400000);
    const entry = dailyVerses[((day % dailyVerses.length) + dailyVerses.length) % dailyVerses.length];
    const votd = lumo.verseOfTheDay(date);
    assert.equal(votd.date, date);
    assert.equal(votd.reference, entry.replace('-', '\u2013'), date);
    const [found] = lumo.findReferences(entry);
    assert.equal(votd.osis, found.osis, date);
    assert.deepEqual(
      votd.verses.map((v) => v.index),
      Array.from({ length: found.ranges[0].last - found.ranges[0].first + 1 }, (_, i) => found.ranges[0].first + i),
    );
  }
  assert.equal(lumo.verseOfTheDay('1970-01-01').reference, 'John 3:16');
  // A Date counts by its day in UTC, whatever its hour.
  assert.equal(lumo.verseOfTheDay(new Date('2026-12-14T23:59:59Z')).date, '2026-12-14');
  assert.equal(lumo.verseOfTheDay(new Date('2026-12-15T00:00:00+01:00')).date, '2026-12-14');
  assert.equal(lumo.verseOfTheDay().date, new Date().toISOString().slice(0, 10));
  for (const bad of ['2026-02-30', '2026-13-01', 'today', '2026-1-1'])
    assert.throws(() => lumo.verseOfTheDay(bad), bad);
  assert.throws(() => lumo.verseOfTheDay(20000), TypeError);
  assert.throws(() => lumo.verseOfTheDay(new Date(NaN)), RangeError);
});
