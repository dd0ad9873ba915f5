// Takes screenshots of the built page for a look by eye: a chapter, a marked
// verse, a chapter's own page on a phone, a search, a lookup, the whole Bible,
// a phone-sized window and the dark theme.
// Usage: node tools/screenshots.mjs OUT DIR   (OUT as given to build.sh)
import { mkdirSync } from 'node:fs';
import path from 'node:path';

process.env.LUMO_WEB_OUT = path.resolve(process.argv[2]);
const target = path.resolve(process.argv[3]);
const { launch, serve } = await import('../test/browser.mjs');
const { site } = await import('../test/harness.mjs');

mkdirSync(target, { recursive: true });
const server = await serve(site);
const shots = [
  ['chapter', '#John.3', { width: 1100, height: 800 }, 'light'],
  ['verse', '#Ps.23.4', { width: 1100, height: 800 }, 'light'],
  ['chapter-page-phone', 'Mark/4/', { width: 390, height: 844 }, 'light'],
  ['search', '#search=god%20world%20loved', { width: 1100, height: 800 }, 'light'],
  ['lookup', '#lookup=Jn%203%3A16-18%3B%20Foo%201%3B%20Ps%20117', { width: 1100, height: 800 }, 'light'],
  ['whole-bible', '#lookup=gen-rev', { width: 1100, height: 800 }, 'light'],
  ['help', '', { width: 1100, height: 800 }, 'light'],
  ['phone', '#search=%7Bmercy%20endureth%7D%20lord', { width: 375, height: 740 }, 'light'],
  ['dark', '#search=jesus%20wept', { width: 1100, height: 800 }, 'dark'],
  ['phone-dark-help', '', { width: 375, height: 740 }, 'dark'],
];
for (const [name, hash, viewport, scheme] of shots) {
  const browser = await launch(viewport, scheme);
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  await page.goto(server.url + hash);
  await page.waitForFunction(() => window.lumo?.firstResult !== undefined);
  await page.screenshot({ path: path.join(target, name + '.png') });
  await browser.close();
}
server.close();
