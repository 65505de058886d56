// Game controllers on the page in real headless Chromium, through a stubbed
// navigator.getGamepads: plugged in and out while the game runs, their
// buttons pressed and let go between held-still frames.
// usage: node controller_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM, CHROMIUM
//        in the environment)
import { browseWith, fail, load, phone, puppeteerFrom, runCase } from './chromium.mjs';

const site = process.env.SKYZUPO_SITE;
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
const store_key = 'skyzupo/recordes.ini';
// The standard layout's buttons.
const A = 0, B = 1, X = 2, Y = 3, LB = 4, RB = 5, LT = 6, RT = 7, BACK = 8, START = 9;
const STICK = 10, UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;
// The vertical move of the frame of a flap: the push, then one frame's gravity.
const flap_move = -12 + 0.8;

const browse = (run) => browseWith(puppeteer, site, run);

// The page held still with seed 5 on a store holding `ini`, and a stand-in
// for the browser's controllers that the test plugs, presses and pulls.
async function open(browser, server, ini) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.problems = problems;
  await page.evaluateOnNewDocument((k, v) => {
    localStorage.setItem(k, v);
    const pads = [null, null, null, null];
    window.skyPads = {
      plug(i) {
        const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
        pads[i] = { index: i, id: 'test pad ' + i, connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
      },
      unplug(i) { pads[i] = null; },
      set(i, b, down) { pads[i].buttons[b] = { pressed: down, touched: down, value: down ? 1 : 0 }; },
      tilt(i, a, v) { pads[i].axes[a] = v; },
    };
    Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => pads.slice(), configurable: true });
  }, store_key, ini);
  await load(page, server.url + '/index.html?seed=5');
  return page;
}

const pads = (page, f, ...args) => page.evaluate((f, args) => window.skyPads[f](...args), f, args);
const frames = (page) => page.evaluate(() => Module._sky_web_frames());
const step = (page, n) => page.evaluate((n) => Module._sky_web_step(n), n);
const count = (page, kind) => page.evaluate((k) => Module.ccall('sky_web_count', 'number', ['string'], [k]), kind);
const firstY = (page, kind) => page.evaluate((k) => Module.ccall('sky_web_first_y', 'number', ['string'], [k]), kind);
const stored = (page) => page.evaluate((k) => localStorage.getItem(k) || '', store_key);

async function until(page, what, pred, limit) {
  for (let i = 0; i < limit; i++) {
    if (await pred()) return;
    await step(page, 1);
  }
  if (!(await pred())) fail('never: ' + what);
}

// A button down for one frame, then let go; how far each kind moved in it.
async function click(page, pad, button, kinds = ['zupo']) {
  const before = [];
  for (const k of kinds) before.push(await firstY(page, k));
  await pads(page, 'set', pad, button, true);
  await step(page, 1);
  await pads(page, 'set', pad, button, false);
  const moved = [];
  for (let i = 0; i < kinds.length; i++) moved.push((await firstY(page, kinds[i])) - before[i]);
  await step(page, 2);
  return moved;
}

const flapped = (move) => Math.abs(move - flap_move) < 1e-9;

const cases = {
  async a_controller_plays_the_page_as_taps_do() {
    await browse(async (browser, server) => {
      const page = await open(browser, server, '[save1]\nfirstloadd=0\n');
      await step(page, 2);
      await pads(page, 'plug', 0);
      await step(page, 1);
      // The title's switches are for touch and the mouse.
      for (const b of [UP, DOWN, LEFT, RIGHT, LT, RT, STICK]) await pads(page, 'set', 0, b, true);
      await pads(page, 'tilt', 0, 0, 1);
      await step(page, 5);
      if ((await count(page, 'ar')) !== 1 || (await count(page, 'piso')) !== 0)
        fail('the D-pad, a stick or a trigger started a game');
      for (const b of [UP, DOWN, LEFT, RIGHT, LT, RT, STICK]) await pads(page, 'set', 0, b, false);
      await pads(page, 'tilt', 0, 0, 0);
      await step(page, 1);

      const [start] = await click(page, 0, A);
      if ((await count(page, 'ar')) !== 0 || (await count(page, 'piso')) !== 1) fail('A did not start a game');
      if (!flapped(start)) fail('the start gave no flap: moved ' + start);
      if ((await count(page, 'particle2')) === 0) fail('no puffs: not a tap\'s flap');
      for (const b of [B, X, Y, LB, RB]) {
        const [moved] = await click(page, 0, b);
        if (!flapped(moved)) fail(`button ${b} did not flap: moved ${moved}`);
      }

      // A button held as the controller is pulled out is let go: the panel
      // that comes next is not held away at once.
      await pads(page, 'set', 0, X, true);
      await step(page, 1);
      await pads(page, 'unplug', 0);
      await step(page, 1);
      await until(page, 'the panel', async () => (await count(page, 'fimdejogo')) === 1, 400);
      await step(page, 3);
      if ((await count(page, 'fimdejogo')) !== 1) fail('a pulled-out controller still held');

      // Plugged in again: a held shoulder restarts at the panel, and keeps the game.
      await pads(page, 'plug', 1);
      await step(page, 1);
      await pads(page, 'set', 1, LB, true);
      await step(page, 2);
      await pads(page, 'set', 1, LB, false);
      if ((await count(page, 'fimdejogo')) !== 0) fail('the held shoulder did not end the panel');
      if (!/^tp=1$/m.test(await stored(page))) fail('the game was not kept:\n' + (await stored(page)));
      await step(page, 3);

      // Start restarts the whole game: the title is built again.
      if ((await count(page, 'logo')) !== 0) fail('the title is still being built');
      await pads(page, 'set', 1, START, true);
      await step(page, 1);
      await pads(page, 'set', 1, START, false);
      if ((await count(page, 'logo')) !== 1) fail('Start did not restart the game');
      await step(page, 2);
      // Back leaves as Backspace does, keeping the first-launch flag: no
      // frame runs after it.
      await pads(page, 'set', 1, BACK, true);
      await step(page, 1);
      const left = await frames(page);
      await step(page, 3);
      if ((await frames(page)) !== left) fail('Back did not end the game');
      if (!/^firstloadd=1$/m.test(await stored(page))) fail('leaving did not keep the flag:\n' + (await stored(page)));
      if (page.problems.length) fail(page.problems.join('\n'));
    });
  },

  async two_controllers_flap_their_own_players() {
    await browse(async (browser, server) => {
      const page = await open(browser, server, '[save1]\nfirstloadd=0\nbonus2pativv=1\n');
      await step(page, 2);
      await pads(page, 'plug', 0);
      await pads(page, 'plug', 1);
      await step(page, 1);
      await click(page, 0, A, []);
      if ((await count(page, 'zupop2')) !== 1) fail('the first controller did not start the match');
      const both = ['zupo', 'zupop2'];
      for (const [pad, button, want, what] of [[1, Y, [false, true], "the second's Y"],
        [0, RB, [true, false], "the first's right shoulder"]]) {
        const moved = await click(page, pad, button, both);
        if (moved.map(flapped).join() !== want.join()) fail(`${what} moved the players ${moved}`);
      }
      // Alone, the second controller plays for player one, its right shoulder for player two.
      await pads(page, 'unplug', 0);
      await step(page, 1);
      for (const [button, want, what] of [[LB, [true, false], 'left'], [RB, [false, true], 'right']]) {
        const moved = await click(page, 1, button, both);
        if (moved.map(flapped).join() !== want.join()) fail(`the lone ${what} shoulder moved the players ${moved}`);
      }
      if (page.problems.length) fail(page.problems.join('\n'));
    });
  },
};

runCase(cases, process.argv[2]);
