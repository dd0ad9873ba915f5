const { launch } = await import('/work/wt18r/web/test/browser.mjs');
const b = await launch();
const page = b.context.pages()[0];
console.log(await page.evaluate(() => {
  const bytes = new TextEncoder().encode('a'.repeat(4500000));
  const d = new TextDecoder();
  let t = performance.now();
  for (let i = 0; i < 200; ++i) d.decode(bytes.subarray(i * 100, i * 100 + 120));
  const sub = performance.now() - t;
  t = performance.now();
  const all = d.decode(bytes);
  const whole = performance.now() - t;
  t = performance.now();
  for (let i = 0; i < 200; ++i) all.slice(i * 100, i * 100 + 120);
  return { sub, whole, slice: performance.now() - t };
}));
await b.close();
