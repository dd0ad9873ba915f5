// Browser benchmark of the built page (a measurement, not a test): keystroke
// to rendered results for a few queries and every example of the help, page
// load to first result, a chapter's own page to its text, and the
// bytes the page transfers, gzip-compressed as a static server would send
// them. Usage: node bench/page_bench.mjs OUT [ROUNDS]   (OUT as for build.sh)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

process.env.LUMO_WEB_OUT = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 15);
const { launch, serve } = await import('../test/browser.mjs');
const { helpData, site } = await import('../test/harness.mjs');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => value.toFixed(1).padStart(7) + ' ms';

const server = await serve(site);
// Every load is a first visit: no service worker answers from its cache.
const browser = await launch(undefined, undefined, { serviceWorkers: 'block' });
const page = await browser.tab();

// Page load to first result: navigation start to the first rendered query.
const loads = [];
const transferred = new Set();
page.on('requestfinished', (request) => transferred.add(new URL(request.url()).pathname));
for (let i = 0; i < Math.min(rounds, 8); ++i) {
  await page.goto('about:blank');
  await page.goto(server.url + '?' + i + '#search=lord');
  loads.push(
    await page.evaluate(async () => {
      while (window.lumo?.firstResult === undefined) await new Promise((r) => setTimeout(r, 5));
      return window.lumo?.firstResult;
    }),
  );
}
console.log('page load to first result ("lord"), median of ' + loads.length + ':' + ms(median(loads)));

// A chapter's own page: navigation start to the first paint, which holds
// the chapter's text.
const paints = [];
for (let i = 0; i < Math.min(rounds, 8); ++i) {
  await page.goto('about:blank');
  await page.goto(server.url + 'John/3/?' + i);
  paints.push(
    await page.evaluate(async () => {
      for (;;) {
        const [entry] = performance.getEntriesByName('first-contentful-paint');
        if (entry) return entry.startTime;
        await new Promise((r) => setTimeout(r, 5));
      }
    }),
  );
}
console.log('chapter page (John/3/) to its text painted, median of ' + paints.length + ':' + ms(median(paints)));

// Keystroke to rendered results: the last key of the query typed into the
// box, timed by the page from the key's event to the laid-out results: a few
// heavy queries, then every example of the help.
const help = helpData();
const queries = [
  ['search', 'lord'],
  ['search', '{}'],
  ['lookup', 'gen-rev'],
  ...help.searchExamples.map((e) => ['search', e.query]),
  ...help.lookupExamples.map((e) => ['lookup', e.query]),
];
for (const [mode, query] of queries) {
  await page.goto(server.url + '#' + mode + '=');
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
  const times = [];
  for (let i = 0; i < rounds; ++i) {
    // The key before is answered first, as it is for a reader typing a few
    // keys a second.
    await page.evaluate(() => performance.clearMeasures('lumo-input'));
    await page.fill('#box', query.slice(0, -1));
    if (query.length > 2) await page.waitForFunction(() => performance.getEntriesByName('lumo-input').length > 0);
    await page.evaluate(() => performance.clearMeasures('lumo-input'));
    await page.keyboard.type(query.slice(-1));
    times.push(
      await page.evaluate(async () => {
        for (;;) {
          const [entry] = performance.getEntriesByName('lumo-input');
          if (entry) return entry.duration;
          await new Promise((r) => setTimeout(r, 2));
        }
      }),
    );
  }
  console.log(
    `keystroke to results, ${mode} "${query}", median of ${rounds}:` +
      ms(median(times)) +
      ' (max' +
      ms(Math.max(...times)) +
      ')',
  );
}

let raw = 0;
let gzipped = 0;
for (const name of transferred) {
  const file = path.join(site, name.endsWith('/') ? 'index.html' : name);
  const bytes = readFileSync(file);
  raw += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
}
console.log(`transferred: ${[...transferred].sort().join(' ')}`);
console.log(`  ${(raw / 1e6).toFixed(2)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzip-compressed`);

await browser.close();
server.close();
