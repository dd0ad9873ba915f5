// search(), lookup() and verse() give the verses lumo_app prints for the same
// strings, as plain objects.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { helpData, loadLumo, native, verseLines } from './harness.mjs';

const lumo = await loadLumo();
const line = (v) => `${v.code} ${v.chapter}:${v.verse} ${v.text}`;

test('verse() and verseCount cover the corpus exactly as the program prints it', () => {
  const program = verseLines(native(['-l', 'gen-rev']));
  assert.equal(lumo.verseCount, 31103);
  assert.equal(program.length, lumo.verseCount);
  for (let i = 0; i < lumo.verseCount; ++i) assert.equal(line(lumo.verse(i)), program[i], `verse ${i}`);
  const first = lumo.verse(0);
  assert.deepEqual(first, {
    index: 0,
    book: 1,
    code: 'Gen',
    osis: 'Gen',
    bookName: 'Genesis',
    chapter: 1,
    verse: 1,
    text: 'In the beginning God created the heaven and the earth.',
  });
  const john = lumo.verse(26136);
  assert.equal(john.osis, 'John');
  assert.equal(john.bookName, 'John');
  assert.equal(lumo.verse(31102).book, 66);
  for (const bad of [-1, 31103, 65535, 65541, 2 ** 32, 2 ** 32 + 1, 2 ** 53, 1.5, NaN, Infinity])
    assert.throws(() => lumo.verse(bad), { name: 'RangeError', message: /^verse index / }, String(bad));
  for (const bad of ['1', undefined, null, 1n, [1]])
    assert.throws(() => lumo.verse(bad), { name: 'TypeError', message: /^verse index must be a number/ }, String(bad));
});

test('search() finds the verses the program lists', () => {
  for (const text of ['god world loved', 'LORD', '{mercy endureth}', 'xyzzy', 'ΣΟΦΙΑ', '{}', 'a']) {
    const found = lumo.search(text);
    assert.equal(found.hasTerms, true);
    assert.deepEqual(found.hits.map(line), verseLines(native(['-s', text])), text);
    for (let i = 1; i < found.hits.length; ++i) assert.ok(found.hits[i - 1].index < found.hits[i].index);
  }
  for (const text of ['', '  ', '{', ',.;']) {
    const none = native(['-s', text]).includes('No valid search phrases or words were supplied.');
    const found = lumo.search(text);
    if (none) assert.deepEqual([found.hasTerms, found.hits], [false, []], text);
    else assert.equal(found.hasTerms, true, text);
  }
  assert.deepEqual(lumo.searchTerms('{Mercy endureth} LORD god'), ['mercy endureth', 'lord', 'god']);
});

test('lookup() gives passages and messages in the order the program prints them', () => {
  const cases = ['Jn 3:16; Foo 1; Ps 23', 'Dan 8:14; 9:21-25; Rev 11:3-5', 'Foo; Bar 2', 'gen-rev', ''];
  for (const text of cases) {
    const program = native(['-l', text]).split('\n').slice(4);
    const expected = program.filter((l) => l !== '');
    const items = lumo.lookup(text);
    const got = items.flatMap((item) => (item.kind === 'passage' ? item.verses.map(line) : [item.message]));
    assert.deepEqual(got, expected, text);
    for (const item of items) {
      if (item.kind === 'passage') assert.equal(item.verses.length, item.last - item.first + 1);
      else assert.deepEqual(Object.keys(item), ['kind', 'message']);
    }
  }
});

test('the name the page links each chapter with looks up that chapter', () => {
  // The page links a verse to "<the help's first name for the book> <chapter>".
  const books = helpData().books;
  assert.equal(books.length, 66);
  const seen = new Set();
  for (let i = 0; i < lumo.verseCount; ++i) {
    const v = lumo.verse(i);
    if (v.verse !== 1 || seen.has(v.book + ':' + v.chapter)) continue;
    seen.add(v.book + ':' + v.chapter);
    const reference = `${books[v.book - 1].names[0]} ${v.chapter}`;
    const [passage] = lumo.lookup(reference);
    assert.equal(passage.kind, 'passage', reference);
    assert.equal(passage.first, i, reference);
  }
  assert.equal(seen.size, 1189);
});

test('strings that are not UTF-8 are errors', () => {
  for (const bad of ['\uD800', 'lord \uDFFF', '\uDC00\uD800']) {
    assert.throws(() => lumo.search(bad), { name: 'Error', message: 'search string is not valid UTF-8' });
    assert.throws(() => lumo.searchTerms(bad), /not valid UTF-8/);
    assert.throws(() => lumo.lookup(bad), { name: 'Error', message: 'lookup string is not valid UTF-8' });
  }
  assert.throws(() => lumo.search(7), TypeError);
  assert.throws(() => lumo.lookup(null), TypeError);
});

test("books() and lookupGroups() give the library's books and groups", () => {
  const books = lumo.books();
  assert.equal(books.length, 66);
  const song = books[21];
  assert.deepEqual(
    [song.index, song.name, song.code, song.osis, song.abbreviation],
    [22, 'Song of Solomon', 'Son', 'Song', 'Song'],
  );
  assert.equal(song.aliases.at(-1), 'canticles');
  assert.deepEqual(
    [song.usfm, song.testament, song.heading, books[18].heading],
    ['SNG', 'old', 'Song of Solomon', 'Psalm'],
  );
  assert.deepEqual([books[38].testament, books[39].testament], ['old', 'new']);
  assert.equal(books[18].verseCounts.length, 150);
  assert.equal(books[18].verseCounts[118], 176);
  assert.equal(
    books.reduce((sum, b) => sum + b.verseCounts.reduce((a, n) => a + n, 0), 0),
    31103,
  );
  assert.deepEqual([books[0].first, books[65].last], [0, 31102]);
  assert.deepEqual(lumo.lookupGroups('Jn 3:16-18,20; xyz'), [
    {
      reference: 'jn 3:16-18,20',
      passages: [
        { first: 26136, last: 26138 },
        { first: 26140, last: 26140 },
      ],
      problems: [],
    },
    {
      reference: 'xyz',
      passages: [],
      problems: [{ kind: 'unknown_chunk', message: 'chunk is not a book or a number: xyz' }],
    },
  ]);
});
