// Where a cold load's time goes until the first frame: a Chrome trace from
// the navigation on (fresh profile, loopback server, optional CPU
// throttling as the figures' cold loads), printed as a timeline of the
// page's marks, the files' arrival and the main thread's longer tasks.
// usage: node bench/web_start.mjs [rate] [task-ms]   (after scripts/web.sh)
//        SKYZUPO_TRACE=file.json also writes the raw trace;
//        SKYZUPO_PROFILE=1 adds the JS profile by function (its sampling slows the page)
import { writeFileSync } from 'node:fs';
import { launchChromium, phonePage, puppeteerFrom } from '../tests/web/chromium.mjs';
import { serve } from '../tests/web/server.mjs';

const site = process.env.SKYZUPO_SITE || 'build-web/site';
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM || 'build-web/npm');
const rate = Number(process.argv[2] || 4);
const longest = Number(process.argv[3] || 8);
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'loading',
  'v8', 'v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'toplevel', 'netlog', 'blink.user_timing'];

const chromium = await launchChromium(puppeteer);
const server = await serve(site);
try {
  const { page, cdp } = await phonePage(chromium.browser, rate);
  const events = [];
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  const profiling = !!process.env.SKYZUPO_PROFILE;
  if (profiling) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
  }
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: categories } });
  const t0 = Date.now();
  await page.goto(server.url + '/index.html');
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 30000 });
  const marks = await page.evaluate(() => ({
    marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
    first: window.skyFirstFrame,
    files: performance.getEntriesByType('resource').map((r) => [r.name.split('/').pop(), r.startTime, r.responseEnd]),
  }));
  const { profile } = profiling ? await cdp.send('Profiler.stop') : { profile: null };
  await cdp.send('Tracing.end');
  await done;
  if (process.env.SKYZUPO_TRACE) writeFileSync(process.env.SKYZUPO_TRACE, JSON.stringify(events));
  console.log(`rate ${rate}: first frame at ${marks.first.toFixed(0)} ms (${Date.now() - t0} ms wall)`);
  // Page time 0 is the navigation's start: the trace's clock is lined up by
  // the navigationStart mark.
  const nav = events.find((e) => e.name === 'navigationStart' && e.args && e.args.data && e.args.data.isLoadingMainFrame && /index\.html/.test(e.args.data.documentLoaderURL));
  const zero = nav ? nav.ts : Math.min(...events.filter((e) => e.ts).map((e) => e.ts));
  const at = (ts) => ((ts - zero) / 1000).toFixed(0).padStart(5);
  const lines = [];
  for (const [n, t] of marks.marks) lines.push([t, `mark ${n}`]);
  lines.push([marks.first, 'skyFirstFrame']);
  for (const [n, s, e] of marks.files) lines.push([s, `file ${n} asked; in at ${e.toFixed(0)}`]);
    const names = new Map(events.filter((e) => e.ph === 'M' && e.name === 'thread_name').map((e) => [e.pid + ':' + e.tid, e.args.name]));
  const isMain = (e) => nav && e.pid === nav.pid && e.tid === nav.tid;
  // Top-level tasks on the main thread with their largest children named.
  const onMain = events.filter((e) => isMain(e) && e.ph === 'X' && e.dur !== undefined).sort((a, b) => a.ts - b.ts);
  let busy = 0;
  const end = zero + marks.first * 1000;
  for (const e of onMain) {
    if (e.name !== 'RunTask' || e.ts > end) continue;
    busy += Math.min(e.ts + e.dur, end) - e.ts;
    if (e.dur < longest * 1000) continue;
    const inner = onMain.filter((c) => c !== e && c.ts >= e.ts && c.ts + c.dur <= e.ts + e.dur && !/RunTask/.test(c.name))
      .sort((a, b) => b.dur - a.dur).slice(0, 4)
      .map((c) => `${c.name}${c.args && c.args.data && c.args.data.url ? '(' + c.args.data.url.split('/').pop() + ')' : ''} ${(c.dur / 1000).toFixed(0)}`);
    lines.push([(e.ts - zero) / 1000, `main task ${(e.dur / 1000).toFixed(0)} ms: ${inner.join(', ')}`]);
  }
  // Wasm compiling, wherever it ran.
  for (const e of events) {
    if (!/wasm/i.test(e.name) || e.ph !== 'X' || (e.dur || 0) < 2000) continue;
    lines.push([(e.ts - zero) / 1000, `${names.get(e.pid + ':' + e.tid) || e.tid}: ${e.name} ${(e.dur / 1000).toFixed(0)} ms`]);
  }
  lines.sort((a, b) => a[0] - b[0]);
  for (const [t, s] of lines) console.log(`${t.toFixed(0).padStart(5)}  ${s}`);
  console.log(`main thread busy before the first frame: ${(busy / 1000).toFixed(0)} ms`);
  if (profile) {
    // Self time per function (native calls count in the function that makes them).
    const total = new Map();
    const byId = new Map(profile.nodes.map((n) => [n.id, n]));
    profile.samples.forEach((id, i) => {
      const n = byId.get(id).callFrame;
      const key = `${n.functionName || '(anonymous)'} ${n.url.split('/').pop()}:${n.lineNumber + 1}`;
      total.set(key, (total.get(key) || 0) + (profile.timeDeltas[i] || 0));
    });
    console.log('JS profile, self time by function:');
    for (const [k, us] of [...total].sort((a, b) => b[1] - a[1]).slice(0, 25))
      console.log(`  ${(us / 1000).toFixed(1).padStart(7)} ms  ${k}`);
  }
} finally {
  await chromium.close();
  server.close();
}
