// The page's search, on a phone and at a desk, against the model of
// tests/search_model_test.py (regular expressions over the corpus): the
// verses of each page, every marked span and the counts; the pages of a long
// result; the mode and the scope as the reader picks them and as the address
// carries them; and queries meant to hurt. Screenshots go to OUT/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, serve, watchProblems } from './browser.mjs';
import { loadLumo, modelAnswers, native, out, site, verseLines } from './harness.mjs';

const Viewports = [
  ['phone', { width: 390, height: 844 }],
  ['desk', { width: 1280, height: 800 }],
];
const PageSize = 50;
const shots = path.join(out, 'screenshots');
mkdirSync(shots, { recursive: true });

// Every verse as lumo_app prints it, by index: its reference and its text.
const verses = verseLines(native(['-l', 'gen-rev'])).map((line) => {
  const [, ref, text] = /^(\S+ \d+:\d+) (.*)$/.exec(line);
  return { ref, text };
});
assert.equal(verses.length, 31103);

const grouped = (n) => n.toLocaleString('en');
const countsOf = (answer) =>
  grouped(answer.count) +
  (answer.count === 1 ? ' verse, ' : ' verses, ') +
  grouped(answer.total) +
  (answer.total === 1 ? ' match' : ' matches');

// The address of a search as a link writes it: the mode left out means letters.
function hashOf({ query, mode, scope, page }) {
  let hash = '#search=' + encodeURIComponent(query);
  if (mode) hash += '&mode=' + mode;
  if (scope) hash += '&scope=' + encodeURIComponent(scope);
  if (page) hash += '&page=' + page;
  return hash;
}

// Each hit is cited in the library's readable form ("Psalm 119:1").
const lumo = await loadLumo();
const citationOf = (index) => lumo.formatReference([{ first: index, last: index }]);

// The model's answer to a search, the page's page of it.
function modelPage(search) {
  const { query, mode = 'substring', scope, page = 1, terms } = search;
  const [answer] = modelAnswers([{ query, mode, scope, offset: (page - 1) * PageSize, limit: PageSize, terms }]);
  return {
    status: countsOf(answer),
    hits: answer.verses.map(([index, spans]) => [verses[index].ref, citationOf(index), verses[index].text, spans]),
  };
}

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

for (const [name, viewport] of Viewports) {
  describe(`search on a ${name}`, () => {
    let browser;
    let page;
    const problems = [];

    before(async () => {
      browser = await launch(viewport, 'light', { hasTouch: name === 'phone' });
      page = await browser.tab();
      watchProblems(page, problems);
    });
    after(async () => {
      await browser.close();
    });

    // What the page shows of a search: each hit's reference, text and marked
    // spans (offsets into the text, end excluded), the status, the pager,
    // the address and the choices.
    const shown = () =>
      page.evaluate(() => ({
        hits: Array.from(document.querySelectorAll('#results .verse.hit'), (p) => {
          const text = p.querySelector('.vt');
          const spans = [];
          let at = 0;
          for (const node of text.childNodes) {
            const length = node.textContent.length;
            if (node.nodeName === 'MARK') spans.push([at, at + length]);
            at += length;
          }
          return [p.dataset.ref, p.querySelector('a.ref').textContent, text.textContent, spans];
        }),
        status: document.getElementById('status').textContent,
        pager: document.getElementById('pager').hidden ? null : document.getElementById('page-place').textContent,
        address: location.pathname + location.hash,
        mode: document.getElementById('search-mode').value,
        scope: document.getElementById('scope').value,
      }));

    // Waits for the answer to a search: its status says its counts.
    const waitForAnswer = (status) =>
      page.waitForFunction((s) => document.getElementById('status').textContent === s, status);

    async function open(hash) {
      await page.goto('about:blank');
      await page.goto(server.url + hash);
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
    }

    // The page shows the model's page of the search, every verse drawn.
    async function expectModel(search, what) {
      const want = modelPage(search);
      await waitForAnswer(want.status);
      await page.waitForFunction(
        (n) => document.querySelectorAll('#results .verse.hit').length === n,
        want.hits.length,
      );
      const view = await shown();
      assert.deepEqual(view.hits, want.hits, what);
      return view;
    }

    test('the verses, every marked span and the counts are the model’s', async () => {
      const searches = [
        { query: 'love one another', mode: 'word' },
        { query: '"love one another"', mode: 'forms', scope: 'NT' },
        { query: 'speak -moses', mode: 'forms', scope: 'Rom-Phm' },
        { query: "God's {thy word}", mode: 'word' },
        { query: 'blessed are', mode: 'word', scope: 'Matt 5-7' },
        { query: 'go', mode: 'forms' },
        { query: 'see', mode: 'forms', scope: 'Gen 1' },
        { query: 'LORD', mode: 'word', scope: 'Ps 119' },
        // A link without a mode searches the letters.
        { query: 'jesus wept', terms: ['jesus', 'wept'] },
        { query: 'love one {', terms: ['love', 'one'] },
      ];
      for (const search of searches) {
        const hash = hashOf(search);
        await open(hash);
        const view = await expectModel(search, hash);
        assert.equal(view.address, '/' + hash, hash);
        assert.equal(view.mode, search.mode ?? 'substring', hash);
        assert.equal(view.scope, search.scope ?? '', hash);
      }
      // Each match is the word alone: love, not beloved or glove.
      await open(hashOf({ query: 'love', mode: 'word', scope: '1 John 4' }));
      const marks = await page.$$eval('#results mark', (all) => all.map((m) => m.textContent.toLowerCase()));
      assert.ok(marks.length > 10 && marks.every((word) => word === 'love'), marks.join());
      await page.screenshot({ path: path.join(shots, `${name}-search.png`) });
    });

    test('a long result comes fifty verses a page: next, previous, the page in the address, Back and Forward', async () => {
      const search = { query: 'lord', mode: 'word', scope: 'Ps' };
      await open(hashOf(search));
      let view = await expectModel(search, 'page 1');
      const { count } = modelAnswers([{ ...search, limit: 0 }])[0];
      const pages = Math.ceil(count / PageSize);
      assert.ok(pages > 3, String(count));
      assert.equal(view.pager, 'Verses 1–50 of ' + grouped(count));
      assert.equal(await page.isVisible('#page-prev'), false);
      await page.click('#page-next');
      view = await expectModel({ ...search, page: 2 }, 'page 2');
      assert.equal(view.address, '/' + hashOf({ ...search, page: 2 }));
      assert.equal(view.pager, 'Verses 51–100 of ' + grouped(count));
      // The new page starts at the top.
      assert.equal(await page.evaluate(() => scrollY), 0);
      await page.click('#page-next');
      await expectModel({ ...search, page: 3 }, 'page 3');
      await page.goBack();
      view = await expectModel({ ...search, page: 2 }, 'back to page 2');
      assert.equal(view.address, '/' + hashOf({ ...search, page: 2 }));
      await page.goForward();
      await expectModel({ ...search, page: 3 }, 'forward to page 3');
      await page.click('#page-prev');
      await expectModel({ ...search, page: 2 }, 'previous: page 2');
      // The last page has no next; a page past it says so and leads back.
      await open(hashOf({ ...search, page: pages }));
      view = await expectModel({ ...search, page: pages }, 'the last page');
      assert.equal(view.pager, `Verses ${grouped((pages - 1) * PageSize + 1)}–${grouped(count)} of ${grouped(count)}`);
      assert.equal(await page.isVisible('#page-next'), false);
      await open(hashOf({ ...search, page: pages + 10 }));
      view = await expectModel({ ...search, page: pages + 10 }, 'past the end');
      assert.equal(view.pager, `Page ${pages + 10} of ${pages} holds none`);
      await page.click('#page-prev');
      await expectModel({ ...search, page: pages }, 'back to the last page');
      // A short result has no pages.
      await open(hashOf({ query: 'jesus wept', mode: 'word' }));
      await waitForAnswer('3 verses, 6 matches');
      assert.equal((await shown()).pager, null);
    });

    test('a typed search is by whole words; the mode and the scope search again and go into the address', async () => {
      await open('');
      assert.equal(await page.inputValue('#search-mode'), 'word');
      await page.focus('#box');
      await page.keyboard.type('love');
      const love = { query: 'love', mode: 'word' };
      await expectModel(love, 'typed');
      await page.waitForFunction((h) => location.hash === h, hashOf(love));
      await page.selectOption('#search-mode', 'forms');
      await expectModel({ ...love, mode: 'forms' }, 'all forms');
      assert.equal((await shown()).address, '/' + hashOf({ ...love, mode: 'forms' }));
      await page.fill('#scope', '1 John');
      await page.press('#scope', 'Enter');
      await expectModel({ ...love, mode: 'forms', scope: '1 John' }, 'in 1 John');
      assert.equal((await shown()).address, '/' + hashOf({ ...love, mode: 'forms', scope: '1 John' }));
      await page.selectOption('#search-mode', 'substring');
      await expectModel({ ...love, scope: '1 John', mode: undefined, terms: ['love'] }, 'letters');
      // Back and Forward bring the choices back with their results.
      await page.goBack();
      let view = await expectModel({ ...love, mode: 'forms', scope: '1 John' }, 'back: forms in 1 John');
      assert.deepEqual([view.mode, view.scope], ['forms', '1 John']);
      await page.goBack();
      view = await expectModel({ ...love, mode: 'forms' }, 'back: forms');
      assert.deepEqual([view.mode, view.scope], ['forms', '']);
      await page.goBack();
      view = await expectModel(love, 'back: words');
      assert.deepEqual([view.mode, view.scope], ['word', '']);
      await page.goForward();
      await expectModel({ ...love, mode: 'forms' }, 'forward: forms');
      // The address the page wrote opens the same view anew.
      const address = hashOf({ query: 'faith hope', mode: 'forms', scope: 'NT', page: 2 });
      await open(address);
      view = await expectModel({ query: 'faith hope', mode: 'forms', scope: 'NT', page: 2 }, address);
      assert.deepEqual([view.address, view.mode, view.scope], ['/' + address, 'forms', 'NT']);
      // In a link a plus is a space.
      await open('#search=love+one+another&mode=word');
      view = await expectModel({ query: 'love one another', mode: 'word' }, 'pluses');
      assert.equal(view.address, '/' + hashOf({ query: 'love one another', mode: 'word' }));
    });

    test('queries meant to hurt get an answer or a message, and the page goes on working', async () => {
      // One letter fifty thousand times, as a link may carry it.
      await open('#search=' + 'e+'.repeat(50000));
      const many = { query: 'e '.repeat(50000), terms: Array(50000).fill('e') };
      await expectModel(many, 'e 50,000 times');
      assert.ok((await page.title()).length < 100);
      for (const [search, status] of [
        [{ query: 'x'.repeat(100000), mode: 'word' }, '0 verses, 0 matches'],
        [{ query: '!!! ... ,,,', mode: 'word' }, 'No valid search phrases or words were supplied.'],
        [{ query: '"', mode: 'word' }, 'No valid search phrases or words were supplied.'],
        [{ query: '"love one', mode: 'forms' }, null],
        [{ query: '{{{love}', mode: 'word' }, null],
        [{ query: 'love', mode: 'word', scope: 'Gospels' }, /^Scope 'Gospels' is not OT, NT, a book/],
        [{ query: 'love', mode: 'word', scope: 'Ps 151' }, "Scope 'Ps 151': Psalms has 150 chapters."],
        [{ query: 'love', mode: 'bogus' }, "No search mode 'bogus'."],
      ]) {
        await open(hashOf(search));
        if (status === null) {
          await expectModel(search, search.query);
          continue;
        }
        await page.waitForFunction((s) => !document.getElementById('status').textContent.startsWith('Loading'), null);
        const view = await shown();
        if (status instanceof RegExp) assert.match(view.status, status);
        else assert.equal(view.status, status, search.query.slice(0, 20));
        assert.deepEqual(view.hits, [], search.query.slice(0, 20));
        const invalid = await page.getAttribute('#scope', 'aria-invalid');
        assert.equal(invalid, search.scope ? 'true' : null, search.scope);
      }
      // The box still searches, and a good scope clears the mark.
      await page.fill('#scope', 'John');
      await page.fill('#box', 'jesus wept');
      await waitForAnswer('1 verse, 2 matches');
      assert.equal(await page.getAttribute('#scope', 'aria-invalid'), null);
      assert.deepEqual(problems, []);
    });
  });
}
