const { launch, serve } = await import('/work/wt18r/web/test/browser.mjs');
const server = await serve('/work/wt18r/build-web/site');
const b = await launch();
const page = b.context.pages()[0];
const cdp = await b.context.newCDPSession(page);
const events = [];
cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
const done = new Promise((r) => cdp.on('Tracing.tracingComplete', r));
await cdp.send('Tracing.start', { categories: 'devtools.timeline,v8,disabled-by-default-devtools.timeline', transferMode: 'ReportEvents' });
await page.goto(server.url + (process.argv[2] || '#search=lord'));
await page.waitForFunction(() => window.lumoFirstResult !== undefined, null, {timeout: 60000});
await new Promise(r => setTimeout(r, 300));
await cdp.send('Tracing.end'); await done;
const main = events.find(e => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
const tasks = events.filter(e => e.tid === main.tid && e.pid === main.pid && e.ph === 'X' && e.name === 'RunTask' && e.dur > 40000);
for (const t of tasks.sort((a,b)=>a.ts-b.ts)) {
  const kids = events.filter(e => e.tid === t.tid && e.pid === t.pid && e.ph === 'X' && e.ts >= t.ts && e.ts < t.ts + t.dur && e.dur > 10000 && e !== t);
  console.log(t.name, Math.round(t.dur/1000), kids.map(k => k.name + ':' + Math.round(k.dur/1000) + (k.args?.data?.url ? '@'+k.args.data.url.split('/').pop() : '') + (k.args?.data?.functionName ? '('+k.args.data.functionName+')':'') + (k.args?.data?.type ? '['+k.args.data.type+']':'')).join(' | '));
}
await b.close(); server.close();
