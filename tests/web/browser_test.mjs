// The page in real headless Chromium, at a phone's viewport with touch.
// usage: node browser_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM, SKYZUPO_NATIVE,
//        CHROMIUM in the environment; SKYZUPO_SHOTS keeps screenshots there)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browseWith, fail, load, phone, puppeteerFrom, runCase, sampleFrames, tapUnits } from './chromium.mjs';

const site = process.env.SKYZUPO_SITE;
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
// Frames compared with the desktop's software-rendered ones. Both draw the
// same SVGs at the same pixel size; what differs is each rasteriser's
// antialiasing and the text renderer (FreeType and Skia shape the same font
// slightly differently), which stays below 0.03 here. A picture placed
// wrong or missing, or the wrong frame, gives 0.08 and more.
const rmse_limit = 0.05;
// Where the padlocks show while they burst, drawn from their drawing at the
// size shown: 0.019 to 0.023 here; stretched from their small raster, 0.028
// to 0.034.
const padlock_limit = 0.026;

const browse = (run) => browseWith(puppeteer, site, run);

// A page that records every console error and failed request.
async function open(browser, url) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  page.problems = problems;
  if (url) await load(page, url);
  return page;
}

// Screen units (480 x 800, letterboxed) to the page's CSS pixels.
async function css(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('game');
    const s = Math.min(c.width / 480, c.height / 800);
    const ox = Math.floor((c.width - 480 * s) / 2), oy = Math.floor((c.height - 800 * s) / 2);
    const k = c.clientWidth / c.width;
    return [(ox + x * s) * k, (oy + y * s) * k];
  }, x, y);
}

const count = (page, kind) => page.evaluate((k) => Module.ccall('sky_web_count', 'number', ['string'], [k]), kind);
const firstY = (page, kind) => page.evaluate((k) => Module.ccall('sky_web_first_y', 'number', ['string'], [k]), kind);
const frames = (page) => page.evaluate(() => Module._sky_web_frames());
const step = (page, n) => page.evaluate((n) => Module._sky_web_step(n), n);

async function shot(page, name) {
  if (!process.env.SKYZUPO_SHOTS) return;
  mkdirSync(process.env.SKYZUPO_SHOTS, { recursive: true });
  await page.screenshot({ path: join(process.env.SKYZUPO_SHOTS, name + '.png') });
}

function noProblems(page) {
  if (page.problems.length) fail(page.problems.join('\n'));
}

// The held-still page follows an input script's frames: a touch sent before
// step k is in frame k, as `FRAME press` is in a headless run.
async function play(page, events, upTo) {
  let done = await frames(page);
  for (const [frame, what, x, y] of events) {
    if (frame > done) await step(page, frame - done);
    done = frame;
    if (what === 'down') {
      const [cx, cy] = await css(page, x, y);
      await page.touchscreen.touchStart(cx, cy);
    } else {
      await page.touchscreen.touchEnd();
    }
  }
  if (upTo > done) await step(page, upTo - done);
}

// The canvas's difference from a picture of the same size; -1 for another size.
function against(page, url) {
  return page.evaluate(async (url) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.getElementById('game');
    const a = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const o = document.createElement('canvas');
    o.width = c.width; o.height = c.height;
    if (img.width !== c.width || img.height !== c.height) return -1;
    const oc = o.getContext('2d');
    oc.drawImage(img, 0, 0);
    const b = oc.getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let i = 0; i < a.length; i += 4)
      for (let k = 0; k < 3; k++) { const d = (a[i + k] - b[i + k]) / 255; sum += d * d; }
    return Math.sqrt(sum / ((a.length / 4) * 3));
  }, url);
}

// As against(), but only over the pixels where `url` differs from `without`
// (the same frame without some pictures): how those pictures compare.
function againstWhere(page, url, without) {
  return page.evaluate(async (url, without) => {
    const c = document.getElementById('game');
    const pixels = async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      if (img.width !== c.width || img.height !== c.height) return null;
      const o = document.createElement('canvas');
      o.width = c.width; o.height = c.height;
      const oc = o.getContext('2d');
      oc.drawImage(img, 0, 0);
      return oc.getImageData(0, 0, c.width, c.height).data;
    };
    const a = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const b = await pixels(url), n = await pixels(without);
    if (!b || !n) return -1;
    let sum = 0, count = 0;
    for (let i = 0; i < a.length; i += 4) {
      let shown = 0;
      for (let k = 0; k < 3; k++) shown = Math.max(shown, Math.abs(b[i + k] - n[i + k]));
      if (shown < 24) continue;
      for (let k = 0; k < 3; k++) { const d = (a[i + k] - b[i + k]) / 255; sum += d * d; }
      count += 3;
    }
    return count ? Math.sqrt(sum / count) : -1;
  }, url, without);
}

const cases = {
  async load_without_errors() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      await new Promise((r) => setTimeout(r, 1500));
      const css = await page.evaluate(() => getComputedStyle(document.body).touchAction);
      if (css !== 'none') fail('touch-action is ' + css);
      if ((await frames(page)) < 10) fail('the game is not running');
      if (await page.evaluate(() => window.skyFirstWaited))
        fail('the first frame waited for the rest of the art: an image it draws is missing from firstImages in page.js');
      await shot(page, 'title');
      noProblems(page);
    });
  },

  async taps_start_and_flap() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      await new Promise((r) => setTimeout(r, 500));
      // The floor scrolls in play only.
      if ((await count(page, 'piso')) !== 0) fail('a game runs before the start tap');
      const [sx, sy] = await css(page, 240, 700);
      await page.touchscreen.tap(sx, sy);
      await page.waitForFunction(() => Module.ccall('sky_web_count', 'number', ['string'], ['piso']) > 0, { timeout: 3000 });
      // Falling, then a tap with a second finger down flaps it up.
      await new Promise((r) => setTimeout(r, 400));
      const before = await firstY(page, 'zupo');
      const [fx, fy] = await css(page, 240, 300);
      await page.touchscreen.tap(fx, fy);
      await new Promise((r) => setTimeout(r, 250));
      const after = await firstY(page, 'zupo');
      if (!(after < before - 5)) fail(`no flap: y ${before} -> ${after}`);
      await shot(page, 'play');
      // Every finger that lands is a tap: a second finger flaps while the first is held.
      const cdp = await page.createCDPSession();
      const point = (id, [x, y]) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 });
      const a = await css(page, 120, 300), b = await css(page, 360, 300);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(1, a)] });
      await new Promise((r) => setTimeout(r, 400));
      const held = await firstY(page, 'zupo');
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(1, a), point(2, b)] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point(1, a)] });
      await new Promise((r) => setTimeout(r, 250));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      const second = await firstY(page, 'zupo');
      if (!(second < held - 5)) fail(`the second finger did not flap: y ${held} -> ${second}`);
      // The touches unlocked WebAudio, and the seven effects are synthesised into it.
      const audio = await page.evaluate(() => ({
        state: SKY.audio && SKY.audio.state,
        peaks: SKY.sounds.map((b) => b.getChannelData(0).reduce((m, v) => Math.max(m, Math.abs(v)), 0)),
      }));
      if (audio.state !== 'running') fail('WebAudio is ' + audio.state);
      if (audio.peaks.length !== 7 || audio.peaks.some((p) => p < 0.3 || p > 0.96))
        fail('sound peaks ' + JSON.stringify(audio.peaks));
      noProblems(page);
    });
  },

  async frames_every_33_ms() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      const r = await sampleFrames(page, 4000);
      const { median, p99, jsPerFrame } = r;
      const rate = (r.frames * 1000) / r.ms;
      console.log(`frames ${r.frames} in ${r.ms.toFixed(0)} ms (${rate.toFixed(1)}/s); ` +
        `interval median ${median.toFixed(1)} ms, p99 ${p99.toFixed(1)} ms; JS ${jsPerFrame.toFixed(2)} ms a frame`);
      if (rate < 27 || rate > 31) fail(`the game runs at ${rate.toFixed(1)} frames a second`);
      if (median < 25 || median > 42) fail(`frames arrive every ${median} ms`);
      noProblems(page);
    });
  },

  async a_hidden_page_pauses_without_a_burst() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      const setHidden = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await new Promise((r) => setTimeout(r, 300));
      await setHidden(true);
      const away = await frames(page);
      await new Promise((r) => setTimeout(r, 1000));
      const still = await frames(page);
      if (still !== away) fail(`${still - away} frames ran while the page was hidden`);
      await setHidden(false);
      // Back at once: the next frame is due now, the time away is not owed.
      const back = await page.evaluate(() => new Promise((resolve) => {
        const f0 = Module._sky_web_frames();
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(Module._sky_web_frames() - f0)));
      }));
      if (back > 2) fail(`${back} frames ran at once on return`);
      await new Promise((r) => setTimeout(r, 500));
      const later = (await frames(page)) - still;
      if (later < 10 || later > 18) fail(`${later} frames in the half second after return`);
      noProblems(page);
    });
  },

  async frames_match_the_desktop() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const size = await page.evaluate(() => [Math.round(412 * 2.625), Math.round(915 * 2.625)]);
      const ref = mkdtempSync(join(tmpdir(), 'skyzupo-ref-'));
      server.mount('/ref/', ref);
      // Title, play, the crash and the panel of one scripted game.
      const wanted = { title: 30, play: 70, crash: 106, panel: 290 };
      const script = [[60, 'down', 240, 700], [64, 'up'], [80, 'down', 240, 300], [81, 'up']];
      const lines = ['60 press 240 700', '64 release', '80 press 240 300', '81 release'];
      execFileSync('bash', ['-c', `printf '%s\\n' "$@" > ${ref}/input.txt`, '-', ...lines]);
      const args = ['--headless', '--frames', '300', '--seed', '5', '--data-dir', ref,
        '--input', join(ref, 'input.txt'), '--window', `${size[0]}x${size[1]}`];
      for (const [name, f] of Object.entries(wanted)) args.push('--screenshot', `${f}:${join(ref, name + '.png')}`);
      execFileSync(process.env.SKYZUPO_NATIVE, args);
      await load(page, server.url + '/index.html?seed=5');
      let at = 0;
      for (const [name, f] of Object.entries(wanted)) {
        await play(page, script.filter(([e]) => e >= at && e <= f), f + 1);
        at = f + 1;
        const rmse = await against(page, `${server.url}/ref/${name}.png`);
        console.log(`${name} (frame ${f}): RMSE ${rmse.toFixed(4)} against the desktop`);
        await shot(page, 'stepped_' + name);
        if (rmse < 0) fail(`${name}: the canvas is not ${size[0]} x ${size[1]}`);
        if (rmse > rmse_limit) fail(`${name}: RMSE ${rmse} above ${rmse_limit}`);
      }
      rmSync(ref, { recursive: true, force: true });
      noProblems(page);
    });
  },

  // The page starts before its images are read: a frame drawn then is kept
  // off the screen until they are, and is then the desktop's frame.
  async a_frame_waits_for_its_images() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const size = await page.evaluate(() => [Math.round(412 * 2.625), Math.round(915 * 2.625)]);
      const ref = mkdtempSync(join(tmpdir(), 'skyzupo-ref-'));
      server.mount('/ref/', ref);
      execFileSync(process.env.SKYZUPO_NATIVE, ['--headless', '--frames', '31', '--seed', '5', '--data-dir', ref,
        '--window', `${size[0]}x${size[1]}`, '--screenshot', `30:${join(ref, 'title.png')}`]);
      await load(page, server.url + '/index.html?seed=5&art=held');
      await play(page, [], 31);
      const early = await page.evaluate(() => [window.skyShown || 0, !!window.skyArtDone]);
      if (early[1]) fail('the art was read before the test let it');
      if (early[0] !== 0) fail(`${early[0]} frames shown before their images were read`);
      await page.evaluate(() => window.skyReadArt());
      await page.waitForFunction('window.skyArtDone === true && window.skyShown > 0', { timeout: 10000 });
      const shown = await page.evaluate(() => window.skyShown);
      if (shown !== 1) fail(`${shown} frames shown once the images were read, not the last one alone`);
      const rmse = await against(page, `${server.url}/ref/title.png`);
      console.log(`title (frame 30) once its images were read: RMSE ${rmse.toFixed(4)} against the desktop`);
      await shot(page, 'held_title');
      if (rmse < 0) fail(`the canvas is not ${size[0]} x ${size[1]}`);
      if (rmse > rmse_limit) fail(`RMSE ${rmse} above ${rmse_limit}`);
      rmSync(ref, { recursive: true, force: true });
      noProblems(page);
    });
  },

  // The title's first frame is shown once the images it shows are read, not
  // those it draws under its opaque backdrop: those come with the rest. A
  // later frame that shows an image not read yet waits for it, and is then
  // the desktop's frame.
  async the_first_frame_waits_only_for_what_it_shows() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const size = await page.evaluate(() => [Math.round(412 * 2.625), Math.round(915 * 2.625)]);
      const ref = mkdtempSync(join(tmpdir(), 'skyzupo-ref-'));
      server.mount('/ref/', ref);
      writeFileSync(join(ref, 'input.txt'), '60 press 240 700\n64 release\n');
      execFileSync(process.env.SKYZUPO_NATIVE, ['--headless', '--frames', '71', '--seed', '5', '--data-dir', ref,
        '--input', join(ref, 'input.txt'), '--window', `${size[0]}x${size[1]}`,
        '--screenshot', `0:${join(ref, 'first.png')}`, '--screenshot', `70:${join(ref, 'play.png')}`]);
      // Only the title's images are read until the test calls skyReadArt().
      await load(page, server.url + '/index.html?seed=5&art=title');
      await step(page, 1);
      const first = await page.evaluate(() => ({
        shown: window.skyShown || 0,
        hidden: ['bg0', 'logo_d'].filter((n) => SKY.names.indexOf(n) >= 0 && !skyArt[n].image),
      }));
      if (first.shown !== 1) fail('the first frame waited for images it does not show');
      if (first.hidden.length !== 2) fail(`the first frame drew ${first.hidden.join(', ') || 'none'} of bg0 and logo_d unread`);
      const rmse = await against(page, `${server.url}/ref/first.png`);
      console.log(`the first frame, with ${first.hidden.join(' and ')} not read: RMSE ${rmse.toFixed(4)} against the desktop`);
      await shot(page, 'first_frame');
      if (rmse < 0) fail(`the canvas is not ${size[0]} x ${size[1]}`);
      if (rmse > rmse_limit) fail(`first frame: RMSE ${rmse} above ${rmse_limit}`);
      // The title's frames are shown; in play the backdrop and the body
      // show, and play's frames wait.
      await play(page, [], 60);
      const title = await page.evaluate(() => window.skyShown);
      await play(page, [[60, 'down', 240, 700], [64, 'up']], 71);
      const waited = await page.evaluate(() => window.skyShown);
      if (waited !== title) fail(`${waited - title} frames of play shown before their images were read`);
      await page.evaluate(() => window.skyReadArt());
      await page.waitForFunction((n) => window.skyArtDone === true && window.skyShown > n, { timeout: 10000 }, title);
      const shown = await page.evaluate(() => window.skyShown);
      if (shown !== title + 1) fail(`${shown - title} frames of play shown once the images were read, not the last one alone`);
      const late = await against(page, `${server.url}/ref/play.png`);
      console.log(`play (frame 70) once the rest was read: RMSE ${late.toFixed(4)} against the desktop`);
      await shot(page, 'first_play');
      if (late > rmse_limit) fail(`play: RMSE ${late} above ${rmse_limit}`);
      rmSync(ref, { recursive: true, force: true });
      noProblems(page);
    });
  },

  // Padlocks bursting on a first-launch title grow to ten times their size:
  // drawn from the drawing at that size, as the desktop draws them (itself
  // checked against the drawing), not from their small raster stretched.
  // Compared where the padlocks show: where the desktop's frame differs from
  // the same frame of a title without them.
  async padlocks_burst_from_the_drawing() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const size = await page.evaluate(() => [Math.round(412 * 2.625), Math.round(915 * 2.625)]);
      const ref = mkdtempSync(join(tmpdir(), 'skyzupo-ref-'));
      server.mount('/ref/', ref);
      const records = (first) => `[save1]\ntp=50\nfirstloadd=${first}\n`;
      // The padlocks at 3, 5 and 8 times their size, still showing.
      const wanted = { small: 10, middle: 20, large: 35 };
      for (const first of [1, 0]) {
        const dir = join(ref, 'first' + first);
        mkdirSync(dir);
        execFileSync('bash', ['-c', `printf '%s' "$1" > ${dir}/recordes.ini`, '-', records(first)]);
        const args = ['--headless', '--frames', '40', '--seed', '5', '--data-dir', dir,
          '--window', `${size[0]}x${size[1]}`];
        for (const [name, f] of Object.entries(wanted)) args.push('--screenshot', `${f}:${join(dir, name + '.png')}`);
        execFileSync(process.env.SKYZUPO_NATIVE, args);
      }
      await page.evaluateOnNewDocument((r) => localStorage.setItem('skyzupo/recordes.ini', r), records(1));
      await load(page, server.url + '/index.html?seed=5');
      for (const [name, f] of Object.entries(wanted)) {
        // Stepped to frame f's end, as the desktop's screenshot of frame f.
        await play(page, [], f);
        const rmse = await againstWhere(page, `${server.url}/ref/first1/${name}.png`,
          `${server.url}/ref/first0/${name}.png`);
        console.log(`${name} (frame ${f}): RMSE ${rmse.toFixed(4)} against the desktop where the padlocks are`);
        await shot(page, 'padlocks_' + name);
        if (rmse < 0) fail(`${name}: the canvas is not ${size[0]} x ${size[1]}, or no padlock shows`);
        if (rmse > padlock_limit) fail(`${name}: RMSE ${rmse} above ${padlock_limit}`);
      }
      rmSync(ref, { recursive: true, force: true });
      noProblems(page);
    });
  },

  async records_survive_a_reload() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html?seed=5');
      const game = [[0, 'down', 240, 700], [4, 'up'], [300, 'down', 240, 700], [304, 'up']];
      const read = () => page.evaluate(() => localStorage.getItem('skyzupo/recordes.ini') || '');
      await play(page, game, 310);
      const first = await read();
      if (!/^tp=1$/m.test(first)) fail('after one game the store holds:\n' + first);
      await load(page, server.url + '/index.html?seed=5');
      await play(page, game, 310);
      const second = await read();
      if (!/^tp=2$/m.test(second)) fail('after a reload and a second game the store holds:\n' + second);
      // A damaged store reads as defaults and the game plays on.
      await page.evaluate(() => localStorage.setItem('skyzupo/recordes.ini', '\u0000[save1\ntp=banana'));
      await load(page, server.url + '/index.html?seed=5');
      await play(page, game, 310);
      if (!/^tp=1$/m.test(await read())) fail('a damaged store did not read as defaults:\n' + (await read()));
      noProblems(page);
    });
  },

  async a_full_store_keeps_playing() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
      await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
      });
      await load(page, server.url + '/index.html?seed=5');
      const game = [[0, 'down', 240, 700], [4, 'up'], [300, 'down', 240, 700], [304, 'up']];
      await play(page, game, 310);
      await play(page, [[310, 'down', 240, 700], [314, 'up']], 340);
      if ((await count(page, 'piso')) === 0) fail('no new game after a failed save');
      const ours = warnings.filter((w) => w.includes('cannot save records'));
      if (ours.length !== 1) fail('warnings: ' + JSON.stringify(warnings));
      noProblems(page);
    });
  },

  async starts_offline_after_the_first_load() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The first load may finish before the worker has cached everything.
      await page.evaluate(async () => {
        const r = await navigator.serviceWorker.ready;
        for (let i = 0; i < 100 && !(await caches.keys()).length; i++) await new Promise((s) => setTimeout(s, 50));
        return r.active.state;
      });
      server.close();
      await page.setOfflineMode(true);
      page.problems.length = 0;
      await load(page, server.url + '/index.html');
      const [sx, sy] = await css(page, 240, 700);
      await page.touchscreen.tap(sx, sy);
      await page.waitForFunction(() => Module.ccall('sky_web_count', 'number', ['string'], ['piso']) > 0, { timeout: 3000 });
      noProblems(page);
    });
  },

  // Each frame draws only where it differs from the last: the canvas must be
  // what drawing the whole frame gives, on the title, in play, at the crash
  // and on the panel. A burst of frames in one animation frame draws once.
  async changed_parts_match_whole_frames() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html?seed=5');
      const script = [[60, 'down', 240, 700], [64, 'up'], [80, 'down', 240, 300], [81, 'up'],
        [95, 'down', 240, 300], [96, 'up']];
      const compare = () => page.evaluate(() => {
        const c = SKY.canvas, w = c.width, h = c.height;
        const part = SKY.ctx.getImageData(0, 0, w, h).data;
        const drawn = SKYFRAME.drawn;
        SKYFRAME.whole = true;
        SKYFRAME.ops = SKYFRAME.last;
        SKYFRAME.paint(SKY.ctx, w, h);
        const whole = SKY.ctx.getImageData(0, 0, w, h).data;
        SKYFRAME.drawn = drawn;
        let off = 0;
        for (let i = 0; i < part.length; i++) if (part[i] !== whole[i]) off++;
        return off;
      });
      let partial = 0, at = await frames(page);
      for (let f = at + 1; f <= 300; f += f < 120 ? 1 : 5) {
        await play(page, script.filter(([e]) => e > at && e <= f), f);
        at = f;
        const before = await page.evaluate(() => SKYFRAME.drawn);
        const off = await compare();
        if (off) fail(`frame ${f}: ${off} bytes differ from the whole frame`);
        const drawn = (await page.evaluate(() => SKYFRAME.drawn)) - before;
        if (drawn < 0.5 * phone.width * phone.height * phone.deviceScaleFactor ** 2) partial++;
      }
      console.log(`${partial} frames drew less than half the canvas`);
      if (partial < 20) fail(`only ${partial} frames drew less than half the canvas`);
      const painted = () => page.evaluate(() => SKYFRAME.frames);
      const p0 = await painted();
      await step(page, 3);
      if ((await painted()) !== p0 + 1) fail(`three frames stepped at once drew ${(await painted()) - p0} times`);
      noProblems(page);
    });
  },

  // An image that draws nothing (a wall's body is there to collide) is
  // never rasterised nor drawn: only images wholly clear are left out. And
  // those the page found opaque, which hide what is under them, are wholly
  // opaque.
  async blank_pictures_are_not_drawn() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html?seed=5');
      const script = [[60, 'down', 240, 700], [64, 'up'], [80, 'down', 240, 300], [81, 'up']];
      await play(page, script, 115);
      if ((await count(page, 'bcolisao1')) === 0) fail('no wall body by frame 115');
      await page.waitForFunction(() => window.skyArtDone && !SKYFRAME.checks.length, { timeout: 20000 });
      await step(page, 6);
      const r = await page.evaluate(() => {
        const wrong = [], blank = [], opaque = [];
        // What the image itself gives at its own size.
        const drawn = (a) => {
          const k = document.createElement('canvas');
          k.width = Math.ceil(a.width);
          k.height = Math.ceil(a.height);
          const kc = k.getContext('2d', { willReadFrequently: true });
          kc.drawImage(a.image, a.x, a.y, a.width, a.height, 0, 0, k.width, k.height);
          return kc.getImageData(0, 0, k.width, k.height).data;
        };
        const alphas = (d, v) => {
          let n = 0;
          for (let i = 3; i < d.length; i += 4) n += d[i] === v;
          return n;
        };
        Object.keys(skyArt).forEach((name) => {
          if (!skyArt[name].blank) return;
          blank.push(name);
          const d = drawn(skyArt[name]), clear = alphas(d, 0);
          if (clear !== d.length / 4) wrong.push(`${name} is left out with ${d.length / 4 - clear} pixels showing`);
        });
        SKYFRAME.looks.forEach((look, id) => {
          const c = SKY.rasters[id], name = SKY.names[id];
          if (!look || !c || !c.width) return;
          opaque.push(name);
          const d = SKYFRAME.read(c, 0, 0, c.width, c.height).data, solid = alphas(d, 255);
          if (solid !== d.length / 4) wrong.push(`${name} hides what is under it with ${d.length / 4 - solid} pixels not opaque`);
        });
        const made = SKY.names.filter((n) => skyArt[n].blank);
        const ids = SKYFRAME.last.map((o) => /\|i,(\d+),/.exec(o.key)).filter((m) => m).map((m) => Number(m[1]));
        return { wrong, blank, opaque, made, images: ids.length };
      });
      console.log(`left out: ${r.blank.join(' ')}; opaque: ${r.opaque.join(' ')}; ${r.images} images drawn`);
      if (r.wrong.length) fail(r.wrong.join('\n'));
      if (!r.blank.includes('bcolisao1')) fail(`a wall's body is drawn (left out: ${r.blank.join(' ')})`);
      if (r.made.length) fail(`blank images rasterised: ${r.made.join(' ')}`);
      noProblems(page);
    });
  },

  // The rasters warmed ahead of their first draw stay within their budget,
  // and a resize makes again only what the frames after it draw.
  async rasters_stay_in_budget_and_follow_resizes() {
    await browse(async (browser, server) => {
      const page = await open(browser, server.url + '/index.html');
      await page.waitForFunction('window.skyArtDone === true', { timeout: 15000 });
      await new Promise((r) => setTimeout(r, 3000));
      const live = () => page.evaluate(() => SKY.rasters.filter((c) => c && c.width)
        .reduce((n, c) => n + c.width * c.height * 4, 0) / 2 ** 20);
      const warmed = await live();
      console.log(`rasters after warming: ${warmed.toFixed(1)} MiB`);
      if (warmed > 40) fail(`the rasters hold ${warmed.toFixed(1)} MiB`);
      if (warmed < 8) fail(`only ${warmed.toFixed(1)} MiB of rasters: nothing was warmed`);
      const n0 = await page.evaluate(() => {
        window.skyDrawnRasters = new Set();
        const add = SKYFRAME.add;
        SKYFRAME.add = function (key) {
          const m = /^i,(\d+),/.exec(key);
          if (m) window.skyDrawnRasters.add(Number(m[1]));
          return add.apply(this, arguments);
        };
        return SKY.rasters.length;
      });
      for (let i = 0; i < 4; i++) {
        const turned = i % 2 === 0;
        await page.setViewport({ ...phone, width: turned ? phone.height : phone.width, height: turned ? phone.width : phone.height });
        await new Promise((r) => setTimeout(r, 700));
      }
      // Images made before the resizes and made again after them (images
      // never made before may still be warmed).
      const r = await page.evaluate((n0) => {
        const before = new Set(SKY.names.slice(0, n0)), again = [];
        for (let id = n0; id < SKY.rasters.length; id++) if (before.has(SKY.names[id])) again.push(id);
        return { again: again.length, undrawn: again.filter((id) => !window.skyDrawnRasters.has(id)).map((id) => SKY.names[id]) };
      }, n0);
      console.log(`4 resizes made ${r.again} rasters again, ${r.undrawn.length} of them not drawn`);
      if (r.again < 4) fail(`4 resizes made only ${r.again} rasters again`);
      if (r.undrawn.length) fail(`made again after the resizes and never drawn: ${r.undrawn.join(' ')}`);
      const after = await live();
      if (after > 40) fail(`after the resizes the rasters hold ${after.toFixed(1)} MiB`);
      noProblems(page);
    });
  },

  // While the title shows, quiet animation frames make the rasters a game
  // draws first (backdrop, floor, flyer, walls, the end panel), so play
  // starts and meets its first wall without making one. They also look at
  // whether the title's second backdrop and play's are opaque, even on a
  // phone with no idle time (none here): the title's first, wholly under
  // its second, then lets go of its pixels. A drawing with nothing in it (the walls' hit boxes) is never
  // rasterised. When the title comes back, no raster is let go of and
  // made again within one frame.
  async play_images_are_warm_before_the_first_tap() {
    await browse(async (browser, server) => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => { window.requestIdleCallback = () => 0; });
      await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
      const problems = [];
      page.on('pageerror', (e) => problems.push('page error: ' + e.message));
      page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
      await load(page, server.url + '/index.html');
      await page.waitForFunction('window.skyArtDone === true', { timeout: 15000 });
      await new Promise((r) => setTimeout(r, 3000));
      const state = () => page.evaluate(() => ({
        made: SKY.names.length,
        names: SKY.names.slice(),
        live: Object.fromEntries(SKY.rasters.map((c, i) => [SKY.names[i], c ? c.width * c.height : 0])),
        walls: Module.ccall('sky_web_count', 'number', ['string'], ['cano']),
        title: Module.ccall('sky_web_count', 'number', ['string'], ['fundo']),
      }));
      const title = await state();
      if (!(title.live.bg0 <= 1)) fail(`the hidden backdrop holds ${title.live.bg0} pixels`);
      for (const name of ['bg1', 'piso', 'zupoanim', 'cano', 'fimdejogo'])
        if (!title.live[name]) fail(`${name} is not warm on the title`);
      // Play's backdrop is known to be opaque (and sealed) before it is drawn.
      if (!(await page.evaluate(() => Array.isArray(SKYFRAME.looks[SKY.names.lastIndexOf('bg1')]))))
        fail('the play backdrop warmed on the title is not known to be opaque');
      // Each raster let go of and each made, by the frame.
      await page.evaluate(() => {
        window.skyChurn = [];
        const untint = SKY.untint, push = SKY.names.push;
        SKY.untint = function (id) {
          if (SKY.rasters[id] === null) window.skyChurn.push(['gone', Module._sky_web_frames(), SKY.names[id]]);
          return untint.apply(this, arguments);
        };
        SKY.names.push = function (name) {
          window.skyChurn.push(['made', Module._sky_web_frames(), name]);
          return push.apply(this, arguments);
        };
      });
      await tapUnits(page, 240, 700);
      let walls = 0;
      for (let i = 0; i < 12 && !walls; i++) {
        await new Promise((r) => setTimeout(r, 350));
        await tapUnits(page, 240, 300);
        walls = (await state()).walls;
      }
      await new Promise((r) => setTimeout(r, 300));
      const played = await state();
      if (!walls) fail('no wall came in 4 s of play');
      const made = played.names.slice(title.made);
      console.log(`made in play: ${made.join(' ') || 'nothing'}`);
      const big = made.filter((n) => played.live[n] > 250000 || ['bg1', 'piso', 'cano'].includes(n));
      if (big.length) fail(`play made ${big.join(' ')}`);
      const blank = played.names.filter((n) => /^(bcolisao\d|bomb|bigzupo)$/.test(n));
      if (blank.length) fail(`rasterised with nothing in them: ${blank.join(' ')}`);
      // The flyer falls; taps on the panel bring the title back.
      let back = false;
      for (let i = 0; i < 40 && !back; i++) {
        await new Promise((r) => setTimeout(r, 400));
        if (i > 6) await tapUnits(page, 240, 300);
        back = (await state()).title > 0;
      }
      if (!back) fail('the title did not come back');
      await new Promise((r) => setTimeout(r, 500));
      const churn = await page.evaluate(() => window.skyChurn);
      const again = churn.filter(([what, f, name], i) => what === 'made' &&
        churn.slice(0, i).some(([w, g, n]) => w === 'gone' && g === f && n === name));
      console.log(`${churn.filter((c) => c[0] === 'gone').length} rasters let go of after the tap`);
      if (again.length) fail(`let go of and made again in one frame: ${again.map((c) => c[2] + '@' + c[1]).join(' ')}`);
      if (problems.length) fail(problems.join('\n'));
    });
  },
};

runCase(cases, process.argv[2]);
