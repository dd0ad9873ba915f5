// findReferences() and formatReference() through the package: offsets are
// UTF-16 code units of the JavaScript string, whatever characters come
// before the reference, and the verses are the library's.
import assert from 'node:assert/strict';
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
  for (const bad of [
    [{ first: 5, last: 4 }],
    [{ first: 0, last: 31103 }],
    [{ first: -1, last: 0 }],
    [{ first: 1.5, last: 2 }],
    [null],
  ])
    assert.throws(() => lumo.formatReference(bad), RangeError, JSON.stringify(bad));
  assert.throws(() => lumo.formatReference('John 3:16'), TypeError);
  assert.throws(() => lumo.findReferences(42), TypeError);
  assert.throws(() => lumo.findReferences('John 3:16 \uD800'), /not valid UTF-8/);
});
