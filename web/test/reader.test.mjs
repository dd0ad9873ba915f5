// The page as a reader meets it, on a phone and at a desk: links in every
// form landing on their passage (or saying why not), the address following
// what is shown online and offline, and a new build reaching a returning
// reader. Screenshots for a person to look at go to OUT/screenshots/.
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, serve } from './browser.mjs';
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

const waitForStatus = (page, text) =>
  page.waitForFunction((t) => document.getElementById('status').textContent === t, text);

// The program's references of a lookup, as the page's verses carry them.
const refsOf = (lookup) => verseLines(native(['-l', lookup])).map((line) => line.split(' ').slice(0, 2).join(' '));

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
      browser = await launch(viewport);
      page = browser.context.pages()[0] || (await browser.context.newPage());
      page.on('console', (message) => {
        if (message.text().startsWith('Failed to load resource')) return;
        if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
      });
      page.on('pageerror', (error) => problems.push(error.message));
      page.on('response', (response) => {
        if (response.status() >= 400 && !missing.has(response.url()))
          problems.push('HTTP ' + response.status() + ' for ' + response.url());
      });
    });
    after(async () => {
      await browser.close();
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
      await page.click('#book-links a >> text=Ruth');
      await waitForStatus(page, '4 chapters');
      assert.equal((await shown(page)).address, '/Ruth/');
      missing = new Set();
    });

    test('the address follows what is shown, and Back and Forward return to it', async () => {
      await page.goto(server.url + 'John/3/');
      await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
      // The engine in place, a chapter is drawn by the page itself.
      await page.waitForFunction(() => document.getElementById('status').textContent === '36 verses');
      await page.evaluate(() => new Promise((resolve) => (window.lumo.worker ? resolve() : setTimeout(resolve, 50))));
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
      await page.waitForFunction(() => location.hash === '#search=jesus%20wept');
      assert.equal((await shown(page)).address, '/#search=jesus%20wept');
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
        const tab = visitor.context.pages()[0] || (await visitor.context.newPage());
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
    const tab = visitor.context.pages()[0] || (await visitor.context.newPage());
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
    await waitForStatus(tab, 'Number of search hits: 3');
  } finally {
    await visitor.close();
    aged.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
