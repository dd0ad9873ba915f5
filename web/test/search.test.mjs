// search() of the package: the same answers as lumo::search and the model of
// tests/search_model_test.py (regular expressions over the corpus), the word
// index fetched when first needed, and the options' checks.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { loadLumo, modelAnswers, out } from './harness.mjs';

const lumo = await loadLumo();

test('word and forms need the word index, which load() fetches once', async () => {
  const error = (() => {
    try {
      lumo.search('love', { mode: 'word' });
    } catch (caught) {
      return caught;
    }
    return null;
  })();
  assert.ok(error instanceof Error, 'a search by words before load() answered');
  assert.equal(error.dataSet, 'words');
  assert.match(error.message, /load\('words'\)/);
  // The letters need nothing.
  assert.ok(lumo.search('love').count > 0);
  await Promise.all([lumo.load('words'), lumo.load('words')]);
  assert.equal(lumo.search('love', { mode: 'word' }).count, 281);
  await assert.rejects(lumo.load('psalter'), /no data set named psalter/);
});

test('the answers are the model\u2019s, verse for verse and match for match', async () => {
  await lumo.load('words');
  const searches = [
    { mode: 'word', query: 'love one another' },
    { mode: 'word', query: '"love one another"', scope: 'NT' },
    { mode: 'forms', query: 'go', limit: 20 },
    { mode: 'forms', query: 'speak -moses', scope: 'Rom-Phm', offset: 3, limit: 5 },
    { mode: 'word', query: "God's {thy word}" },
    { mode: 'word', query: 'blessed are', scope: 'Matt 5-7' },
    { mode: 'word', query: 'lord', scope: 'Ps 119', offset: 2 },
    { mode: 'word', query: '-the', scope: 'Jude' },
    { mode: 'substring', query: 'love one', scope: 'John', limit: 10 },
    { mode: 'word', query: 'qqq' },
    { mode: 'word', query: 'e '.repeat(5000) },
  ];
  const got = searches.map((s) => lumo.search(s.query, s));
  const want = modelAnswers(searches.map((s, i) => ({ ...s, terms: got[i].terms })));
  searches.forEach((search, i) => {
    const answer = got[i];
    assert.deepEqual(
      {
        terms: answer.terms,
        count: answer.count,
        total: answer.totalMatches,
        verses: answer.hits.map((hit) => [hit.index, hit.matches]),
      },
      want[i],
      JSON.stringify(search).slice(0, 80),
    );
    assert.equal(answer.mode, search.mode);
    assert.equal(answer.scope, search.scope);
    assert.equal(answer.offset, search.offset ?? 0);
    assert.equal(answer.limit, search.limit ?? null);
    assert.equal(answer.hasTerms, answer.terms.length > 0);
  });
});

test('a match is where its words stand in the verse\u2019s text', async () => {
  await lumo.load('words');
  const { hits } = lumo.search('"love one another"', { mode: 'word', limit: 1 });
  const [hit] = hits;
  assert.equal(`${hit.code} ${hit.chapter}:${hit.verse}`, 'Jhn 13:34');
  assert.deepEqual(
    hit.matches.map(([start, end]) => hit.text.slice(start, end)),
    ['love one another', 'love one another'],
  );
  const ranked = lumo.search('holy', { mode: 'forms', order: 'relevance', limit: 3 });
  assert.equal(ranked.order, 'relevance');
  assert.equal(ranked.hits.length, 3);
});

test('strong: finds the verses whose words carry the number, and marks those words', async () => {
  await Promise.all([lumo.load('words'), lumo.load('strongs')]);
  // The model: every verse's tagged words from the 'strongs' set, kept where
  // one carries the number.
  const tagged = (number, first = 0, last = lumo.verseCount - 1) => {
    const verses = [];
    for (let i = first; i <= last; ++i) {
      const words = lumo.strongs(i).filter((word) => word.strong.includes(number));
      if (words.length > 0) verses.push([i, words.map((word) => [word.start, word.end])]);
    }
    return verses;
  };
  const john = lumo.lookup('John')[0];
  for (const [query, options, want] of [
    ['strong:H1696', { mode: 'word' }, tagged('H1696')],
    ['strong:H01696', { mode: 'forms' }, tagged('H1696')],
    ['strong:G25', { mode: 'word', scope: 'John' }, tagged('G25', john.first, john.last)],
  ]) {
    const answer = lumo.search(query, options);
    const got = answer.hits.map((hit) => [hit.index, hit.matches]);
    assert.ok(want.length > 0, query);
    assert.equal(answer.count, want.length, query);
    assert.deepEqual(got, want, query);
  }
});

test('options that name nothing are refused', async () => {
  await lumo.load('words');
  assert.throws(() => lumo.search('love', { mode: 'words' }), /no search mode 'words'/);
  assert.throws(() => lumo.search('love', { order: 'newest' }), /no search order 'newest'/);
  assert.throws(() => lumo.search('love', { scope: 'Gospels' }), /scope 'Gospels' is not OT, NT/);
  for (const [bad, error] of [
    [-1, RangeError],
    [1.5, RangeError],
    [NaN, RangeError],
    [Infinity, RangeError],
    ['2', TypeError],
    [2n, TypeError],
    [null, TypeError],
  ]) {
    // null is the limit of every verse.
    if (bad !== null)
      assert.throws(() => lumo.search('love', { limit: bad }), { name: error.name, message: /^limit / });
    assert.throws(() => lumo.search('love', { offset: bad }), { name: error.name, message: /^offset / });
  }
  assert.throws(() => lumo.search('love', { mode: 2 }), TypeError);
  assert.throws(() => lumo.search('\uD800'), /not valid UTF-8/);
});

test('a search by letters holds at most 64 different terms, by either order', async () => {
  await lumo.load('words');
  // 993 distinct three-letter terms ranked once read the Bible once each.
  const terms = [];
  for (let i = 0; terms.length < 993; i++)
    terms.push(String.fromCharCode(97 + (i % 26), 97 + (Math.floor(i / 26) % 26), 113 + Math.floor(i / 676)));
  for (const order of ['canonical', 'relevance']) {
    assert.throws(() => lumo.search(terms.join(' '), { order }), {
      message: 'a search by letters may hold at most 64 different terms',
    });
    // Written twice, a term counts once.
    const sixtyFour = terms.slice(0, 64).join(' ');
    assert.equal(lumo.search(sixtyFour + ' ' + sixtyFour, { order }).count, 0);
  }
  // Words and forms read the index, whose cost no count of terms raises.
  assert.equal(lumo.search(terms.join(' '), { mode: 'word', order: 'relevance' }).count, 0);
});

test('createLumo({load}) has the word index before it resolves', async () => {
  const { createLumo } = await import(path.join(out, 'package', 'lumo-kjv-node.js'));
  const loaded = await createLumo({ load: ['words'] });
  assert.equal(loaded.search('went', { mode: 'forms', limit: 0 }).count, 3011);
});

test('an offset or a limit past the last verse skips or gives every verse', () => {
  // "lord" is in 6,781 verses, from Genesis 2:4 to Revelation 22:21.
  const all = { count: 6781, first: 34, last: 31102 };
  for (const [options, hits, first] of [
    [{ offset: 6780 }, 1, all.last],
    [{ offset: 6781 }, 0],
    [{ offset: 31103 }, 0],
    [{ offset: 2 ** 31 }, 0],
    [{ offset: 2 ** 32 }, 0],
    [{ offset: 2 ** 32 + 1, limit: 1 }, 0],
    [{ offset: Number.MAX_SAFE_INTEGER }, 0],
    [{ offset: 2 ** 64 }, 0],
    [{ limit: 2 ** 32 }, all.count, all.first],
    [{ limit: 2 ** 32 + 1 }, all.count, all.first],
    [{ limit: Number.MAX_SAFE_INTEGER }, all.count, all.first],
    [{ limit: 2 ** 64, offset: 6780 }, 1, all.last],
    [{ limit: 31104 }, all.count, all.first],
  ]) {
    const found = lumo.search('lord', options);
    const label = JSON.stringify(options);
    assert.equal(found.count, all.count, label);
    assert.equal(found.hits.length, hits, label);
    assert.equal(found.hits[0]?.index, first, label);
    assert.equal(found.hits.at(-1)?.index, hits > 0 ? all.last : undefined, label);
    // The answer says what was asked.
    assert.deepEqual([found.offset, found.limit], [options.offset ?? 0, options.limit ?? null], label);
  }
});
