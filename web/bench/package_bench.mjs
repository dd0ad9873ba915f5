// Benchmark of the npm package (a measurement, not a test): what a browser
// fetches to start it, raw and compressed as a server would send it, and the
// time from import to an engine that answers, in Node and in Chromium.
// Usage: node bench/package_bench.mjs OUT [ROUNDS]   (OUT as for build.sh)
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

process.env.LUMO_WEB_OUT = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 9);
const { launch, serve } = await import('../test/browser.mjs');
const { out } = await import('../test/harness.mjs');
const pkg = path.join(out, 'package');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// What a browser fetches: the entry, the core and the wasm.
let raw = 0;
let gzip = 0;
let brotli = 0;
for (const name of ['lumo-kjv.js', 'lumo-kjv-core.js', 'lumo-kjv.wasm']) {
  const bytes = readFileSync(path.join(pkg, name));
  const sizes = [
    bytes.length,
    gzipSync(bytes, { level: 9 }).length,
    brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length,
  ];
  raw += sizes[0];
  gzip += sizes[1];
  brotli += sizes[2];
  console.log(`${name.padEnd(18)} ${sizes.map(mb).join(' / ')} (raw / gzip -9 / brotli 11)`);
}
console.log(`${'fetched in all'.padEnd(18)} ${[raw, gzip, brotli].map(mb).join(' / ')}`);

// Node: a fresh process each round, from import() to a resolved createLumo().
// The processor time is also given, as it moves less than the wall time when
// the machine is busy.
const nodeTimes = [];
const nodeCpu = [];
const script = `const t = performance.now();
const cpu = process.cpuUsage();
const { createLumo } = await import(${JSON.stringify(path.join(pkg, 'lumo-kjv-node.js'))});
await createLumo();
const used = process.cpuUsage(cpu);
console.log(performance.now() - t, (used.user + used.system) / 1000);`;
for (let i = 0; i < rounds; ++i) {
  const [wall, cpu] = execFileSync('node', ['--input-type=module', '-e', script], { encoding: 'utf8' })
    .split(' ')
    .map(Number);
  nodeTimes.push(wall);
  nodeCpu.push(cpu);
}
console.log(
  `Node, import to ready, median of ${rounds}: ${median(nodeTimes).toFixed(0)} ms ` +
    `(processor time ${median(nodeCpu).toFixed(0)} ms)`,
);

// Chromium: a fresh page each round over a local server that sends the wasm
// as application/wasm (so it compiles while downloading), uncompressed.
const server = await serve(pkg);
const browser = await launch();
const times = [];
try {
  for (let i = 0; i < rounds; ++i) {
    const page = await browser.context.newPage();
    await page.goto(server.url + 'package.json?' + i);
    times.push(
      await page.evaluate(async (round) => {
        const t = performance.now();
        const { createLumo } = await import('/lumo-kjv.js?' + round);
        await createLumo({ wasm: '/lumo-kjv.wasm?' + round });
        return performance.now() - t;
      }, i),
    );
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`Chromium, import to ready, median of ${rounds}: ${median(times).toFixed(0)} ms`);
