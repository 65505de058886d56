// Where the page's main thread spends a frame: a Chrome trace of a few
// seconds of the title and of play, summed by event on the renderer's main
// thread (self time, top-level tasks and the busiest events), and the page's
// own JS profile by function.
// usage: node bench/web_trace.mjs [seconds] [rate]   (after scripts/web.sh --test)
//        SKYZUPO_TRACE=file.json also writes the raw trace (DevTools opens it);
//        SKYZUPO_PROFILE=1 adds the JS profile (its sampling slows the page)
//        SKYZUPO_FLOOR=mode traces bench/web_floor.html in that mode instead,
//        tapped as play is (glscroll, say: where a WebGL2 frame's time goes)
import { writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, phonePage, puppeteerFrom, tapUnits } from '../tests/web/chromium.mjs';
import { serve } from '../tests/web/server.mjs';

const site = process.env.SKYZUPO_SITE || 'build-web/site';
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM || 'build-web/npm');
const seconds = Number(process.argv[2] || 4);
const rate = Number(process.argv[3] || 1);
const profiling = !!process.env.SKYZUPO_PROFILE;
const floorMode = process.env.SKYZUPO_FLOOR;
const counter = floorMode ? () => window.floorFrames : () => Module._sky_web_frames();
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'gpu',
  'viz', 'skia', 'v8', 'toplevel', 'benchmark'];

// Self time per event name on one thread: nested complete events are subtracted
// from their parent.
function selfTimes(events) {
  const byThread = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const k = e.pid + ':' + e.tid;
    if (!byThread.has(k)) byThread.set(k, []);
    byThread.get(k).push(e);
  }
  const out = new Map();
  for (const list of byThread.values()) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const stack = [];
    for (const e of list) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      if (stack.length) stack[stack.length - 1].self -= e.dur;
      e.self = e.dur;
      stack.push(e);
    }
    for (const e of list) out.set(e.name, (out.get(e.name) || 0) + e.self);
  }
  return out;
}

async function traced(page, cdp, label, frames0) {
  const events = [];
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  if (profiling) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  }
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: { includedCategories: categories } });
  if (profiling) await cdp.send('Profiler.start');
  const f0 = await page.evaluate(counter);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const f1 = await page.evaluate(counter);
  const { profile } = profiling ? await cdp.send('Profiler.stop') : { profile: null };
  await cdp.send('Tracing.end');
  await done;
  cdp.removeAllListeners('Tracing.dataCollected');
  if (process.env.SKYZUPO_TRACE) writeFileSync(process.env.SKYZUPO_TRACE.replace(/(\.json)?$/, `-${label}.json`), JSON.stringify(events));
  const frames = f1 - f0;
  const main = events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const onMain = events.filter((e) => main && e.pid === main.pid && e.tid === main.tid);
  // Busy: the union of the thread's events, from the first game frame traced to the last.
  const spans = onMain.filter((e) => e.ph === 'X' && e.dur !== undefined).sort((a, b) => a.ts - b.ts);
  let busy = 0, end = 0;
  for (const e of spans) {
    const from = Math.max(e.ts, end), to = e.ts + e.dur;
    if (to > from) busy += to - from;
    end = Math.max(end, to);
  }
  busy /= 1000;
  console.log(`\n${label}: ${frames} game frames in ${seconds} s; main thread busy ${busy.toFixed(0)} ms = ${(busy / frames).toFixed(2)} ms a frame`);
  const self = [...selfTimes(onMain)].sort((a, b) => b[1] - a[1]).slice(0, 25);
  console.log('  main thread, self time a frame by event:');
  for (const [name, us] of self) console.log(`    ${(us / 1000 / frames).toFixed(3).padStart(7)} ms  ${name}`);
  // Every thread's busy time, to see work that leaves the main thread (the
  // compositor's, the GPU process's).
  const names = new Map(events.filter((e) => e.ph === 'M' && e.name === 'thread_name').map((e) => [e.pid + ':' + e.tid, e.args.name]));
  const procs = new Map(events.filter((e) => e.ph === 'M' && e.name === 'process_name').map((e) => [e.pid, e.args.name]));
  const threads = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const k = e.pid + ':' + e.tid;
    if (!threads.has(k)) threads.set(k, []);
    threads.get(k).push(e);
  }
  const busyOf = (list) => {
    let b = 0, till = 0;
    for (const e of list.sort((x, y) => x.ts - y.ts)) {
      const from = Math.max(e.ts, till), to = e.ts + e.dur;
      if (to > from) b += to - from;
      till = Math.max(till, to);
    }
    return b;
  };
  const perThread = [...threads].map(([k, list]) => [k, busyOf(list)]).sort((a, b) => b[1] - a[1]).slice(0, 8);
  console.log('  busiest threads, busy a frame:');
  for (const [k, us] of perThread)
    console.log(`    ${(us / 1000 / frames).toFixed(3).padStart(7)} ms  ${procs.get(Number(k.split(':')[0])) || '?'} / ${names.get(k) || k}`);
  if (!profile) return;
  // The JS profile: self time per function (native calls such as drawImage
  // count in the function that makes them).
  const total = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id).callFrame;
    const key = `${n.functionName || '(anonymous)'} ${n.url.split('/').pop()}:${n.lineNumber + 1}:${n.columnNumber + 1}`;
    total.set(key, (total.get(key) || 0) + (dt[i] || 0));
  });
  console.log('  JS profile, self time a frame by function:');
  for (const [k, us] of [...total].sort((a, b) => b[1] - a[1]).slice(0, 20))
    console.log(`    ${(us / 1000 / frames).toFixed(3).padStart(7)} ms  ${k}`);
}

const chromium = await launchChromium(puppeteer);
const server = await serve(site);
try {
  const { page, cdp } = await phonePage(chromium.browser, rate);
  const tap = (x, y) => tapUnits(page, x, y);
  if (floorMode) {
    server.mount('/floor/', dirname(fileURLToPath(import.meta.url)));
    await page.goto(server.url + `/floor/web_floor.html?mode=${floorMode}`);
    await new Promise((r) => setTimeout(r, 1000));
    const gl = await page.evaluate(() => window.floorGL);
    if (gl) console.log(`WebGL2: ${gl}`);
    const taps = setInterval(() => tap(240, 300).catch(() => {}), 400);
    await traced(page, cdp, floorMode, 0);
    clearInterval(taps);
  } else {
    await page.goto(server.url + '/index.html');
    await page.waitForFunction('window.skyArtDone === true', { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 2000));
    await traced(page, cdp, 'title', 0);
    // Start a game and keep it flying: a tap every 0.4 s.
    await tap(240, 700);
    const flapping = setInterval(() => tap(240, 300).catch(() => {}), 400);
    await new Promise((r) => setTimeout(r, 1000));
    await traced(page, cdp, 'play', 0);
    clearInterval(flapping);
  }
} finally {
  await chromium.close();
  server.close();
}
