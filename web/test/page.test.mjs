// The page in a real browser, checked against what lumo_app prints: the
// verses and the count, the URL round trip, the whole Bible, the keyboard,
// and a console free of errors.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

import { launch, serve, watchProblems } from './browser.mjs';
import { native, out, site, verseLines } from './harness.mjs';

let server;
let browser;
let page;
const problems = [];

before(async () => {
  server = await serve(site);
  browser = await launch();
  page = await browser.tab();
  watchProblems(page, problems);
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push('HTTP ' + response.status() + ' for ' + response.url());
  });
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

// What the reader sees: the status line, and each verse as "Ref text" with
// the reference as the program prints it (the verse's data-ref), and each
// lookup message.
async function shown() {
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    rows: Array.from(document.querySelectorAll('#results .verse, #results .message'), (p) =>
      p.classList.contains('verse') ? p.dataset.ref + ' ' + p.querySelector('.vt').textContent : p.textContent,
    ),
    hash: location.hash,
    // The address under the site's folder.
    address: location.pathname + location.hash,
    title: document.title,
  }));
}

// Waits until the result holds n rows (verses and messages).
async function waitForRows(n) {
  await page.waitForFunction(
    (count) => document.querySelectorAll('#results .verse, #results .message').length === count,
    n,
  );
}

async function waitForStatus(text) {
  await page.waitForFunction((t) => document.getElementById('status').textContent === t, text);
}

// The status of a search of n verses, whatever its matches.
const hitsStatus = (n) => new RegExp('^' + n.toLocaleString('en') + ' verses?, [\\d,]+ match(es)?$');

async function waitForHits(n) {
  const status = hitsStatus(n);
  await page.waitForFunction(
    (source) => new RegExp(source).test(document.getElementById('status').textContent),
    status.source,
  );
}

// Opens the page anew: a new document, not a new fragment of the one shown.
async function open(hash) {
  await page.goto('about:blank');
  await page.goto(server.url + hash);
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
}

test("links that name no mode search by letters: the program's verses and count, with the terms marked", async () => {
  for (const query of ['god world loved', 'LORD {mercy endureth}', 'jesus wept', 'xyzzy', 'lord']) {
    await open('#search=' + encodeURIComponent(query));
    const expected = verseLines(native(['-s', query]));
    const view = await shown();
    assert.match(view.status, hitsStatus(expected.length));
    assert.deepEqual(view.rows, expected.slice(0, view.rows.length));
    assert.ok(view.rows.length >= Math.min(expected.length, 15), query);
    // The first page of fifty is completed without scrolling.
    await waitForRows(Math.min(expected.length, 50));
    assert.deepEqual((await shown()).rows, expected.slice(0, 50), query);
  }
  await open('#search=god%20world%20loved');
  const marks = await page.$$eval('#results mark', (m) => m.map((e) => e.textContent.toLowerCase()));
  assert.ok(marks.includes('god') && marks.includes('world') && marks.includes('loved'), marks.join());
});

test("lookups show the program's verses and messages in order", async () => {
  for (const query of ['Jn 3:16', 'Jn 3:16; Foo 1; Ps 117', 'Dan 8:14; 9:21-25; Rev 11:3-5', 'Foo']) {
    await open('#lookup=' + encodeURIComponent(query));
    const expected = native(['-l', query])
      .split('\n')
      .slice(4)
      .filter((l) => l !== '');
    const view = await shown();
    assert.deepEqual(view.rows, expected, query);
    assert.equal(await page.isChecked('#mode-lookup'), true);
  }
});

test('one box: a reference written as people write it shows its passage, anything else searches', async () => {
  const cases = [
    // [typed in search mode, the lookup that prints the same verses, status]
    ['1 John 3:16', '1jn 3:16', '1 John 3:16: 1 verse'],
    ['Song of Solomon 2:1', 'song 2:1', 'Song of Solomon 2:1: 1 verse'],
    ['John 3:16\u201318', 'jn 3:16-18', 'John 3:16\u201318: 3 verses'],
    ['First Peter 5:7', '1pe 5:7', '1 Peter 5:7: 1 verse'],
    ['Jude 3', 'jude 1:3', 'Jude 3: 1 verse'],
  ];
  for (const [typed, lookup, status] of cases) {
    await open('#search=' + encodeURIComponent(typed));
    const expected = native(['-l', lookup])
      .split('\n')
      .slice(4)
      .filter((l) => l !== '');
    await waitForStatus(status);
    assert.deepEqual((await shown()).rows, expected, typed);
  }
  // A reference that names no verse says so, in search and in lookup mode.
  for (const hash of ['#search=Ps%20151', '#lookup=Ps%20151']) {
    await open(hash);
    await waitForStatus('Psalms has 150 chapters.');
    assert.deepEqual((await shown()).rows, [], hash);
  }
  // A lookup's message that quotes such a reference links to its passage.
  await open('#lookup=' + encodeURIComponent('1 john 3:16'));
  await waitForStatus('0 verses, 1 message');
  const quoted = await page.$$eval('#results .message a', (links) =>
    links.map((a) => [a.textContent, a.getAttribute('href')]),
  );
  assert.deepEqual(quoted, [['1 john 3:16', '/#search=1%20john%203%3A16']]);
  await page.click('#results .message a');
  await waitForStatus('1 John 3:16: 1 verse');
  // Words that only look like a book are searched for.
  await open('#search=' + encodeURIComponent('Mark my words'));
  const words = verseLines(native(['-s', 'Mark my words']));
  await waitForHits(words.length);
});

test('typing updates the results and the URL; Back and Forward restore them', async () => {
  await open('');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
  // A typed search is by whole words; these are the verses the letters find too.
  const wept = verseLines(native(['-s', 'jesus wept']));
  await page.keyboard.type('jesus wept');
  await waitForStatus('3 verses, 6 matches');
  assert.deepEqual((await shown()).rows, wept);
  // The URL follows once the keys pause, with the mode.
  await page.waitForFunction(() => location.hash === '#search=jesus%20wept&mode=word');
  // Switch to lookup with the keyboard: the radio group is before the box.
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'mode-lookup');
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
  await page.keyboard.type('Jn 11:35');
  // Answers come as the keys do; "Jn 11:3" on the way has one verse too.
  await page.waitForSelector('#results .verse[data-ref="Jhn 11:35"]');
  await waitForStatus('1 verse');
  await page.waitForFunction(() => location.hash === '#lookup=Jn%2011%3A35');
  let view = await shown();
  assert.deepEqual(view.rows, verseLines(native(['-l', 'Jn 11:35'])));
  await page.goBack();
  await waitForStatus('3 verses, 6 matches');
  assert.equal(await page.inputValue('#box'), 'jesus wept');
  assert.equal(await page.isChecked('#mode-search'), true);
  await page.goForward();
  await waitForStatus('1 verse');
  assert.equal(await page.inputValue('#box'), 'Jn 11:35');
  // A verse's number leads to the verse, marked in its chapter.
  await page.click('#results a.vn');
  await waitForStatus('57 verses');
  view = await shown();
  assert.equal(view.address, '/John/11/#John.11.35');
  assert.deepEqual(view.rows, verseLines(native(['-l', 'John 11'])));
  assert.deepEqual(await page.$$eval('.marked', (m) => m.map((e) => e.id)), ['John.11.35']);
  // Escape clears; / comes back to the box from anywhere.
  await page.focus('#box');
  await page.keyboard.press('Escape');
  assert.equal(await page.inputValue('#box'), '');
  assert.equal(await page.isVisible('#home-page'), true);
  assert.equal((await shown()).address, '/');
  await page.click('#old-testament');
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'box');
});

test('the whole Bible renders a screenful at once and the rest as the reader scrolls', async () => {
  for (const hash of ['#lookup=gen-rev', '#search=%7B%7D']) {
    await open(hash);
    const view = await shown();
    assert.match(view.status, /^(31,103 verses|31,103 verses, 0 matches)$/);
    assert.ok(view.rows.length < 1000, `${view.rows.length} rows at first`);
    // Still answering: a new query right away.
    const started = Date.now();
    await page.fill('#box', 'xyzzy');
    await page.waitForFunction(() => document.querySelectorAll('#results .verse').length === 0);
    assert.ok(Date.now() - started < 5000);
  }
  await open('#lookup=Mal');
  const total = verseLines(native(['-l', 'Mal'])).length;
  for (let i = 0; i < 20; ++i) await page.mouse.wheel(0, 20000);
  await waitForRows(total);
  assert.deepEqual((await shown()).rows, verseLines(native(['-l', 'Mal'])));
});

// The front page with its help open.
async function openHelp() {
  await open('');
  await page.click('#help-toggle');
}

test('the help shows the examples and the book names of lumo_app --help', async () => {
  await openHelp();
  const help = native(['--help']);
  const books = await page.$$eval('#books tbody tr', (rows) =>
    rows.map((r) => [r.cells[0].textContent, r.cells[1].textContent]),
  );
  assert.equal(books.length, 66);
  for (const [book, names] of books) assert.match(help, new RegExp(`\n   ${book}: +${names}\n`), book);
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

test("the help's references are links, read as the box reads them", async () => {
  await openHelp();
  const links = await page.$$eval('#reference-help a, #search-examples td:nth-child(2) a', (all) =>
    all.map((a) => [a.textContent, a.getAttribute('href')]),
  );
  const written = [
    '1 John 3:16',
    'Song of Solomon 2:1',
    'John 3:16\u201318',
    'First Peter 5:7',
    'Jude 3',
    'Ps 151',
    'John 3:16',
  ];
  assert.deepEqual(
    links,
    written.map((text) => [text, '#search=' + encodeURIComponent(text)]),
  );
  await page.click('#reference-help a >> nth=1');
  await waitForStatus('Song of Solomon 2:1: 1 verse');
  assert.deepEqual((await shown()).rows, verseLines(native(['-l', 'song 2:1'])));
});

test('every example of the help finds what the program finds, and finds something', async () => {
  await openHelp();
  const examples = await page.$$eval('#search-examples td:first-child a, #lookup-examples a', (links) =>
    links.map((a) => ({ kind: a.closest('table') ? 'search' : 'lookup', query: a.textContent })),
  );
  assert.ok(examples.length >= 12, String(examples.length));
  for (const [i, { kind, query }] of examples.entries()) {
    await openHelp();
    await page.locator('#search-examples td:first-child a, #lookup-examples a').nth(i).click();
    const expected = verseLines(native([kind === 'search' ? '-s' : '-l', query]));
    assert.ok(expected.length > 0, query + ' finds nothing');
    const count = expected.length.toLocaleString('en');
    if (kind === 'search') await waitForHits(expected.length);
    else await waitForStatus(count + ' verse' + (expected.length === 1 ? '' : 's'));
    const view = await shown();
    assert.equal(view.address, '/#' + kind + '=' + encodeURIComponent(query));
    assert.ok(view.rows.length > 0, query);
    assert.deepEqual(view.rows, expected.slice(0, view.rows.length), query);
  }
});

test('a chapter link shows the whole chapter with its headings, title and neighbours', async () => {
  const cases = [
    // link on the front page, lookup for lumo_app, heading, title, previous, next
    ['#John.3', 'John 3', 'John', 'John 3', '/John/2/', '/John/4/'],
    ['#Gen.1', 'Gen 1', 'Genesis', 'Genesis 1', null, '/Gen/2/'],
    ['#Mal.4', 'Mal 4', 'Malachi', 'Malachi 4', '/Mal/3/', '/Matt/1/'],
    ['#Ps.119', 'Ps 119', 'Psalms', 'Psalm 119', '/Ps/118/', '/Ps/120/'],
    ['#3John.1', '3Jn 1', '3 John', '3 John 1', '/2John/1/', '/Jude/1/'],
    ['#Rev.21', 'Rev 21', 'Revelation', 'Revelation 21', '/Rev/20/', '/Rev/22/'],
    ['#Rev.22', 'Rev 22', 'Revelation', 'Revelation 22', '/Rev/21/', null],
  ];
  for (const [hash, lookup, book, chapter, prev, next] of cases) {
    await open(hash);
    // The address becomes the chapter's own page.
    assert.equal((await shown()).address, '/' + hash.slice(1).replace('.', '/') + '/');
    // All of it at once, not as the reader scrolls: find and print see it.
    const expected = verseLines(native(['-l', lookup]));
    const view = await shown();
    assert.deepEqual(view.rows, expected, hash);
    assert.equal(view.status, expected.length + ' verses');
    assert.equal(view.title, chapter + ' · King James Bible · lumo');
    assert.equal(await page.textContent('#results h2'), book);
    assert.equal(await page.textContent('#results h3'), chapter);
    const links = await page.evaluate(() =>
      ['prev', 'next', 'foot-prev', 'foot-next'].map((id) => {
        const a = document.getElementById(id);
        return a.hidden ? null : a.getAttribute('href');
      }),
    );
    assert.deepEqual(links, [prev, next, prev, next], hash);
  }
  // Next, then the picker.
  await open('#John.3');
  await page.click('#foot-next');
  await waitForStatus('54 verses');
  assert.equal((await shown()).address, '/John/4/');
  await page.selectOption('#pick-book', 'Ruth');
  await waitForStatus('22 verses');
  assert.equal((await shown()).address, '/Ruth/1/');
  await page.selectOption('#pick-chapter', '4');
  await waitForStatus('22 verses');
  const view = await shown();
  assert.equal(view.address, '/Ruth/4/');
  assert.deepEqual(view.rows, verseLines(native(['-l', 'Ruth 4'])));
  await page.goBack();
  await page.waitForFunction(() => document.title.startsWith('Ruth 1 '));
});

test('a verse link marks the verse in its chapter, on screen, and offers it to copy', async () => {
  await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
  for (const [hash, marked] of [
    ['#Ps.119.105', ['Ps.119.105']],
    ['#John.3.16-18', ['John.3.16', 'John.3.17', 'John.3.18']],
  ]) {
    await open(hash);
    assert.deepEqual(await page.$$eval('.marked', (m) => m.map((e) => e.id)), marked, hash);
    const box = await page.evaluate((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: innerHeight };
    }, marked[0]);
    assert.ok(box.top >= 0 && box.bottom <= box.height, JSON.stringify(box));
  }
  assert.equal((await shown()).title, 'John 3:16–18 · King James Bible · lumo');
  assert.equal(await page.textContent('#share-ref'), 'John 3:16–18');
  await page.click('#share-copy');
  await page.waitForFunction(() => document.getElementById('status').textContent.endsWith('copied'));
  const text = await page.evaluate(() => navigator.clipboard.readText());
  const lines = verseLines(native(['-l', 'Jn 3:16-18'])).map((l) => l.replace(/^Jhn 3:(\d+) /, '$1 '));
  assert.equal(text, lines.join('\n') + '\n— John 3:16–18 (KJV)');
  await page.click('#share-link');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Link'));
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), server.url + 'John/3/#John.3.16-18');
  // A selection across verses offers itself with their reference.
  await page.evaluate(() => {
    const range = document.createRange();
    // The first text of a verse's words, inside its marks (John 3:17 and 18 are red).
    const first = (id) =>
      document.createTreeWalker(document.querySelector(`[id="${id}"] .vt`), NodeFilter.SHOW_TEXT).nextNode();
    range.setStart(first('John.3.17'), 4);
    range.setEnd(first('John.3.18'), 10);
    document.getSelection().removeAllRanges();
    document.getSelection().addRange(range);
  });
  await page.waitForFunction(() => document.getElementById('share-ref').textContent === 'John 3:17–18');
  await page.click('#share-copy');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'John 3:17–18 copied');
  assert.match(
    await page.evaluate(() => navigator.clipboard.readText()),
    /^17 God sent not his Son[^]*be saved\.\n18 He that be\n— John 3:17–18 \(KJV\)$/,
  );
  // A search hit leads to its verse in the chapter.
  await open('#search=%7Bjesus%20wept%7D');
  assert.equal(await page.getAttribute('#results .ref', 'href'), '/John/11/#John.11.35');
  assert.equal(await page.textContent('#results .ref'), 'John 11:35');
  await page.click('#results .ref');
  await waitForStatus('57 verses');
  assert.deepEqual(await page.$$eval('.marked', (m) => m.map((e) => e.id)), ['John.11.35']);
});

test('the box on a phone: a short header, one letter waits for the next, Enter puts the keyboard away', async () => {
  await page.setViewportSize({ width: 390, height: 844 });
  await open('#John.3');
  const header = await page.evaluate(() => document.querySelector('header').getBoundingClientRect().height);
  assert.ok(header <= 100, `the header takes ${header} px`);
  await page.setViewportSize({ width: 1000, height: 800 });
  await open('');
  await page.keyboard.type('e');
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(await page.$$eval('#results .verse', (v) => v.length), 0);
  await page.keyboard.type('wept');
  await waitForStatus('0 verses, 0 matches');
  await page.fill('#box', 'jesus wept');
  await waitForStatus('3 verses, 6 matches');
  await page.keyboard.press('Enter');
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'box');
});

test('printing shows the passage without the controls', async () => {
  await open('#lookup=Ps');
  const total = verseLines(native(['-l', 'Ps'])).length;
  await waitForRows(total);
  await page.emulateMedia({ media: 'print' });
  const hidden = await page.evaluate(() =>
    ['header', '#reader-nav', '#status', '#share'].map((s) => getComputedStyle(document.querySelector(s)).display),
  );
  assert.deepEqual(hidden, ['none', 'none', 'none', 'none']);
  await page.emulateMedia({ media: 'screen' });
});

// Holds the engine's download back until the returned function is called.
async function holdEngine() {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route('**/lumo.wasm.gz', async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

test('a link to a search shows its progress, not the help, while the engine loads', async () => {
  const release = await holdEngine();
  // A new document, not a new fragment of the one already loaded.
  await page.goto('about:blank');
  await page.goto(server.url + '#search=lord');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Loading the Bible'));
  await page.waitForFunction(() => document.documentElement.className === '');
  assert.equal(await page.isVisible('#help'), false);
  release();
  await waitForHits(verseLines(native(['-s', 'lord'])).length);
  assert.equal(await page.isVisible('#help'), false);
  await page.unroute('**/lumo.wasm.gz');
});

test("a chapter's own page shows its text before the engine arrives, then works as the page", async () => {
  // The engine is held back until the text has been checked.
  const release = await holdEngine();
  await page.goto(server.url + 'Mark/4/#Mark.4.39');
  const expected = verseLines(native(['-l', 'Mark 4']));
  let view = await shown();
  assert.deepEqual(view.rows, expected);
  assert.equal(view.status, '41 verses');
  // The page's script, which comes after the text, names the verse.
  await page.waitForFunction(() => document.title !== 'Mark 4 · King James Bible · lumo');
  view = await shown();
  assert.equal(view.title, 'Mark 4:39 · King James Bible · lumo');
  assert.deepEqual(await page.$$eval('.marked', (m) => m.map((e) => e.id)), ['Mark.4.39']);
  const head = await page.evaluate(() => ({
    description: document.querySelector('meta[name=description]').content,
    preview: document.querySelector('meta[property="og:description"]').content,
    canonical: document.querySelector('link[rel=canonical]'),
  }));
  assert.ok(
    expected[0].endsWith(head.description.replace(/…$/, '').slice(0, 100)) ||
      expected[0].includes(head.description.slice(0, 100)),
    head.description,
  );
  assert.equal(head.preview, head.description);
  // Built without a public address, the page names no canonical address.
  assert.equal(head.canonical, null);
  // Without scripts the neighbours are real pages.
  const source = await (await fetch(server.url + 'Mark/4/')).text();
  assert.match(source, /id="foot-next" rel="next" href="..\/..\/Mark\/5\/"/);
  assert.match(source, /id="foot-prev" rel="prev" href="..\/..\/Mark\/3\/"/);
  release();
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
  await page.fill('#box', 'jesus wept');
  await waitForStatus('3 verses, 6 matches');
  await page.unroute('**/lumo.wasm.gz');
  const robots = await (await fetch(server.url + 'robots.txt')).text();
  assert.match(robots, /^User-agent: \*\nAllow: \/\n/);
});

test('the pages of all 1,189 chapters, and a sitemap of them for a public address', async () => {
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'lumo-prerender-'));
  try {
    // The page as the build hands it over, before its help is filled in.
    copyFileSync(path.join(import.meta.dirname, '../site/index.html'), path.join(scratch, 'index.html'));
    execFileSync('node', [
      path.join(import.meta.dirname, '../tools/prerender.mjs'),
      path.join(out, 'package'),
      path.join(out, 'page-gen', 'help.json'),
      scratch,
      'https://example.org/kjv',
    ]);
    const urls = [...readFileSync(path.join(scratch, 'sitemap.xml'), 'utf8').matchAll(/<loc>([^<]*)<\/loc>/g)].map(
      (m) => m[1],
    );
    // The front page, 66 books and 1,189 chapters.
    assert.equal(urls.length, 1256);
    assert.equal(urls[0], 'https://example.org/kjv/');
    assert.equal(urls[1], 'https://example.org/kjv/Gen/');
    assert.equal(urls[1255], 'https://example.org/kjv/Rev/22/');
    // Each page names its chapter or book as the page's script does, before it runs.
    for (const [page, title, book, chapter] of [
      ['Obad/1', 'Obadiah 1', 'Obadiah', 'Obadiah 1'],
      ['Ps/23', 'Psalm 23', 'Psalms', 'Psalm 23'],
      ['Song/2', 'Song of Solomon 2', 'Song of Solomon', 'Song of Solomon 2'],
      ['Ps', 'Psalms', 'Psalms', null],
    ]) {
      const html = readFileSync(path.join(scratch, page, 'index.html'), 'utf8');
      assert.equal(/<title>([^<]*)<\/title>/.exec(html)[1], title + ' · King James Bible · lumo', page);
      assert.equal(/<h2 class="book">([^<]*)<\/h2>/.exec(html)[1], book, page);
      assert.equal(/<h3 class="chapter">([^<]*)<\/h3>/.exec(html)?.[1] ?? null, chapter, page);
    }
    const obadiah = readFileSync(path.join(scratch, 'Obad', '1', 'index.html'), 'utf8');
    assert.match(obadiah, /<link rel="canonical" href="https:\/\/example.org\/kjv\/Obad\/1\/">/);
    assert.match(obadiah, /<meta property="og:url" content="https:\/\/example.org\/kjv\/Obad\/1\/">/);
    assert.equal(obadiah.match(/class="verse[ "]/g).length, verseLines(native(['-l', 'Obad'])).length);
    assert.match(
      readFileSync(path.join(scratch, 'robots.txt'), 'utf8'),
      /Sitemap: https:\/\/example.org\/kjv\/sitemap.xml/,
    );
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('after the first visit the site installs and works offline', async () => {
  const visitor = await launch();
  try {
    const tab = await visitor.tab();
    await tab.goto(server.url + '#search=jesus%20wept');
    await tab.waitForFunction(() => window.lumo?.firstResult !== undefined);
    await tab.evaluate(() => navigator.serviceWorker.ready);
    const manifest = await (await fetch(server.url + 'manifest.webmanifest')).json();
    assert.equal(manifest.start_url, './');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
    for (const icon of manifest.icons) {
      const response = await fetch(new URL(icon.src, server.url + 'manifest.webmanifest'));
      assert.equal(response.status, 200, icon.src);
      assert.equal(response.headers.get('content-type')?.split(';')[0], icon.type, icon.src);
      const head = Buffer.from(await response.arrayBuffer()).subarray(0, 8);
      const signature = icon.type === 'image/png' ? '\x89PNG\r\n\x1a\n' : '<svg xml';
      assert.equal(head.toString('latin1'), signature, icon.src);
    }
    await visitor.context.setOffline(true);
    // A chapter never opened before shows at its own address; the search works.
    for (const [url, status] of [
      [server.url + '#search=%7Bjesus%20wept%7D', '1 verse, 1 match'],
      [server.url + 'Ruth/2/', '23 verses'],
    ]) {
      await tab.goto(url);
      await tab.waitForFunction((s) => document.getElementById('status').textContent === s, status);
    }
    assert.equal(await tab.evaluate(() => location.pathname + location.hash), '/Ruth/2/');
  } finally {
    await visitor.close();
  }
});

test('the page works from a folder (file://) too', async () => {
  await page.goto(pathToFileURL(path.join(site, 'index.html')).href + '#search=jesus%20wept');
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined, null, { timeout: 30000 });
  assert.deepEqual((await shown()).rows, verseLines(native(['-s', 'jesus wept'])));
});

test('no errors or warnings on the console, no request to another origin', () => {
  assert.deepEqual(problems, []);
});
