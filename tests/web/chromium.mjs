// Headless Chromium for the browser tests and the web figures: Debian's
// chromium driven by puppeteer-core, a fresh profile each time, at a phone's
// viewport; and a sampler of the game's frame times in the page.
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './server.mjs';

// A phone held upright: 412 x 915 CSS pixels at 2.625 device pixels each.
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// puppeteer-core as installed into the npm folder by scripts/web.sh.
// A new page at the phone's viewport and its DevTools session; `rate` slows
// its processor down from the start (DevTools' CPU throttling: 4 x is
// Chromium's low-end phone).
export async function phonePage(browser, rate = 1) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const cdp = await page.createCDPSession();
  if (rate !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return { page, cdp };
}

export function puppeteerFrom(npmDir) {
  return createRequire(resolve(npmDir, 'package.json'))('puppeteer-core');
}

// A browser on a new empty profile; close() also removes the profile. The
// background services stay off: this machine's closed network refuses them.
// `extra` adds switches (a stricter autoplay policy, say). SKYZUPO_GPU=1
// composites on SwiftShader's software GPU in place of no GPU at all (as a
// phone composites on its GPU: a WebGL canvas is then not read back).
export async function launchChromium(puppeteer, extra = []) {
  const profile = mkdtempSync(join(tmpdir(), 'skyzupo-chromium-'));
  const gpu = process.env.SKYZUPO_GPU === '1'
    ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu'];
  const args = ['--headless=new', ...gpu, '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true,
    userDataDir: profile,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Watches the game's frame counter on every animation frame for `ms`: the
// sorted gaps between frames, the frames run, the time taken and the page's
// script time per frame.
export async function sampleFrames(page, ms) {
  const m0 = await page.metrics();
  const r = await page.evaluate((span) => new Promise((done) => {
    const times = [];
    let last = Module._sky_web_frames();
    const f0 = last, t0 = performance.now();
    (function tick(t) {
      const n = Module._sky_web_frames();
      if (n !== last) { times.push(t); last = n; }
      if (t - t0 < span) requestAnimationFrame(tick);
      else done({ times, frames: n - f0, ms: t - t0 });
    })(t0);
  }), ms);
  const m1 = await page.metrics();
  const gaps = r.times.slice(1).map((t, i) => t - r.times[i]).sort((a, b) => a - b);
  const at = (p) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * p))];
  return {
    gaps, frames: r.frames, ms: r.ms, median: at(0.5), p99: at(0.99),
    jsPerFrame: ((m1.ScriptDuration - m0.ScriptDuration) * 1000) / r.frames,
  };
}

export function fail(message) {
  throw new Error(message);
}

// Opens the page and waits for the game's first frame.
export async function load(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 15000 });
}

// Runs the case named on the command line (CTest gives one a test): exit 0 when
// it passes, 1 with its message when it fails, 2 with the list for an unknown name.
export function runCase(cases, name) {
  if (!cases[name]) {
    console.error('cases: ' + Object.keys(cases).join(' '));
    process.exit(2);
  }
  cases[name]().then(() => process.exit(0), (e) => {
    console.error(`${name}: ${e.message}`);
    process.exit(1);
  });
}

// Runs `run(browser, server)` on a new browser and a server of `root`, and
// closes both after, whatever happens. `extra` adds browser switches;
// `cacheControl` is what the server sends.
export async function browseWith(puppeteer, root, run, { extra = [], cacheControl } = {}) {
  const chromium = await launchChromium(puppeteer, extra);
  const server = await serve(root, { cacheControl });
  try {
    return await run(chromium.browser, server);
  } finally {
    await chromium.close();
    server.close();
  }
}

// A touch at (x, y) in screen units (480 x 800, letterboxed in the canvas).
export async function tapUnits(page, x, y) {
  const [cx, cy] = await page.evaluate((x, y) => {
    const c = document.getElementById('game');
    const s = Math.min(c.width / 480, c.height / 800);
    const k = c.clientWidth / c.width;
    return [((c.width - 480 * s) / 2 + x * s) * k, ((c.height - 800 * s) / 2 + y * s) * k];
  }, x, y);
  await page.touchscreen.tap(cx, cy);
}
