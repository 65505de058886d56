// The page's main-thread time a game frame beside its floors, in one run:
// each site's title and play as bench/web_figures.mjs measures them
// (TaskDuration over the game's frames, unthrottled, at a phone's viewport),
// and bench/web_floor.html, a page with the game's canvas and frame rate
// that draws nothing (still), changes a small square (dot: the title's
// floor) or scrolls a backdrop over the whole view, tapped as play is
// (scroll: play's floor); glscroll does scroll on WebGL2 and glsprites adds
// play's sprites as one batch (what a WebGL2 backend's play would cost; the
// GL strings are printed, SwiftShader here). Rounds are interleaved, sites
// and floors in turn, each on a fresh browser.
// usage: node bench/web_busy.mjs [rounds] [site ...]   (default: 3 rounds of build-web/site)
//        SKYZUPO_NPM as the browser tests; a second site (main's, say) pairs them
//        SKYZUPO_GPU=1 composites on SwiftShader in place of no GPU (see chromium.mjs)
import { loadavg } from 'node:os';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, phone, puppeteerFrom, tapUnits } from '../tests/web/chromium.mjs';
import { serve } from '../tests/web/server.mjs';

const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM || 'build-web/npm');
const rounds = Number(process.argv[2] || 3);
const sites = process.argv.length > 3 ? process.argv.slice(3) : [process.env.SKYZUPO_SITE || 'build-web/site'];
const here = dirname(fileURLToPath(import.meta.url));
const floors = ['still', 'dot', 'scroll', 'glscroll', 'glsprites'];
const tapped = new Set(['scroll', 'glscroll', 'glsprites']);
let glStrings = '';
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// Main-thread task time per frame of `counter` over `ms`.
async function busy(page, counter, ms) {
  const m0 = await page.metrics(), f0 = await page.evaluate(counter);
  await wait(ms);
  const m1 = await page.metrics(), f1 = await page.evaluate(counter);
  return ((m1.TaskDuration - m0.TaskDuration) * 1000) / (f1 - f0);
}

async function opened(root, path, run) {
  const chromium = await launchChromium(puppeteer);
  const server = await serve(root);
  server.mount('/floor/', here);
  try {
    const page = await chromium.browser.newPage();
    await page.emulate({ viewport: phone, userAgent: await chromium.browser.userAgent() });
    await page.goto(server.url + path);
    return await run(page);
  } finally {
    await chromium.close();
    server.close();
  }
}

const game = () => Module._sky_web_frames();
async function site(root) {
  return opened(root, '/index.html', async (page) => {
    await page.waitForFunction('window.skyArtDone === true', { timeout: 30000 });
    await wait(2000);
    const title = await busy(page, game, 5000);
    // As the figures do: a game started, then a flap every 0.35 s.
    await tapUnits(page, 240, 700);
    await wait(300);
    const flaps = setInterval(() => tapUnits(page, 240, 300).catch(() => {}), 350);
    try {
      return { title, play: await busy(page, game, 4000) };
    } finally {
      clearInterval(flaps);
    }
  });
}
// The scrolling floors are tapped as play is: the taps' own handling counts.
const floor = (mode) => opened(sites[0], `/floor/web_floor.html?mode=${mode}`, async (page) => {
  await wait(1000);
  const [error, gl] = await page.evaluate(() => [window.floorError, window.floorGL]);
  if (error) throw new Error(`floor ${mode}: ${error}`);
  if (gl) glStrings = gl;
  if (!tapped.has(mode)) return busy(page, () => window.floorFrames, 5000);
  const taps = setInterval(() => tapUnits(page, 240, 300).catch(() => {}), 350);
  try {
    return await busy(page, () => window.floorFrames, 4000);
  } finally {
    clearInterval(taps);
  }
});

const got = new Map();
const keep = (k, v) => got.set(k, [...(got.get(k) || []), v]);
const ms = (v) => v.toFixed(2);
for (let r = 0; r < rounds; r++) {
  const line = [];
  for (const s of sites) {
    const f = await site(s);
    keep(`${s} title`, f.title);
    keep(`${s} play`, f.play);
    line.push(`${s}: title ${ms(f.title)}, play ${ms(f.play)}`);
  }
  for (const m of floors) {
    const v = await floor(m);
    keep(`floor ${m}`, v);
    line.push(`floor ${m} ${ms(v)}`);
  }
  console.log(`round ${r + 1} (load ${loadavg()[0].toFixed(1)}): ${line.join('; ')} ms`);
}
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log('main thread a frame, unthrottled, medians (each run):');
for (const [k, v] of got) console.log(`  ${k.padEnd(40)} ${ms(median(v)).padStart(6)} ms  (${v.map(ms).join(', ')})`);
for (const s of sites) {
  const f = (m) => median(got.get(`floor ${m}`));
  console.log(`  ${s}: title ${(median(got.get(`${s} title`)) / f('dot')).toFixed(2)} x the dot floor, ` +
    `play ${(median(got.get(`${s} play`)) / f('scroll')).toFixed(2)} x the scroll floor`);
}
if (glStrings) console.log(`WebGL2 floors drawn by: ${glStrings}`);
console.log(`load average ${loadavg().map((v) => v.toFixed(1)).join(' ')}`);
