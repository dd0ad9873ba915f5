// The page in a real browser, checked against what lumo_app prints: the
// verses and the count, the URL round trip, the whole Bible, the keyboard,
// and a console free of errors.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

import { launch, serve } from './browser.mjs';
import { native, site, verseLines } from './harness.mjs';

let server;
let browser;
let page;
const problems = [];

before(async () => {
  server = await serve(site);
  browser = await launch();
  page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin !== new URL(server.url).origin && url.protocol !== 'file:' && url.protocol !== 'data:')
      problems.push('request to another origin: ' + request.url());
  });
});

after(async () => {
  await browser.close();
  server.close();
});

// What the reader sees: the status line and each verse as "Ref text".
async function shown() {
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    rows: Array.from(document.querySelectorAll('#results > p'), (p) => p.textContent),
    hash: location.hash,
  }));
}

async function waitForStatus(text) {
  await page.waitForFunction((t) => document.getElementById('status').textContent === t, text);
}

async function open(hash) {
  await page.goto(server.url + hash);
  await page.waitForFunction(() => window.lumoFirstResult !== undefined);
}

test('searches show the program\'s verses and hit count, with the terms marked', async () => {
  for (const query of ['god world loved', 'LORD {mercy endureth}', 'jesus wept', 'xyzzy']) {
    await open('#search=' + encodeURIComponent(query));
    const expected = verseLines(native(['-s', query]));
    const view = await shown();
    assert.equal(view.status, 'Number of search hits: ' + expected.length.toLocaleString('en'));
    assert.deepEqual(view.rows, expected.slice(0, view.rows.length));
    assert.equal(view.rows.length, Math.min(expected.length, 30), query);
  }
  await open('#search=god%20world%20loved');
  const marks = await page.$$eval('#results mark', (m) => m.map((e) => e.textContent.toLowerCase()));
  assert.ok(marks.includes('god') && marks.includes('world') && marks.includes('loved'), marks.join());
});

test('lookups show the program\'s verses and messages in order', async () => {
  for (const query of ['Jn 3:16', 'Jn 3:16; Foo 1; Ps 117', 'Dan 8:14; 9:21-25; Rev 11:3-5', 'Foo']) {
    await open('#lookup=' + encodeURIComponent(query));
    const expected = native(['-l', query]).split('\n').slice(4).filter((l) => l !== '');
    const view = await shown();
    assert.deepEqual(view.rows, expected, query);
    assert.equal(await page.isChecked('#mode-lookup'), true);
  }
});

test('typing updates the results and the URL; Back and Forward restore them', async () => {
  await open('');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
  const wept = verseLines(native(['-s', 'jesus wept']));
  await page.keyboard.type('jesus wept');
  await waitForStatus('Number of search hits: ' + wept.length);
  assert.deepEqual((await shown()).rows, wept);
  assert.equal((await shown()).hash, '#search=jesus%20wept');
  // Switch to lookup with the keyboard: the radio group is before the box.
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'mode-lookup');
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
  await page.keyboard.type('Jn 11:35');
  await waitForStatus('1 verse');
  let view = await shown();
  assert.equal(view.hash, '#lookup=Jn%2011%3A35');
  assert.deepEqual(view.rows, verseLines(native(['-l', 'Jn 11:35'])));
  await page.goBack();
  await waitForStatus('Number of search hits: ' + wept.length);
  assert.equal(await page.inputValue('#box'), 'jesus wept');
  assert.equal(await page.isChecked('#mode-search'), true);
  await page.goForward();
  await waitForStatus('1 verse');
  assert.equal(await page.inputValue('#box'), 'Jn 11:35');
  // A verse's reference leads to its chapter.
  await page.click('#results a');
  await waitForStatus('57 verses');
  view = await shown();
  assert.equal(view.hash, '#lookup=John%2011');
  assert.deepEqual(view.rows, verseLines(native(['-l', 'John 11'])));
  // Escape clears; / comes back to the box from anywhere.
  await page.focus('#box');
  await page.keyboard.press('Escape');
  assert.equal(await page.inputValue('#box'), '');
  assert.equal(await page.isVisible('#help'), true);
  await page.click('h2');
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
});

test('the whole Bible renders a screenful at once and the rest as the reader scrolls', async () => {
  for (const hash of ['#lookup=gen-rev', '#search=%7B%7D']) {
    await open(hash);
    const view = await shown();
    assert.match(view.status, /^(31,103 verses|Number of search hits: 31,103)$/);
    assert.ok(view.rows.length < 1000, `${view.rows.length} rows at first`);
    // Still answering: a new query right away.
    const started = Date.now();
    await page.fill('#box', 'xyzzy');
    await page.waitForFunction(() => document.querySelectorAll('#results > p').length <= 1);
    assert.ok(Date.now() - started < 5000);
  }
  await open('#lookup=Mal');
  const total = verseLines(native(['-l', 'Mal'])).length;
  for (let i = 0; i < 20; ++i) await page.mouse.wheel(0, 20000);
  await page.waitForFunction((n) => document.querySelectorAll('#results > p.verse').length === n, total);
  assert.deepEqual((await shown()).rows, verseLines(native(['-l', 'Mal'])));
});

test('the help shows the examples and the book names of lumo_app --help', async () => {
  await open('');
  const help = native(['--help']);
  const books = await page.$$eval('#books tbody tr', (rows) => rows.map((r) => r.cells[0].textContent + ':'));
  assert.equal(books.length, 66);
  for (const book of books) assert.ok(help.includes('   ' + book), book);
  const example = await page.$$eval('#lookup-examples a', (links) => links.map((a) => a.textContent));
  for (const text of example) assert.ok(help.includes(`  - "${text}" (`), text);
  // An example is a link that runs it, and puts the help away.
  await page.click('#lookup-examples a >> nth=0');
  const verses = verseLines(native(['-l', example[0]]));
  await waitForStatus(verses.length.toLocaleString('en') + ' verses');
  assert.equal(await page.isVisible('#help'), false);
  assert.equal(await page.isChecked('#mode-lookup'), true);
  // The Help button brings it back above the results.
  await page.click('#help-toggle');
  assert.equal(await page.isVisible('#help'), true);
  assert.equal(await page.getAttribute('#help-toggle', 'aria-expanded'), 'true');
});

test('the page works from a folder (file://) too', async () => {
  await page.goto(pathToFileURL(path.join(site, 'index.html')).href + '#search=jesus%20wept');
  await page.waitForFunction(() => window.lumoFirstResult !== undefined, null, { timeout: 30000 });
  assert.deepEqual((await shown()).rows, verseLines(native(['-s', 'jesus wept'])));
});

test('no errors or warnings on the console, no request to another origin', () => {
  assert.deepEqual(problems, []);
});
