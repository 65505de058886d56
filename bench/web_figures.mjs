// The web build's figures for the README: time to first frame on a loopback
// server (fresh profile, nothing cached), transfer sizes gzipped, JS and
// main-thread time per frame, the frame interval in headless Chromium at a
// phone's viewport, the same at 4 x and 6 x CPU throttling, the rasters'
// memory and 20 resizes; each figure beside its goal.
// usage: node bench/web_figures.mjs   (after scripts/web.sh --test; env as the browser tests)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, phone, phonePage, puppeteerFrom, sampleFrames, tapUnits } from '../tests/web/chromium.mjs';
import { serve } from '../tests/web/server.mjs';

const site = process.env.SKYZUPO_SITE || 'build-web/site';
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM || 'build-web/npm');

let total = 0;
for (const f of readdirSync(site).sort()) {
  const raw = readFileSync(join(site, f));
  const gz = gzipSync(raw, { level: 9 }).length;
  total += gz;
  console.log(`${f.padEnd(22)} ${String(raw.length).padStart(8)} B, gzipped ${String(gz).padStart(7)} B`);
}
console.log(`all files gzipped: ${(total / 1024).toFixed(0)} KiB`);

const tap = tapUnits;
// Main-thread tasks (everything the page's thread did) per game frame.
async function busy(page, ms) {
  const m0 = await page.metrics(), f0 = await page.evaluate(() => Module._sky_web_frames());
  await new Promise((r) => setTimeout(r, ms));
  const m1 = await page.metrics(), f1 = await page.evaluate(() => Module._sky_web_frames());
  return ((m1.TaskDuration - m0.TaskDuration) * 1000) / (f1 - f0);
}
// A game in play for `ms`: started, then a flap every 0.35 s.
async function playing(page, measure) {
  await tap(page, 240, 700);
  await new Promise((r) => setTimeout(r, 300));
  const flaps = setInterval(() => tap(page, 240, 300).catch(() => {}), 350);
  try {
    return await measure();
  } finally {
    clearInterval(flaps);
  }
}
const rasters = (page) => page.evaluate(() => {
  const live = SKY.rasters.filter((c) => c && c.width);
  return { count: live.length, made: SKY.rasters.length, mib: live.reduce((s, c) => s + c.width * c.height * 4, 0) / 2 ** 20,
    tintMib: (SKY.tintedPixels * 4) / 2 ** 20 };
});
const say = (what, figure, goal) => console.log(`${what.padEnd(58)} ${figure.padEnd(34)} goal ${goal}`);
const ms = (v) => v.toFixed(1) + ' ms';

// A fresh page at a phone's viewport; `rate` slows its processor down
// (DevTools' CPU throttling: 4 x is Chromium's low-end phone) from the start.
async function fresh(rate) {
  const chromium = await launchChromium(puppeteer);
  const server = await serve(site);
  const { page, cdp } = await phonePage(chromium.browser, rate);
  await page.goto(server.url + '/index.html');
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 30000 });
  const first = await page.evaluate(() => window.skyFirstFrame);
  return { page, cdp, first, async close() { await chromium.close(); server.close(); } };
}
const artIn = (page) => page.waitForFunction('window.skyArtDone === true', { timeout: 30000 }).then(() => new Promise((r) => setTimeout(r, 2000)));

const firsts = [];
for (let run = 0; run < 5; run++) {
  const f = await fresh(1);
  firsts.push(f.first);
  if (run === 0) {
    const page = f.page;
    await artIn(page);
    const r = await sampleFrames(page, 10000);
    console.log(`frame interval over ${r.gaps.length} frames: median ${r.median.toFixed(1)} ms, p99 ${r.p99.toFixed(1)} ms`);
    console.log(`JS time a frame (ScriptDuration / frames): ${r.jsPerFrame.toFixed(2)} ms`);
    say('main thread a frame, unthrottled, title', ms(await busy(page, 5000)), '<= 3 ms');
    const m = await rasters(page);
    say('rasters after the title', `${m.count} = ${m.mib.toFixed(1)} MiB (tints ${m.tintMib.toFixed(1)})`, '<= 40 MiB');
    say('main thread a frame, unthrottled, play', ms(await playing(page, () => busy(page, 4000))), '<= 3 ms');
    const p = await rasters(page);
    say('rasters after play', `${p.count} = ${p.mib.toFixed(1)} MiB (tints ${p.tintMib.toFixed(1)})`, '<= 40 MiB');
  }
  await f.close();
}
firsts.sort((a, b) => a - b);
console.log(`time to first frame (5 cold loads): ${firsts.map((t) => t.toFixed(0)).join(', ')} ms; median ${firsts[2].toFixed(0)} ms`);

// The slowed-down phones: the first frame, then frame gaps on the title and in play.
for (const rate of [4, 6]) {
  const loads = [];
  let figures = null;
  for (let run = 0; run < 3; run++) {
    const f = await fresh(rate);
    loads.push(f.first);
    if (run === 0) {
      await artIn(f.page);
      const title = await sampleFrames(f.page, 8000);
      const play = await playing(f.page, () => sampleFrames(f.page, 6000));
      figures = { title, play };
    }
    await f.close();
  }
  loads.sort((a, b) => a - b);
  say(`${rate} x CPU: first frame (3 cold loads)`, `${loads.map((t) => t.toFixed(0)).join(', ')} ms`, rate === 4 ? '<= 600 ms' : '-');
  for (const [what, r] of Object.entries(figures)) {
    const fps = (r.frames * 1000) / r.ms;
    const shown = r.gaps.length + 1;
    say(`${rate} x CPU, ${what}: game frames a second, shown`, `${fps.toFixed(1)}, ${((shown * 1000) / r.ms).toFixed(1)} shown`, rate === 6 ? '>= 28' : '30');
    say(`${rate} x CPU, ${what}: gap between shown frames`, `median ${ms(r.median)}, p99 ${ms(r.p99)}, max ${ms(r.gaps[r.gaps.length - 1])}`, rate === 4 ? 'p99 <= 50 ms' : 'even');
  }
}

// 20 resizes (the phone turned and back, 0.4 s apart): the rasters made
// again and the longest gap between frames meanwhile.
{
  const f = await fresh(1);
  const page = f.page;
  await artIn(page);
  const before = await rasters(page);
  const gaps = page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = Module._sky_web_frames();
    (function tick(t) {
      const n = Module._sky_web_frames();
      if (n !== last) { times.push(t); last = n; }
      if (!window.skyResized) requestAnimationFrame(tick);
      else done(times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b));
    })(performance.now());
  }));
  for (let i = 0; i < 20; i++) {
    const turned = i % 2 === 0;
    await page.setViewport({ ...phone, width: turned ? phone.height : phone.width, height: turned ? phone.width : phone.height });
    await new Promise((r) => setTimeout(r, 400));
  }
  await page.evaluate(() => { window.skyResized = true; });
  const g = await gaps;
  const after = await rasters(page);
  say('20 resizes: rasters made', `${after.made - before.made} (${before.count} live before, ${after.count} after)`, 'only what is drawn');
  say('20 resizes: gap between frames', `p99 ${ms(g[Math.floor(g.length * 0.99)])}, max ${ms(g[g.length - 1])}`, '<= 50 ms');
  say('rasters after the resizes', `${after.mib.toFixed(1)} MiB`, '<= 40 MiB');
  await f.close();
}
console.log(`load average ${(await import('node:os')).loadavg().map((v) => v.toFixed(1)).join(' ')}`);

// A first visit on a slow phone link (DevTools' fast 3G: 562.5 ms round
// trips, 180 KB/s down) from a server that does not compress: when the
// loading state is painted and when the first frame is.
{
  const chromium = await launchChromium(puppeteer);
  const server = await serve(site);
  const { page, cdp } = await phonePage(chromium.browser);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 562.5, downloadThroughput: 180 * 1024, uploadThroughput: 84 * 1024 });
  await page.goto(server.url + '/index.html');
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 60000 });
  const t = await page.evaluate(() => ({
    paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
    frame: window.skyFirstFrame,
  }));
  console.log(`fast 3G, uncompressed: loading state painted at ${t.paint.toFixed(0)} ms, first frame at ${t.frame.toFixed(0)} ms`);
  await chromium.close();
  server.close();
}
