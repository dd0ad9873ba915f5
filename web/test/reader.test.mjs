// The page as a reader meets it, on a phone and at a desk: links in every
// form landing on their passage (or saying why not), the address following
// what is shown online and offline, and a new build reaching a returning
// reader. Screenshots for a person to look at go to OUT/screenshots/.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, serve, watchProblems } from './browser.mjs';
import { native, out, site, verseLines } from './harness.mjs';

const Viewports = [
  ['phone', { width: 390, height: 844 }],
  ['desk', { width: 1280, height: 800 }],
];
const shots = path.join(out, 'screenshots');
mkdirSync(shots, { recursive: true });

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

// What the page shows: its address under the site, status, title, marked
// verses, the verses' references and the message, if any.
function shown(page) {
  return page.evaluate(() => ({
    address: location.pathname + location.hash,
    status: document.getElementById('status').textContent,
    title: document.title,
    marked: Array.from(document.querySelectorAll('.marked'), (p) => p.id),
    refs: Array.from(document.querySelectorAll('#results .verse'), (p) => p.dataset.ref),
    message: document.querySelector('#results .message')?.textContent ?? null,
  }));
}

// A chapter's page, with the engine in, so that the page draws what follows itself.
async function openWithEngine(page, address) {
  await page.goto('about:blank');
  await page.goto(server.url + address);
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
  await page.waitForFunction(() => document.getElementById('status').textContent.match(/^\d+ verses$/));
  await page.evaluate(() => document.fonts.ready);
  await page.waitForFunction(() => window.lumo.engineReady !== undefined);
}

// The verses of a lookup as the copied text has them: after their number
// when there are more than one.
const verseTexts = (lookup, numbered) =>
  verseLines(native(['-l', lookup])).map((line) => {
    const [, verse, text] = /^\S+ \d+:(\d+) (.*)$/.exec(line);
    return numbered ? verse + ' ' + text : text;
  });

const waitForStatus = (page, text) =>
  page.waitForFunction((t) => document.getElementById('status').textContent === t, text);

// The program's references of a lookup, as the page's verses carry them.
const refsOf = (lookup) => verseLines(native(['-l', lookup])).map((line) => line.split(' ').slice(0, 2).join(' '));

// The verse of a date's day (UTC) from the list as the library's source
// writes it: the model the page's verse of the day is checked against.
const dailyVerses = (() => {
  const source = readFileSync(new URL('../../src/api/daily_verses.cc', import.meta.url), 'utf8');
  const table = source.split('DailyVerseTable[] = {')[1].split('};')[0];
  return Array.from(table.matchAll(/^\s*"([^"]+)",$/gm), (m) => m[1]);
})();
function dailyVerseOf(date) {
  const day = Math.floor(date.getTime() / 86400000);
  return dailyVerses[((day % dailyVerses.length) + dailyVerses.length) % dailyVerses.length];
}

// [address opened, address then shown, status, references shown (a lookup
// for lumo_app) or null for none, marked verses, message]
const Landings = [
  ['john/3/', '/John/3/', '36 verses', 'John 3', [], null],
  ['Jn/3/', '/John/3/', '36 verses', 'John 3', [], null],
  ['John/3/16/', '/John/3/#John.3.16', '36 verses', 'John 3', ['John.3.16'], null],
  ['1jn/4/8/', '/1John/4/#1John.4.8', '21 verses', '1Jn 4', ['1John.4.8'], null],
  ['psalm/23/', '/Ps/23/', '6 verses', 'Ps 23', [], null],
  ['genesis/', '/Gen/', '50 chapters', null, [], null],
  ['song%20of%20solomon/', '/Song/', '8 chapters', null, [], null],
  ['John/22/', '/John/22/', 'John has 21 chapters.', null, [], 'John has 21 chapters.'],
  ['Ps/151/', '/Ps/151/', 'Psalms has 150 chapters.', null, [], 'Psalms has 150 chapters.'],
  ['John/3/40/', '/John/3/40/', 'John 3 has 36 verses.', null, [], 'John 3 has 36 verses.'],
  ['no/such/page/', '/no/such/page/', 'There is no page at /no/such/page/.', null, [], null],
  ['#Jn.3.16', '/John/3/#John.3.16', '36 verses', 'John 3', ['John.3.16'], null],
  ['#John%203:16', '/John/3/#John.3.16', '36 verses', 'John 3', ['John.3.16'], null],
  ['#John 3:16–18', '/John/3/#John.3.16-18', '36 verses', 'John 3', ['John.3.16', 'John.3.17', 'John.3.18'], null],
  ['#search=john+3:16', '/#search=john%203%3A16', 'John 3:16: 1 verse', 'John 3:16', [], null],
  ['#John.3', '/John/3/', '36 verses', 'John 3', [], null],
  ['#Gen', '/Gen/', '50 chapters', null, [], null],
  ['#Xyz.1', '/#Xyz.1', 'No passage is named “Xyz.1”.', null, [], null],
];

for (const [name, viewport] of Viewports) {
  describe(`on a ${name} (${viewport.width}×${viewport.height})`, () => {
    let browser;
    let page;
    const problems = [];
    // The addresses the server may answer with its not-found page.
    let missing = new Set();

    before(async () => {
      browser = await launch(viewport, 'light', { hasTouch: name === 'phone' });
      page = await browser.tab();
      watchProblems(page, problems);
      page.on('response', (response) => {
        if (response.status() >= 400 && !missing.has(response.url()))
          problems.push('HTTP ' + response.status() + ' for ' + response.url());
      });
    });
    after(async () => {
      await browser.close();
    });

    test('the front page: the books under their testaments, their chapters, where the reader left off, help', async () => {
      await page.goto('about:blank');
      await page.goto(server.url);
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      const testaments = await page.$$eval('#testaments section', (sections) =>
        sections.map((section) => ({
          heading: section.querySelector('h2').textContent,
          books: Array.from(section.querySelectorAll('a'), (a) => [a.textContent, new URL(a.href).pathname]),
        })),
      );
      assert.deepEqual(
        testaments.map((t) => [t.heading, t.books.length]),
        [
          ['Old Testament', 39],
          ['New Testament', 27],
        ],
      );
      assert.deepEqual(testaments[0].books.slice(0, 2), [
        ['Genesis', '/Gen/'],
        ['Exodus', '/Exod/'],
      ]);
      assert.deepEqual(testaments[0].books[21], ['Song of Solomon', '/Song/']);
      assert.deepEqual(testaments[1].books.at(-1), ['Revelation', '/Rev/']);
      assert.equal(await page.textContent('#continue'), 'Start reading at Genesis 1');
      await page.screenshot({ path: path.join(shots, `${name}-home.png`) });
      // A book opens its chapters, a chapter its text.
      await page.click('.book-links a >> text=1 Kings');
      await waitForStatus(page, '22 chapters');
      assert.equal((await shown(page)).address, '/1Kgs/');
      assert.deepEqual(
        await page.$$eval('#results .grid a', (links) => [
          links.length,
          links[2].textContent,
          links[2].getAttribute('href'),
        ]),
        [22, '3', '/1Kgs/3/'],
      );
      await page.click('#results .grid a >> nth=2');
      await waitForStatus(page, '28 verses');
      assert.equal((await shown(page)).address, '/1Kgs/3/');
      // The front page, even after a reload, offers to go on from there.
      await page.goto(server.url);
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      await page.waitForFunction(
        () => document.getElementById('continue').textContent !== 'Start reading at Genesis 1',
      );
      assert.equal(await page.textContent('#continue'), 'Continue reading 1 Kings 3');
      await page.click('#continue a');
      await waitForStatus(page, '28 verses');
      assert.equal((await shown(page)).address, '/1Kgs/3/');
      // Help is one tap away, and a second tap leaves the front page, not an empty one.
      await page.goto(server.url);
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      await page.click('#help-toggle');
      assert.deepEqual(await page.evaluate(() => [help.hidden, document.getElementById('home-page').hidden]), [
        false,
        false,
      ]);
      await page.click('#help-toggle');
      assert.deepEqual(await page.evaluate(() => [help.hidden, document.getElementById('home-page').hidden]), [
        true,
        false,
      ]);
      await page.evaluate(() => localStorage.clear());
    });

    test('the front page shows the verse of the day, the same as /v1/votd for the date', async () => {
      await page.goto('about:blank');
      await page.goto(server.url);
      await page.waitForFunction(() => document.getElementById('votd-text').textContent !== '');
      const today = new Date();
      const entry = dailyVerseOf(today);
      const shownVotd = await page.evaluate(() => ({
        reference: document.getElementById('votd-ref').textContent,
        href:
          new URL(document.getElementById('votd-ref').href).pathname +
          new URL(document.getElementById('votd-ref').href).hash,
        text: document.getElementById('votd-text').textContent,
      }));
      assert.equal(shownVotd.reference, entry.replace('-', '\u2013'));
      // lumo_app's lookup writes numbered books without the space, and Jude's chapter.
      const lookup = entry.replace(/^(\d) /, '$1').replace(/^Jude (\d)/, 'Jude 1:$1');
      const lines = verseLines(native(['-l', lookup]));
      assert.ok(lines.length >= 1, entry);
      assert.equal(shownVotd.text, lines.map((l) => /^\S+ \d+:\d+ (.*)$/.exec(l)[1]).join(' '));
      await page.screenshot({ path: path.join(shots, `${name}-home-votd.png`) });
      await page.click('#votd-ref');
      await page.waitForFunction(() => document.querySelectorAll('.marked').length > 0);
      const landed = await shown(page);
      assert.equal(landed.address, shownVotd.href);
      assert.equal(landed.marked.length, lines.length);
    });

    test('a reference with a misspelt book offers the book meant, not a dead end', async () => {
      for (const [mode, typed, address] of [
        ['search', 'Jhon 3:16', '/#search=John%203%3A16'],
        ['lookup', 'Mathew 5:3', '/#lookup=Matthew%205%3A3'],
      ]) {
        await page.goto('about:blank');
        await page.goto(server.url + '#' + mode + '=' + encodeURIComponent(typed));
        await page.waitForFunction(() => document.querySelector('#results .suggestions') !== null);
        const offer = await page.evaluate(() => {
          const line = document.querySelector('#results .suggestions');
          return {
            text: line.textContent,
            links: Array.from(line.querySelectorAll('a'), (a) => [
              a.textContent,
              new URL(a.href).pathname + new URL(a.href).hash,
            ]),
            status: document.getElementById('status').textContent,
          };
        });
        const meant = typed.startsWith('Jhon') ? 'John 3:16' : 'Matthew 5:3';
        assert.equal(offer.text, 'Did you mean ' + meant + '?');
        assert.deepEqual(offer.links, [[meant, address]]);
        assert.match(offer.status, new RegExp('Did you mean ' + meant + '\\?$'));
        await page.screenshot({ path: path.join(shots, `${name}-suggestion-${mode}.png`) });
        await page.click('#results .suggestions a');
        await page.waitForFunction(() => document.querySelectorAll('#results .verse').length > 0);
        assert.deepEqual((await shown(page)).refs, refsOf(meant));
      }
      // Words that are no reference get no suggestion.
      await page.goto('about:blank');
      await page.goto(server.url + '#search=xyzzy');
      await waitForStatus(page, '0 verses, 0 matches');
      assert.equal(await page.$('#results .suggestions'), null);
      // Nor does a misspelt reference padded past 1,000 characters, in either mode.
      const padded = 'Jhon' + ' '.repeat(1000) + '3:16';
      for (const [mode, status] of [
        ['search', '0 verses, 0 matches'],
        ['lookup', '0 verses, 1 message'],
      ]) {
        await page.goto('about:blank');
        await page.goto(server.url + '#' + mode + '=' + encodeURIComponent(padded));
        await page.waitForFunction(() => /^0 verses/.test(document.getElementById('status').textContent));
        assert.equal(await page.textContent('#status'), status, mode);
        assert.equal(await page.$('#results .suggestions'), null, mode);
      }
    });

    test('a passage in any form, in the path or the fragment, lands on it or says why not', async () => {
      for (const [opened, address, status, lookup, marked, message] of Landings) {
        const url = server.url + opened;
        missing = new Set([new URL(url).href.replace(/#.*/, '')]);
        await page.goto('about:blank');
        await page.goto(url);
        await waitForStatus(page, status);
        const view = await shown(page);
        assert.equal(view.address, address, opened);
        assert.deepEqual(view.refs, lookup ? refsOf(lookup) : [], opened);
        assert.deepEqual(view.marked, marked, opened);
        if (message !== null) assert.equal(view.message, message, opened);
        if (opened === 'no/such/page/') await page.screenshot({ path: path.join(shots, `${name}-404.png`) });
      }
      missing = new Set();
      // The not-found page works at any depth: its style and script come
      // from the site's folder.
      const deep = server.url + 'a/b/c/d/e/f/';
      missing = new Set([deep]);
      await page.goto(deep);
      await waitForStatus(page, 'There is no page at /a/b/c/d/e/f/.');
      assert.equal(await page.evaluate(() => getComputedStyle(document.body).marginTop), '0px');
      // Its links lead into the site.
      await page.click('.book-links a >> text=Ruth');
      await waitForStatus(page, '4 chapters');
      assert.equal((await shown(page)).address, '/Ruth/');
      missing = new Set();
    });

    test('the address follows what is shown, and Back and Forward return to it', async () => {
      await page.goto(server.url + 'John/3/');
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      // The engine in place, a chapter is drawn by the page itself.
      await page.waitForFunction(() => document.getElementById('status').textContent === '36 verses');
      await page.waitForFunction(() => window.lumo.engineReady !== undefined);
      const steps = [
        ['#foot-next', '/John/4/', '54 verses', 'John 4'],
        ['#prev', '/John/3/', '36 verses', 'John 3'],
        ['#results a.vn >> nth=15', '/John/3/#John.3.16', '36 verses', 'John 3'],
      ];
      for (const [link, address, status, lookup] of steps) {
        await page.click(link);
        await waitForStatus(page, status);
        const view = await shown(page);
        assert.equal(view.address, address, link);
        assert.deepEqual(view.refs, refsOf(lookup), link);
      }
      await page.screenshot({ path: path.join(shots, `${name}-chapter.png`) });
      await page.fill('#box', 'jesus wept');
      await page.waitForFunction(() => location.hash === '#search=jesus%20wept&mode=word');
      assert.equal((await shown(page)).address, '/#search=jesus%20wept&mode=word');
      await page.goBack();
      await page.waitForFunction(() => location.pathname === '/John/3/' && location.hash === '#John.3.16');
      await page.goBack();
      await waitForStatus(page, '36 verses');
      await page.goBack();
      await waitForStatus(page, '54 verses');
      assert.equal((await shown(page)).address, '/John/4/');
      await page.goForward();
      await waitForStatus(page, '36 verses');
      assert.equal((await shown(page)).address, '/John/3/');
    });

    test('offline, a page never opened shows at its own address, and the links still land', async () => {
      const visitor = await launch(viewport);
      try {
        const tab = await visitor.tab();
        await tab.goto(server.url);
        await tab.waitForFunction(() => window.lumo?.firstResult !== undefined);
        await tab.evaluate(() => navigator.serviceWorker.ready);
        await visitor.context.setOffline(true);
        const cases = [
          // [opened, address shown, status]
          ['Ruth/2/', '/Ruth/2/', '23 verses'],
          ['jn/3/16/', '/John/3/#John.3.16', '36 verses'],
          ['John/22/', '/John/22/', 'John has 21 chapters.'],
          ['Obad/', '/Obad/', '1 chapter'],
        ];
        for (const [opened, address, status] of cases) {
          await tab.goto(server.url + opened);
          await waitForStatus(tab, status);
          assert.equal(await tab.evaluate(() => location.pathname + location.hash), address, opened);
        }
        await tab.goto(server.url + 'Ruth/2/');
        await waitForStatus(tab, '23 verses');
        await tab.click('#foot-next');
        await waitForStatus(tab, '18 verses');
        assert.equal(await tab.evaluate(() => location.pathname), '/Ruth/3/');
        assert.deepEqual(await tab.$$eval('#results .verse', (v) => v.map((p) => p.dataset.ref)), refsOf('Ruth 3'));
      } finally {
        await visitor.close();
      }
    });

    test('tapping verses marks them; copy, copy link and the title use the readable reference', async () => {
      await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      // [chapter page, verses tapped, the address then, the reference, the copied text's lines]
      const cases = [
        ['John/3/', [16], '/John/3/#John.3.16', 'John 3:16', verseTexts('Jn 3:16', false)],
        ['John/3/', [16, 17, 18], '/John/3/#John.3.16-18', 'John 3:16–18', verseTexts('Jn 3:16-18', true)],
        ['John/3/', [16, 18], '/John/3/#John.3.16,John.3.18', 'John 3:16, 18', verseTexts('Jn 3:16,18', true)],
        ['Ps/23/', [1], '/Ps/23/#Ps.23.1', 'Psalm 23:1', verseTexts('Ps 23:1', false)],
        ['Jude/1/', [3], '/Jude/1/#Jude.1.3', 'Jude 3', verseTexts('Jude 1:3', false)],
      ];
      for (const [chapter, taps, address, reference, lines] of cases) {
        await openWithEngine(page, chapter);
        for (const verse of taps) await page.click(`#results .verse[id$=".${verse}"] .vt`);
        await page.waitForFunction((r) => document.getElementById('share-ref').textContent === r, reference);
        const view = await shown(page);
        assert.equal(view.address, address, reference);
        assert.equal(view.title, reference + ' · King James Bible · lumo');
        assert.deepEqual(
          view.marked,
          taps.map((v) => chapter.replace(/\/(\d+)\/$/, '.$1.') + v),
        );
        await page.click('#share-copy');
        await waitForStatus(page, reference + ' copied');
        assert.equal(
          await page.evaluate(() => navigator.clipboard.readText()),
          lines.join('\n') + `\n— ${reference} (KJV)`,
        );
        if (taps.length === 3) await page.screenshot({ path: path.join(shots, `${name}-selection.png`) });
        await page.click('#share-link');
        await waitForStatus(page, 'Link to ' + reference + ' copied');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), server.url + address.slice(1));
      }
      // Tapping a marked verse lets it go; the last one gone, so is the bar.
      await page.click('#results .verse[id$=".3"] .vt');
      await page.waitForFunction(() => document.getElementById('share').hidden);
      assert.equal((await shown(page)).address, '/Jude/1/');
      // The link copied opens the same verses marked.
      await page.goto(server.url + 'John/3/#John.3.16,John.3.18');
      await page.waitForFunction(() => document.getElementById('share-ref').textContent === 'John 3:16, 18');
      assert.deepEqual((await shown(page)).marked, ['John.3.16', 'John.3.18']);
    });

    test('← and → and a swipe turn the chapter, also of a passage typed in the box', async () => {
      await openWithEngine(page, 'Ruth/1/');
      await page.keyboard.press('ArrowRight');
      await waitForStatus(page, '23 verses');
      assert.equal((await shown(page)).address, '/Ruth/2/');
      await page.keyboard.press('ArrowLeft');
      await waitForStatus(page, '22 verses');
      assert.equal((await shown(page)).address, '/Ruth/1/');
      await page.keyboard.press('ArrowLeft');
      await waitForStatus(page, '25 verses');
      assert.equal((await shown(page)).address, '/Judg/21/');
      // In the box the arrows move the caret.
      await page.fill('#box', 'Ps 23');
      await waitForStatus(page, 'Psalm 23: 6 verses');
      await page.waitForFunction(() => location.hash === '#search=Ps%2023&mode=word');
      await page.keyboard.press('ArrowLeft');
      assert.equal((await shown(page)).address, '/#search=Ps%2023&mode=word');
      // A passage from the box has its chapter's arrows.
      assert.deepEqual(await page.$$eval('#prev, #next', (links) => links.map((a) => a.getAttribute('href'))), [
        '/Ps/22/',
        '/Ps/24/',
      ]);
      await page.evaluate(() => document.activeElement.blur());
      await page.keyboard.press('ArrowRight');
      await waitForStatus(page, '10 verses');
      assert.equal((await shown(page)).address, '/Ps/24/');
      if (name !== 'phone') return;
      // A swipe from right to left is the next chapter, left to right the one before;
      // a short or slanting one is none.
      const swipe = (from, to) =>
        page.evaluate(
          ([from, to]) => {
            const target = document.querySelector('#results .verse .vt');
            const touch = (x, y) => new Touch({ identifier: 1, target, clientX: x, clientY: y });
            target.dispatchEvent(
              new TouchEvent('touchstart', {
                touches: [touch(...from)],
                changedTouches: [touch(...from)],
                bubbles: true,
              }),
            );
            target.dispatchEvent(
              new TouchEvent('touchend', { touches: [], changedTouches: [touch(...to)], bubbles: true }),
            );
          },
          [from, to],
        );
      await swipe([300, 400], [250, 400]);
      await swipe([300, 400], [100, 250]);
      await page.waitForTimeout(200);
      assert.equal((await shown(page)).address, '/Ps/24/');
      await swipe([300, 400], [100, 410]);
      await waitForStatus(page, '22 verses');
      assert.equal((await shown(page)).address, '/Ps/25/');
      await swipe([100, 400], [300, 390]);
      await waitForStatus(page, '10 verses');
      assert.equal((await shown(page)).address, '/Ps/24/');
    });

    test('text size and theme are kept across a reload', async () => {
      await openWithEngine(page, 'John/1/');
      const looks = () =>
        page.evaluate(() => ({
          size: parseFloat(getComputedStyle(document.querySelector('#results .verse')).fontSize),
          background: getComputedStyle(document.body).backgroundColor,
          shown: document.getElementById('size').textContent,
          theme: document.querySelector('input[name=theme]:checked').value,
        }));
      const before = await looks();
      assert.equal(before.shown, '100%');
      assert.equal(before.theme, 'system');
      await page.click('#settings-toggle');
      await page.click('#larger');
      await page.click('#larger');
      await page.click('label[for=theme-dark]');
      const chosen = await looks();
      assert.equal(chosen.shown, '130%');
      assert.ok(Math.abs(chosen.size - before.size * 1.3) < 0.5, JSON.stringify([before, chosen]));
      assert.equal(chosen.background, 'rgb(22, 22, 26)');
      await page.reload();
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      assert.deepEqual(await looks(), { ...chosen, theme: 'dark' });
      // Light wins over a dark system; back to the system's and to 100%.
      await page.emulateMedia({ colorScheme: 'dark' });
      await page.click('#settings-toggle');
      await page.click('label[for=theme-light]');
      assert.equal((await looks()).background, 'rgb(253, 252, 248)');
      await page.click('label[for=theme-system]');
      assert.equal((await looks()).background, 'rgb(22, 22, 26)');
      await page.emulateMedia({ colorScheme: 'light' });
      await page.click('#smaller');
      await page.click('#smaller');
      assert.equal((await looks()).shown, '100%');
    });

    test('every control is at least 44×44 px, and only the marked verse number is a tab stop', async () => {
      await openWithEngine(page, 'John/3/#John.3.16');
      await page.waitForFunction(() => !document.getElementById('share').hidden);
      await page.click('#settings-toggle');
      const small = await page.evaluate(() =>
        Array.from(
          document.querySelectorAll(
            'header button, header select, .mode label, #settings label, #settings button, nav a, #share button',
          ),
        )
          .filter((e) => e.getClientRects().length > 0)
          .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44)
          .map(([what, r]) => `${what}: ${r.width}×${r.height}`),
      );
      assert.deepEqual(small, []);
      await page.click('#settings-toggle');
      const stops = await page.$$eval('#results a.vn', (links) =>
        links.filter((a) => a.tabIndex >= 0).map((a) => a.textContent),
      );
      assert.deepEqual(stops, ['16']);
      // From the last control above the text, Tab reaches verse 16 and then the bar below.
      await page.focus('#next');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.closest('.verse')?.id), 'John.3.16');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'foot-prev');
    });

    test('no errors or warnings on the console', () => {
      assert.deepEqual(problems, []);
    });
  });
}

// A copy of the site whose files were last changed a month ago, as a
// returning visitor's browser would have them cached by a plain static
// server (Last-Modified, no Cache-Control: fresh by its heuristic).
function agedCopy() {
  const copy = mkdtempSync(path.join(os.tmpdir(), 'lumo-site-'));
  cpSync(site, copy, { recursive: true });
  return copy;
}
function age(file) {
  const then = new Date(Date.now() - 30 * 24 * 3600 * 1000);
  utimesSync(file, then, then);
}

test('a new build reaches a returning reader whole, never mixed with the one before', async () => {
  const copy = agedCopy();
  const names = ['index.html', '404.html', 'app.js', 'host.js', 'sw.js'];
  for (const name of names) age(path.join(copy, name));
  const aged = await serve(copy);
  const visitor = await launch();
  try {
    const tab = await visitor.tab();
    await tab.goto(aged.url);
    await tab.waitForFunction(() => window.lumo?.firstResult !== undefined);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    // Visited again, the first build's files sit in the HTTP cache too.
    await tab.reload();
    await tab.waitForFunction(() => window.lumo?.firstResult !== undefined);
    // The next build: every file of the shell changed, the worker's stamp too.
    for (const name of ['app.js', 'host.js']) {
      const file = path.join(copy, name);
      writeFileSync(file, readFileSync(file, 'utf8') + `\n;self.lumoBuild = 'next';\n`);
    }
    const sw = path.join(copy, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const Cache = 'lumo-[^']*'/, "const Cache = 'lumo-next'"));
    await tab.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // The page still runs the first build, and offers the next.
    await tab.waitForSelector('#update:not([hidden])');
    assert.equal(await tab.evaluate(() => self.lumoBuild), undefined);
    await Promise.all([tab.waitForEvent('load'), tab.click('#update-reload')]);
    await tab.waitForFunction(() => window.lumo?.firstResult !== undefined);
    assert.equal(await tab.evaluate(() => self.lumoBuild), 'next');
    // The new cache holds the next build's files only, the old one is gone.
    const kept = await tab.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open('lumo-next');
      const text = async (name) => (await (await cache.match(name)).text()).includes("lumoBuild = 'next'");
      return { names, app: await text('app.js'), host: await text('host.js') };
    });
    assert.deepEqual(kept, { names: ['lumo-next'], app: true, host: true });
    // The worker of the page, started from the cache, is the next build's.
    await tab.fill('#box', 'jesus wept');
    await waitForStatus(tab, '3 verses, 6 matches');
  } finally {
    await visitor.close();
    aged.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
