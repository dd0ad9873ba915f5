const { launch, serve } = await import('/work/wt18r/web/test/browser.mjs');
const server = await serve('/work/wt18r/build-web/site');
const b = await launch();
const page = b.context.pages()[0];
const cdp = await b.context.newCDPSession(page);
await cdp.send('Profiler.enable');
await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
await cdp.send('Profiler.start');
await page.goto(server.url + (process.argv[2] || '#search=lord'));
await page.waitForFunction(() => window.lumoFirstResult !== undefined, null, {timeout: 60000});
await new Promise(r => setTimeout(r, 300));
const { profile } = await cdp.send('Profiler.stop');
const self = new Map();
const byId = new Map(profile.nodes.map(n => [n.id, n]));
const dt = profile.timeDeltas; const counts = new Map();
profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) || 0) + (dt[i] || 0)));
for (const [id, t] of counts) { const n = byId.get(id); const k = n.callFrame.functionName + '@' + n.callFrame.url.split('/').pop() + ':' + n.callFrame.lineNumber; self.set(k, (self.get(k) || 0) + t); }
console.log([...self].sort((a,b)=>b[1]-a[1]).slice(0,15).map(([k,v]) => (v/1000).toFixed(1) + 'ms ' + k).join('\n'));
await b.close(); server.close();
