// The page in real headless Chromium: a two-player match drawn as the
// desktop draws it, upright and turned; and the game kept when the page is
// hidden or closed at the game-over panel.
// usage: node two_player_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM, SKYZUPO_NATIVE,
//        CHROMIUM in the environment; SKYZUPO_SHOTS keeps screenshots there)
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browseWith, fail, load, phone, puppeteerFrom, runCase } from './chromium.mjs';

const site = process.env.SKYZUPO_SITE;
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
// As for the one-player frames: the rasterisers' antialiasing and the two
// text renderers stay below 0.03; a text drawn unturned or a view laid out
// wrong gives far more.
const rmse_limit = 0.05;
const tile_limit = 0.125;
const landscape = { ...phone, width: phone.height, height: phone.width };
const store_key = 'skyzupo/recordes.ini';

const browse = (run) => browseWith(puppeteer, site, run);

// A page that records every console error and failed request; its first
// page of the site finds the store holding `ini` (left as it is when null).
async function open(browser, server, viewport, ini) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: await browser.userAgent() });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => problems.push('request failed: ' + r.url()));
  page.problems = problems;
  if (ini !== null) {
    // Before the game reads it, at the tab's first page only.
    await page.evaluateOnNewDocument((k, v) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem(k, v);
    }, store_key, ini);
  }
  return page;
}

function noProblems(page) {
  if (page.problems.length) fail(page.problems.join('\n'));
}

const frames = (page) => page.evaluate(() => Module._sky_web_frames());
const step = (page, n) => page.evaluate((n) => Module._sky_web_step(n), n);
const count = (page, kind) => page.evaluate((k) => Module.ccall('sky_web_count', 'number', ['string'], [k]), kind);
const stored = (page) => page.evaluate((k) => localStorage.getItem(k) || '', store_key);
const key_of = (ini, key) => (ini.match(new RegExp('^' + key + '=(.*)$', 'm')) || [])[1];

// Screen units (480 x 800) to the page's CSS pixels, laid out as the game
// lays out its screen: letterboxed, and with the split screen on a
// landscape canvas turned a quarter clockwise (the screen's top to the right).
async function css(page, x, y, views_on) {
  return page.evaluate((x, y, views_on) => {
    const c = document.getElementById('game');
    const turned = views_on && c.width > c.height;
    const across = turned ? 800 : 480, down = turned ? 480 : 800;
    const s = Math.min(c.width / across, c.height / down);
    const ox = Math.floor((c.width - across * s) / 2), oy = Math.floor((c.height - down * s) / 2);
    const k = c.clientWidth / c.width;
    return turned ? [(ox + (800 - y) * s) * k, (oy + x * s) * k] : [(ox + x * s) * k, (oy + y * s) * k];
  }, x, y, views_on);
}

// The held-still page follows an input script's frames: a touch sent before
// step k is in frame k, as `FRAME press` is in a headless run.
async function play(page, events, upTo) {
  let done = await frames(page);
  for (const [frame, what, x, y, views_on] of events) {
    if (frame > done) await step(page, frame - done);
    done = frame;
    if (what === 'down') {
      const [cx, cy] = await css(page, x, y, views_on);
      await page.touchscreen.touchStart(cx, cy);
    } else {
      await page.touchscreen.touchEnd();
    }
  }
  if (upTo > done) await step(page, upTo - done);
}

// The canvas's RMSE against a picture of the same size (-1 for another
// size), over the whole and over its worst tile of 128 x 128 pixels: a text
// or picture drawn wrong is a small part of the whole, but most of a tile.
function against(page, url) {
  return page.evaluate(async (url) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.getElementById('game');
    if (img.width !== c.width || img.height !== c.height) return { whole: -1, tile: -1 };
    const a = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const o = document.createElement('canvas');
    o.width = c.width; o.height = c.height;
    const oc = o.getContext('2d');
    oc.drawImage(img, 0, 0);
    const b = oc.getImageData(0, 0, c.width, c.height).data;
    const side = 128, across = Math.ceil(c.width / side);
    const tiles = new Float64Array(across * Math.ceil(c.height / side));
    const counts = new Float64Array(tiles.length);
    let sum = 0;
    for (let y = 0; y < c.height; y++)
      for (let x = 0; x < c.width; x++) {
        const i = 4 * (y * c.width + x), t = Math.floor(y / side) * across + Math.floor(x / side);
        let e = 0;
        for (let k = 0; k < 3; k++) { const d = (a[i + k] - b[i + k]) / 255; e += d * d; }
        sum += e;
        tiles[t] += e;
        counts[t] += 3;
      }
    let tile = 0;
    for (let t = 0; t < tiles.length; t++) tile = Math.max(tile, Math.sqrt(tiles[t] / counts[t]));
    return { whole: Math.sqrt(sum / ((a.length / 4) * 3)), tile };
  }, url);
}

async function shot(page, name) {
  if (!process.env.SKYZUPO_SHOTS) return;
  mkdirSync(process.env.SKYZUPO_SHOTS, { recursive: true });
  await page.screenshot({ path: join(process.env.SKYZUPO_SHOTS, name + '.png') });
}

// A match on the page stepped by hand against the desktop's software frames
// of the same seed and script: the match with both views and their
// counters, player one flapped by a tap on pad 1, and player one's win.
async function match_matches_the_desktop(viewport, name) {
  await browse(async (browser, server) => {
    const ini = '[save1]\nfirstloadd=0\ntp=100\nbonus2pativv=1\nponewinn=2\nptwowinn=11\n';
    const page = await open(browser, server, viewport, ini);
    const size = [Math.round(viewport.width * viewport.deviceScaleFactor),
      Math.round(viewport.height * viewport.deviceScaleFactor)];
    const ref = mkdtempSync(join(tmpdir(), 'skyzupo-ref-'));
    server.mount('/ref/', ref);
    writeFileSync(join(ref, 'recordes.ini'), ini);
    // Pad 1 (110, 460 in view 0) lies at (276, 629.2) of the screen.
    writeFileSync(join(ref, 'input.txt'), '60 press 240 700\n64 release\n75 press 276 629\n77 release\n');
    const script = [[60, 'down', 240, 700, false], [64, 'up'], [75, 'down', 276, 629, true], [77, 'up']];
    const wanted = { match: 74, flapped: 85, result: 200 };
    const args = ['--headless', '--frames', '201', '--seed', '5', '--data-dir', ref,
      '--input', join(ref, 'input.txt'), '--window', `${size[0]}x${size[1]}`];
    for (const [shotName, f] of Object.entries(wanted)) args.push('--screenshot', `${f}:${join(ref, shotName + '.png')}`);
    execFileSync(process.env.SKYZUPO_NATIVE, args);
    await load(page, server.url + '/index.html?seed=5');
    let at = 0;
    for (const [shotName, f] of Object.entries(wanted)) {
      await play(page, script.filter(([e]) => e >= at && e <= f), f + 1);
      at = f + 1;
      const rmse = await against(page, `${server.url}/ref/${shotName}.png`);
      console.log(`${name} ${shotName} (frame ${f}): RMSE ${rmse.whole.toFixed(4)} against the desktop, ` +
        `${rmse.tile.toFixed(4)} in the worst tile`);
      await shot(page, `two_players_${name}_${shotName}`);
      if (rmse.whole < 0) fail(`${shotName}: the canvas is not ${size[0]} x ${size[1]}`);
      if (rmse.whole > rmse_limit) fail(`${shotName}: RMSE ${rmse.whole} above ${rmse_limit}`);
      if (rmse.tile > tile_limit) fail(`${shotName}: RMSE ${rmse.tile} in a tile, above ${tile_limit}`);
    }
    if ((await count(page, 'zupo_neutro')) !== 1) fail('pad 1 was not hit: player one did not win');
    rmSync(ref, { recursive: true, force: true });
    noProblems(page);
  });
}

// The page's view of the page being hidden and shown again.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Steps a fresh game of this seed through three walls to a few frames into
// its panel, while the panel still counts the score up (a point every third frame).
async function to_the_panel(page) {
  const flaps = [30, 55, 84, 104, 132, 166].flatMap((f) => [[f, 'down', 240, 300], [f + 1, 'up']]);
  await play(page, [[1, 'down', 240, 700], [4, 'up'], ...flaps], 170);
  for (let i = 0; i < 300 && (await count(page, 'fimdejogo')) === 0; i++) await step(page, 1);
  if ((await count(page, 'fimdejogo')) === 0) fail('no game-over panel');
  await step(page, 2);
}

const canvas_pixels = (page) => page.evaluate(() => {
  const c = document.getElementById('game');
  return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.filter((_, i) => i % 4 === 0 && i % 64 === 0));
});

const cases = {
  two_players_match_the_desktop_upright: () => match_matches_the_desktop(phone, 'portrait'),
  two_players_match_the_desktop_turned: () => match_matches_the_desktop(landscape, 'landscape'),

  // The panel's game is kept when the page is hidden, once; the page then
  // plays on exactly as one never hidden, and the panel's hold keeps no
  // second game. A page closed at the panel keeps its game too.
  async leaving_at_the_panel_keeps_the_game() {
    await browse(async (browser, server) => {
      const ini = '[save1]\nfirstloadd=0\ntp=7\n';
      // First the same game never hidden, for its frames (touches reach the front tab only).
      const page = await open(browser, server, phone, ini);
      await load(page, server.url + '/index.html?seed=5');
      await to_the_panel(page);
      await step(page, 1);
      const unhidden = [await canvas_pixels(page)];
      await step(page, 30);
      unhidden.push(await canvas_pixels(page));
      noProblems(page);
      await page.close();
      const left = await open(browser, server, phone, ini);
      await load(left, server.url + '/index.html?seed=5');
      await to_the_panel(left);
      if (key_of(await stored(left), 'tp') !== '7') fail('saved before the page was left:\n' + (await stored(left)));

      await setHidden(left, true);
      const hidden = await stored(left);
      if (key_of(hidden, 'tp') !== '8' || key_of(hidden, 'score') !== '3')
        fail('hiding at the panel did not keep the game (XP 8, record 3):\n' + hidden);
      // Closing follows hiding: the same leave, saved once.
      await left.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      await setHidden(left, false);
      // The count goes on from where it was, and to the same end.
      for (const [i, n] of [[0, 1], [1, 30]]) {
        await step(left, n);
        const back = await canvas_pixels(left);
        if (back.length !== unhidden[i].length || back.some((v, k) => v !== unhidden[i][k]))
          fail(`${n} frame(s) after its return the page does not draw as one never hidden`);
      }
      await shot(left, 'panel_after_return');

      await play(left, [[(await frames(left)), 'down', 240, 400], [(await frames(left)) + 5, 'up']], (await frames(left)) + 10);
      if ((await count(left, 'fimdejogo')) !== 0) fail('the hold did not end the panel');
      const held = await stored(left);
      if (key_of(held, 'tp') !== '8' || key_of(held, 'score') !== '3')
        fail('the hold after a leave did not keep the game once:\n' + held);

      // Closed at the panel: the next visit finds the game kept.
      const closing = await open(browser, server, phone, null);
      await load(closing, server.url + '/index.html?seed=5');
      await to_the_panel(closing);
      noProblems(closing);
      await closing.close();
      const after = await open(browser, server, phone, null);
      await after.goto(server.url + '/manifest.webmanifest');
      const closed = await stored(after);
      if (key_of(closed, 'tp') !== '9') fail('closing the page at the panel lost the game:\n' + closed);
      // A page put away still showing (into the back-forward cache) tells of pagehide alone.
      await load(after, server.url + '/index.html?seed=5');
      await to_the_panel(after);
      await after.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      const put_away = await stored(after);
      if (key_of(put_away, 'tp') !== '10') fail('pagehide at the panel did not keep the game:\n' + put_away);
      noProblems(left);
    });
  },
};

runCase(cases, process.argv[2]);
