// The web build's figures for the README: time to first frame on a loopback
// server (fresh profile, nothing cached), transfer sizes gzipped, JS time per
// frame and the frame interval in headless Chromium at a phone's viewport.
// usage: node bench/web_figures.mjs   (after scripts/web.sh --test; env as the browser tests)
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../tests/web/server.mjs';

const site = process.env.SKYZUPO_SITE || 'build-web/site';
const require = createRequire(resolve(process.env.SKYZUPO_NPM || 'build-web/npm', 'package.json'));
const puppeteer = require('puppeteer-core');
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

let total = 0;
for (const f of readdirSync(site).sort()) {
  const raw = readFileSync(join(site, f));
  const gz = gzipSync(raw, { level: 9 }).length;
  total += gz;
  console.log(`${f.padEnd(22)} ${String(raw.length).padStart(8)} B, gzipped ${String(gz).padStart(7)} B`);
}
console.log(`all files gzipped: ${(total / 1024).toFixed(0)} KiB`);

const firsts = [];
for (let run = 0; run < 5; run++) {
  const profile = mkdtempSync(join(tmpdir(), 'skyzupo-fig-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, userDataDir: profile });
  const server = await serve(site);
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await page.goto(server.url + '/index.html');
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 15000 });
  firsts.push(await page.evaluate(() => window.skyFirstFrame));
  if (run === 0) {
    const m0 = await page.metrics();
    const r = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = Module._sky_web_frames();
      const f0 = last, t0 = performance.now();
      (function tick(t) {
        const n = Module._sky_web_frames();
        if (n !== last) { times.push(t); last = n; }
        if (t - t0 < 10000) requestAnimationFrame(tick); else resolve({ times, frames: n - f0 });
      })(t0);
    }));
    const m1 = await page.metrics();
    const gaps = r.times.slice(1).map((t, i) => t - r.times[i]).sort((a, b) => a - b);
    const q = (p) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * p))];
    console.log(`frame interval over ${gaps.length} frames: median ${q(0.5).toFixed(1)} ms, p99 ${q(0.99).toFixed(1)} ms`);
    console.log(`JS time a frame (ScriptDuration / frames): ${(((m1.ScriptDuration - m0.ScriptDuration) * 1000) / r.frames).toFixed(2)} ms`);
  }
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
firsts.sort((a, b) => a - b);
console.log(`time to first frame (5 cold loads): ${firsts.map((t) => t.toFixed(0)).join(', ')} ms; median ${firsts[2].toFixed(0)} ms`);
