// The page shows the KJV as printed, on a phone and at a desk: the words of
// Jesus in red, supplied words in italics, the divine name in small
// capitals, Psalm titles, notes that open, and with Strong's numbers on a
// tap on a word that opens its lexicon entry. The marks come with a
// chapter's own page and, for a chapter the page draws, from the engine
// when first needed; the Strong's sets only once asked for. The text the
// reader copies stays the verse's text. Screenshots go to OUT/screenshots/.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { launch, serve, watchProblems } from './browser.mjs';
import { native, out, site, verseLines } from './harness.mjs';

const Viewports = [
  ['phone', { width: 390, height: 844 }],
  ['desk', { width: 1280, height: 800 }],
];
const shots = path.join(out, 'screenshots');
mkdirSync(shots, { recursive: true });

// The committed marks and lexicon, read literally: the page's dressing is
// checked against them, not against the engine that dresses it.
const data = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'src', 'corpus', 'data');
const dataLines = (name) =>
  readFileSync(path.join(data, name), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
const marksOf = (key) => dataLines('marks.txt').filter((line) => line.startsWith(key + '\t'));
const lexiconOf = (number) =>
  dataLines('lexicon.txt')
    .find((line) => line.startsWith(number + '\t'))
    .split('\t');

// The text lumo_app prints for one verse.
const verseText = (reference) => verseLines(native(['-l', reference]))[0].replace(/^\S+ \d+:\d+ /, '');

let server;
before(async () => {
  server = await serve(site);
});
after(() => server.close());

// The text of kind `cls` in a verse's row, one string per element.
const classed = (page, id, cls) =>
  page.$$eval(`[id="${id}"] .vt .${cls}`, (elements) => elements.map((e) => e.textContent));

for (const [name, viewport] of Viewports) {
  describe(`on a ${name} (${viewport.width}×${viewport.height})`, () => {
    let browser;
    let page;
    const problems = [];
    const fetched = [];

    before(async () => {
      browser = await launch(viewport, 'light', { hasTouch: name === 'phone' });
      page = await browser.tab();
      watchProblems(page, problems);
      page.on('response', (response) => {
        if (response.status() >= 400) problems.push('HTTP ' + response.status() + ' for ' + response.url());
      });
      page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      // The worker's fetches too.
      browser.context.on('request', (request) => fetched.push(new URL(request.url()).pathname));
    });
    after(async () => {
      await browser.close();
      assert.deepEqual(problems, []);
    });

    test("a chapter's own page comes as printed, without asking for the marks", async () => {
      fetched.length = 0;
      await page.goto(server.url + 'John/3/');
      await page.waitForFunction(() => window.lumo?.engineReady !== undefined);
      // The site's one manifest, which page.test.mjs checks; Chromium's own
      // fetch of it is not one the console watch can judge.
      assert.equal(await page.$eval('link[rel=manifest]', (link) => link.href), server.url + 'manifest.webmanifest');
      const id = 'John.3.16';
      const text = verseText('John 3:16');
      // Red as the data places it (its words, the closing stop left out), and the row's text is the verse's.
      const jesus = marksOf('Jhn 003:016')
        .map((line) => line.split('\t'))
        .filter(([, kind]) => kind === 'jesus')
        .map(([, , start, end]) => text.slice(Number(start), Number(end)));
      assert.deepEqual(jesus, [text.slice(0, -1)]);
      assert.deepEqual(await classed(page, id, 'j'), jesus);
      assert.equal(await page.textContent(`[id="${id}"] .vt`), text);
      const red = await page.$eval(`[id="${id}"] .vt .j`, (e) => getComputedStyle(e).color);
      assert.equal(red, 'rgb(179, 20, 28)');
      // John 3:2, narration then red: its plain words stay the text's colour.
      const plain = await page.$eval('[id="John.3.2"] .vt', (e) => getComputedStyle(e).color);
      assert.notEqual(plain, red);
      // Supplied words in italics, as the data places them (John 3:5).
      const added = marksOf('Jhn 003:005')
        .map((line) => line.split('\t'))
        .filter(([, kind]) => kind === 'added')
        .map(([, , start, end]) => verseText('John 3:5').slice(Number(start), Number(end)));
      assert.ok(added.length > 0);
      assert.deepEqual(await classed(page, 'John.3.5', 'add'), added);
      const italic = await page.$eval('[id="John.3.5"] .vt .add', (e) => getComputedStyle(e).fontStyle);
      assert.equal(italic, 'italic');
      assert.ok(
        !fetched.some((file) => /(marks|strongs|lexicon)(\.lumo\.gz|_lumo\.js)$/.test(file)),
        fetched.join(' '),
      );
      await page.screenshot({ path: path.join(shots, `${name}-printed-john3.png`) });
    });

    test('the divine name in small capitals and a Psalm title, in a chapter the page draws', async () => {
      // From the chapter before, so that the page draws Psalm 23 itself.
      await page.goto(server.url + 'Ps/22/');
      await page.waitForFunction(() => window.lumo?.engineReady !== undefined);
      await page.click('#foot-next');
      await page.waitForFunction(() => location.pathname === '/Ps/23/');
      await page.waitForSelector('[id="Ps.23.1"][data-dressed]');
      const title = marksOf('Psa 023:001')
        .map((line) => line.split('\t'))
        .find(([, kind]) => kind === 'title')[2];
      assert.equal(await page.textContent('[data-of="Ps.23.1"].title'), title);
      // The title stands before the verse.
      assert.equal(await page.$eval('[id="Ps.23.1"]', (p) => p.previousElementSibling.className), 'title');
      const lord = await page.$eval('[id="Ps.23.1"] .vt .dn', (e) => ({
        text: e.textContent,
        caps: getComputedStyle(e).fontVariantCaps,
        first: getComputedStyle(e.querySelector('.cap')).fontVariantCaps,
        transform: getComputedStyle(e).textTransform,
      }));
      assert.deepEqual(lord, { text: 'LORD', caps: 'all-small-caps', first: 'normal', transform: 'none' });
      assert.equal(await page.textContent('[id="Ps.23.1"] .vt'), verseText('Ps 23:1'));
      // Poetry: the verse's lines, each a line of its own.
      assert.equal(await page.$$eval('[id="Ps.23.1"] .vt .l', (lines) => lines.length), 1);
      assert.ok(fetched.some((file) => /marks\.lumo\.gz$/.test(file)));
      await page.screenshot({ path: path.join(shots, `${name}-printed-ps23.png`) });
    });

    test('a note opens its text, and every mark can be switched off and stays so', async () => {
      await page.goto(server.url + 'Ps/119/');
      await page.waitForFunction(() => window.lumo?.engineReady !== undefined);
      const note = '[id="Ps.119.1"] .vt button.note';
      assert.equal(await page.textContent('[id="Ps.119.1"] .vt'), verseText('Ps 119:1'));
      await page.click(note);
      await page.waitForSelector('#study:not([hidden])');
      assert.equal(await page.textContent('#study-body'), 'undefiled: or, perfect, or, sincere');
      await page.screenshot({ path: path.join(shots, `${name}-printed-note.png`) });
      await page.click('#study-close');
      assert.equal(await page.isHidden('#study'), true);

      await page.click('#settings-toggle');
      for (const name of ['red', 'italics', 'notes']) await page.click(`label[for="show-${name}"]`);
      await page.goto(server.url + 'John/3/');
      const looks = () =>
        page.evaluate(() => ({
          red: getComputedStyle(document.querySelector('[id="John.3.16"] .j')).color,
          text: getComputedStyle(document.querySelector('[id="John.3.16"] .vt')).color,
          italic: getComputedStyle(document.querySelector('[id="John.3.5"] .add')).fontStyle,
        }));
      const off = await looks();
      assert.equal(off.red, off.text);
      assert.equal(off.italic, 'normal');
      await page.goto(server.url + 'Ps/119/');
      assert.equal(await page.isVisible(note), false);
      await page.click('#settings-toggle');
      for (const name of ['red', 'italics', 'notes']) await page.click(`label[for="show-${name}"]`);
      assert.equal(await page.isVisible(note), true);
    });

    test("with Strong's numbers on, a tap on a word opens its lexicon entry", async () => {
      fetched.length = 0;
      await page.goto(server.url + 'John/3/');
      await page.waitForFunction(() => window.lumo?.engineReady !== undefined);
      // Off at first: no word has an element of its own.
      assert.equal(await page.$$eval('#results .w', (words) => words.length), 0);
      await page.click('#settings-toggle');
      await page.click('label[for="show-strong"]');
      await page.click('#settings-toggle');
      await page.waitForSelector('[id="John.3.16"] .w[data-strong="G25"]');
      assert.equal(await page.textContent('[id="John.3.16"] .vt'), verseText('John 3:16'));
      await page.click('[id="John.3.16"] .w[data-strong="G25"]');
      await page.waitForSelector('#study .entry');
      const [number, lemma, transliteration] = lexiconOf('G25');
      assert.equal(await page.textContent('#study-title'), 'loved');
      assert.equal(await page.textContent('#study .entry b'), number);
      assert.equal(await page.textContent('#study .entry .lemma'), lemma);
      assert.equal(await page.textContent('#study .entry i'), transliteration);
      assert.equal(await page.getAttribute('#study .entry a.find', 'href'), '#search=strong:G25');
      // No verse was marked by the tap.
      assert.equal(await page.$$eval('.marked', (marked) => marked.length), 0);
      assert.ok(fetched.some((file) => /strongs\.lumo\.gz$/.test(file)));
      assert.ok(fetched.some((file) => /lexicon\.lumo\.gz$/.test(file)));
      await page.screenshot({ path: path.join(shots, `${name}-printed-strong.png`) });

      // #strong=H7225 opens that entry directly.
      await page.goto(server.url + 'Gen/1/#strong=H7225');
      await page.waitForSelector('#study .entry');
      assert.equal(await page.textContent('#study .entry b'), 'H7225');
      assert.equal(await page.textContent('#study .entry .lemma'), lexiconOf('H7225')[1]);
      // Switched off again, the words are plain text.
      await page.click('#study-close');
      await page.click('#settings-toggle');
      await page.click('label[for="show-strong"]');
      await page.waitForFunction(() => document.querySelectorAll('#results .w').length === 0);
    });
  });
}
