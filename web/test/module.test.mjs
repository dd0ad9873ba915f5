// The npm package as an ES module in the browser: imported from a static
// server, it fetches its wasm from beside itself and answers as lumo_app.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { launch, serve, watchProblems } from './browser.mjs';
import { native, out } from './harness.mjs';

test('the package runs in Chromium as an ES module', async () => {
  const server = await serve(out);
  const browser = await launch();
  try {
    const page = await browser.tab();
    const problems = [];
    watchProblems(page, problems);
    await page.goto(server.url + 'package/package.json');
    const answer = await page.evaluate(async () => {
      const { createLumo } = await import('/package/lumo-kjv.js');
      const lumo = await createLumo();
      let error = null;
      try {
        lumo.run(['-s', '\uD800']);
      } catch (e) {
        error = e.message;
      }
      return {
        output: lumo.run(['-s', 'god world loved', '-l', 'Jn 3:16']),
        error,
        verse: lumo.verse(26136),
        count: lumo.verseCount,
      };
    });
    assert.equal(answer.output, native(['-s', 'god world loved', '-l', 'Jn 3:16']));
    assert.equal(answer.error, 'lumo_app: argument 2 is not valid UTF-8');
    assert.equal(answer.verse.code + ' ' + answer.verse.chapter + ':' + answer.verse.verse, 'Jhn 3:16');
    assert.equal(answer.count, 31103);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    server.close();
  }
});
