// The web build's figures for the README: time to first frame on a loopback
// server (fresh profile, nothing cached), transfer sizes gzipped, JS time per
// frame and the frame interval in headless Chromium at a phone's viewport.
// usage: node bench/web_figures.mjs   (after scripts/web.sh --test; env as the browser tests)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, phone, puppeteerFrom, sampleFrames } from '../tests/web/chromium.mjs';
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

const firsts = [];
for (let run = 0; run < 5; run++) {
  const chromium = await launchChromium(puppeteer);
  const browser = chromium.browser;
  const server = await serve(site);
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  await page.goto(server.url + '/index.html');
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 15000 });
  firsts.push(await page.evaluate(() => window.skyFirstFrame));
  if (run === 0) {
    const r = await sampleFrames(page, 10000);
    console.log(`frame interval over ${r.gaps.length} frames: median ${r.median.toFixed(1)} ms, p99 ${r.p99.toFixed(1)} ms`);
    console.log(`JS time a frame (ScriptDuration / frames): ${r.jsPerFrame.toFixed(2)} ms`);
    // A slower phone's processor: DevTools' 4 x CPU slowdown.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const slow = await sampleFrames(page, 10000);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    console.log(`at 4 x CPU slowdown, frame interval over ${slow.gaps.length} frames: median ${slow.median.toFixed(1)} ms, p99 ${slow.p99.toFixed(1)} ms; JS a frame ${slow.jsPerFrame.toFixed(2)} ms`);
  }
  await chromium.close();
  server.close();
}
firsts.sort((a, b) => a - b);
console.log(`time to first frame (5 cold loads): ${firsts.map((t) => t.toFixed(0)).join(', ')} ms; median ${firsts[2].toFixed(0)} ms`);

// A first visit on a slow phone link (DevTools' fast 3G: 562.5 ms round
// trips, 180 KB/s down) from a server that does not compress: when the
// loading state is painted and when the first frame is.
{
  const chromium = await launchChromium(puppeteer);
  const server = await serve(site);
  const page = await chromium.browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await chromium.browser.userAgent() });
  const cdp = await page.createCDPSession();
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
