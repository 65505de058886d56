// The page around the game in headless Chromium: updates, a program that
// cannot be fetched, sound on a strict browser, the colour picker's memory,
// the loading state, the icons and the font's licence.
// usage: node page_shell_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM, SKYZUPO_SOURCE,
//        SKYZUPO_FONT, CHROMIUM in the environment; SKYZUPO_SHOTS keeps screenshots there)
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { browseWith, fail, phone, puppeteerFrom, runCase } from './chromium.mjs';

const site = process.env.SKYZUPO_SITE;
const source = process.env.SKYZUPO_SOURCE;
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browse = (run, { extra = [], cacheControl, root = site } = {}) =>
  browseWith(puppeteer, root, run, { extra, cacheControl });

// A page that records its console warnings and errors.
async function open(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  page.warnings = [];
  page.errors = [];
  page.on('console', (m) => {
    if (m.type() === 'warn' || m.type() === 'warning') page.warnings.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  return page;
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 20000 });
}

// Screen units (480 x 800, letterboxed) to the page's CSS pixels.
function css(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('game');
    const s = Math.min(c.width / 480, c.height / 800);
    const ox = Math.floor((c.width - 480 * s) / 2), oy = Math.floor((c.height - 800 * s) / 2);
    const k = c.clientWidth / c.width;
    return [(ox + x * s) * k, (oy + y * s) * k];
  }, x, y);
}

const frames = (page) => page.evaluate(() => Module._sky_web_frames());
const step = (page, n) => page.evaluate((n) => Module._sky_web_step(n), n);

async function tap(page, x, y) {
  const [cx, cy] = await css(page, x, y);
  await page.touchscreen.tap(cx, cy);
}

async function shot(page, name) {
  if (!process.env.SKYZUPO_SHOTS) return;
  mkdirSync(process.env.SKYZUPO_SHOTS, { recursive: true });
  await page.screenshot({ path: join(process.env.SKYZUPO_SHOTS, name + '.png') });
}

// The worker's cache name of a built site.
function versionOf(dir) {
  return 'skyzupo-' + readFileSync(join(dir, 'sw.js'), 'utf8').match(/VERSION = '([0-9a-f]+)'/)[1];
}

// A second build of the site, every part of it different from the first:
// the page marks itself, one drawing gains a comment, the program's .js a
// line and its .wasm a custom section.
function otherBuild(dir) {
  const src = join(dir, 'src'), build = join(dir, 'build'), out = join(dir, 'site');
  cpSync(join(source, 'web'), join(src, 'web'), { recursive: true });
  cpSync(join(source, 'assets', 'images'), join(src, 'assets', 'images'), { recursive: true });
  appendFileSync(join(src, 'web', 'page.js'), "window.skyBuild = 'B';\n");
  const fundo = join(src, 'assets', 'images', 'fundo.svg');
  writeFileSync(fundo, readFileSync(fundo, 'utf8').replace(/<\/svg>\s*$/, '<!-- B --></svg>\n'));
  mkdirSync(build);
  const js = readdirSync(site).find((f) => /^skyzupo_web\.[0-9a-f]+\.js$/.test(f));
  const wasm = readdirSync(site).find((f) => /^skyzupo_web\.[0-9a-f]+\.wasm$/.test(f));
  writeFileSync(join(build, 'skyzupo_web.js'), readFileSync(join(site, js), 'utf8') + '\n// B\n');
  const name = Buffer.from('skyzupo-build'), payload = Buffer.from('B');
  const section = Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]);
  writeFileSync(join(build, 'skyzupo_web.wasm'), Buffer.concat([readFileSync(join(site, wasm)), section]));
  execFileSync('python3', [join(source, 'scripts', 'web', 'site.py'), src, build, process.env.SKYZUPO_FONT, out]);
  return out;
}

// The site's files this page asked for (the document, its fetches and links).
function loadedFiles(page) {
  return page.evaluate(() => {
    const names = performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .map((e) => new URL(e.name)).filter((u) => u.origin === location.origin)
      .map((u) => u.pathname.split('/').pop() || 'index.html');
    return { names: [...new Set(names)], build: window.skyBuild || 'A' };
  });
}

// Until the worker of this version controls the page and has all its files.
async function workerOf(page, version) {
  await page.waitForFunction(async (version) => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && !r.installing && !r.waiting && navigator.serviceWorker.controller &&
      (await caches.keys()).includes(version));
  }, { timeout: 20000, polling: 100 }, version);
}

const noted = (page) => page.evaluate(() => {
  const note = document.getElementById('note'), retry = document.getElementById('retry');
  return { text: note.style.display === 'block' ? note.textContent : '', retry: retry.offsetParent !== null };
});

const cases = {
  // Every file served with a year's max-age, the way a host may: the update
  // must still reach the player whole, never a mix of two versions.
  async an_update_runs_whole_at_the_second_load() {
    const dir = mkdtempSync(join(tmpdir(), 'skyzupo-b-'));
    try {
      const b = otherBuild(dir);
      const oldOnly = readdirSync(site).filter((f) => !readdirSync(b).includes(f) && f !== 'sw.js');
      const newOnly = readdirSync(b).filter((f) => !readdirSync(site).includes(f));
      if (newOnly.filter((f) => /^(page|art|skyzupo_web)\./.test(f)).length !== 4)
        fail('the second build does not rename the page, the art and the program: ' + newOnly.join(' '));
      await browse(async (browser, server) => {
        const page = await open(browser);
        await load(page, server.url + '/index.html');
        await workerOf(page, versionOf(site));
        server.root(b);
        // The old version starts from its cache; the new one installs meanwhile.
        await load(page, server.url + '/index.html');
        const during = await loadedFiles(page);
        console.log(`first load after the update: build ${during.build}`);
        await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
        await workerOf(page, versionOf(b));
        await load(page, server.url + '/index.html');
        const after = await loadedFiles(page);
        console.log(`second load after the update: build ${after.build}, files ${after.names.join(' ')}`);
        if (after.build !== 'B') fail('the second load after the update ran the old page');
        const old = after.names.filter((f) => oldOnly.includes(f));
        if (old.length) fail('the second load after the update used files of the old version: ' + old.join(' '));
        const missing = newOnly.filter((f) => /^(art|skyzupo_web)\./.test(f) && !after.names.includes(f));
        if (missing.length) fail('the new version did not load ' + missing.join(' '));
        await sleep(500);
        if ((await frames(page)) < 5) fail('the new version does not run: ' + page.errors.join('\n'));
        const stored = await page.evaluate(() => caches.keys());
        if (stored.length > 2) fail('caches kept: ' + stored.join(' '));
      }, { cacheControl: 'public, max-age=31536000' });
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  },

  // A first visit whose program (or the title's art) cannot be fetched says
  // so, and its retry starts the game once the file comes.
  async a_program_that_cannot_be_fetched_says_so() {
    const faults = [
      ['the .wasm cut off halfway', /\/skyzupo_web\.[0-9a-f]+\.wasm$/, 'cut'],
      ['the .wasm refused', /\/skyzupo_web\.[0-9a-f]+\.wasm$/, 503],
      ['the program .js cut off halfway', /\/skyzupo_web\.[0-9a-f]+\.js$/, 'cut'],
      ['the program .js missing', /\/skyzupo_web\.[0-9a-f]+\.js$/, 404],
      ['the title\'s art refused', /\/art\.[0-9a-f]+\.svg$/, 503],
      ['the title\'s art cut off halfway', /\/art\.[0-9a-f]+\.svg$/, 'cut'],
    ];
    for (const [what, path, how] of faults) {
      await browse(async (browser, server) => {
        const page = await open(browser);
        server.fault((p) => (path.test(p) ? how : null));
        await page.goto(server.url + '/index.html', { waitUntil: 'load' });
        try {
          await page.waitForFunction(() => document.getElementById('note').style.display === 'block', { timeout: 8000 });
        } catch {
          fail(`${what}: no message (frames run: ${await page.evaluate(() => window.skyFirstFrame !== undefined)})`);
        }
        const n = await noted(page);
        if (!n.text.startsWith('The game could not load')) fail(`${what}: the page says "${n.text}"`);
        if (!n.retry) fail(`${what}: no retry`);
        if (how === 'cut' && path.source.includes('wasm')) await shot(page, 'failed_to_load');
        server.fault(null);
        await Promise.all([page.waitForNavigation(), page.click('#retry')]);
        await page.waitForFunction('window.skyFirstFrame !== undefined', { timeout: 20000 });
        await sleep(300);
        if ((await frames(page)) < 3) fail(`${what}: the retry did not start the game`);
        if ((await noted(page)).text) fail(`${what}: the message stays after the retry`);
      });
    }
  },

  // A browser that lets sound start only at a touch's end, and not at the
  // first: the game must ask at each later touch until it sounds, and never
  // before a gesture (Chrome warns of every such try).
  async sound_starts_on_a_strict_browser() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      await page.evaluateOnNewDocument(() => {
        const Real = window.AudioContext;
        let ends = 0;
        window.addEventListener('touchend', () => { ends++; }, true);
        const allowed = () => !!window.event && window.event.type === 'touchend' && ends >= 2;
        // The events Chrome counts as a gesture (puppeteer's own evaluations
        // count too, so navigator.userActivation cannot tell here).
        const gesture = () => {
          const e = window.event;
          if (!e || !e.isTrusted) return false;
          if (e.type === 'pointerdown' || e.type === 'mousedown') return e.pointerType === undefined || e.pointerType === 'mouse';
          return ['pointerup', 'touchend', 'click', 'keydown'].includes(e.type);
        };
        const policy = window.skyPolicy = { made: 0, asked: 0, started: 0 };
        const refuse = () => console.warn('The AudioContext was not allowed to start (emulated policy).');
        class Strict extends Real {
          constructor(...a) {
            super(...a);
            policy.made++;
            if (!gesture()) refuse();
            this.allowed = allowed();
          }
          get state() {
            return this.allowed || super.state === 'closed' ? super.state : 'suspended';
          }
          resume() {
            policy.asked++;
            if (!gesture()) refuse();
            if (!allowed()) return Promise.resolve(); // as if it ran, but stays silent
            this.allowed = true;
            return super.resume();
          }
        }
        window.AudioContext = window.webkitAudioContext = Strict;
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...a) { policy.started++; return start.apply(this, a); };
      });
      await load(page, server.url + '/index.html');
      await sleep(1500); // the effects are made in quiet frames after the first
      await tap(page, 240, 700);
      await sleep(300);
      const first = await page.evaluate(() => ({ state: SKY.audio && SKY.audio.state, ...window.skyPolicy }));
      if (first.state === 'running') fail('the emulated policy let the first touch start the sound');
      await tap(page, 240, 300);
      await sleep(300);
      await tap(page, 240, 300);
      await sleep(300);
      const later = await page.evaluate(() => ({ state: SKY.audio && SKY.audio.state, ...window.skyPolicy }));
      console.log(`after the first touch: ${JSON.stringify(first)}; after two more: ${JSON.stringify(later)}`);
      if (later.state !== 'running') fail('the sound never started: ' + JSON.stringify(later));
      if (later.started < 1) fail('no effect played once the sound ran');
      const refused = page.warnings.filter((w) => /AudioContext was not allowed to start/.test(w));
      if (refused.length) fail(refused.length + ' warnings: ' + refused[0]);
    }, { extra: ['--autoplay-policy=user-gesture-required'] });
  },

  // A long drag over the colour picker tints the title's large character in
  // a new colour nearly every frame: the tinted copies must stay within a few
  // screens of pixels, and the picker's reads must not make Chrome warn.
  async a_long_picker_drag_keeps_tints_bounded() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      await page.goto(server.url + '/index.html?seed=5', { waitUntil: 'load' });
      await page.evaluate(() => localStorage.setItem('skyzupo/recordes.ini', '[save1]\ntp=20\nfirstloadd=0\n'));
      await load(page, server.url + '/index.html?seed=5');
      await page.evaluate(() => {
        const tint = SKY.tint, seen = new Set();
        window.skyTints = seen;
        SKY.tint = function (id, r, g, b) {
          seen.add(id + ':' + r + ',' + g + ',' + b);
          return tint.apply(this, arguments);
        };
      });
      const held = () => page.evaluate(() => {
        let pixels = 0;
        SKY.tinted.forEach((t) => { pixels += t.width * t.height; });
        return { screens: pixels / (SKY.canvas.width * SKY.canvas.height), copies: SKY.tinted.size, made: window.skyTints.size };
      });
      await step(page, 5);
      await tap(page, 420, 425); // the custom colour switch opens the panel
      await step(page, 10);
      // Eight seconds over the palette (its frame is 259..459 x 160..300).
      const at = (i) => [359 + 92 * Math.sin(i / 7), 230 + 62 * Math.sin(i / 11 + 1)];
      let [x, y] = await css(page, ...at(0));
      await page.touchscreen.touchStart(x, y);
      let worst = { screens: 0 };
      for (let i = 1; i <= 240; i++) {
        [x, y] = await css(page, ...at(i));
        await page.touchscreen.touchMove(x, y);
        await step(page, 1);
        const h = await held(page);
        if (h.screens > worst.screens) worst = h;
      }
      await page.touchscreen.touchEnd();
      const end = await held(page);
      console.log(`tints made ${end.made}; most held at once: ${worst.copies} copies, ${worst.screens.toFixed(2)} screens of pixels`);
      if (end.made < 60) fail(`only ${end.made} tints made: the drag did not pick colours`);
      if (worst.screens > 3.01) fail(`the tinted copies held ${worst.screens.toFixed(2)} screens of pixels`);
      await shot(page, 'picker_drag');
      if (page.warnings.length) fail('console warnings: ' + page.warnings.join('\n'));
      if (page.errors.length) fail('console errors: ' + page.errors.join('\n'));
    });
  },

  // On a slow link the first visit shows the game's sky and a bar that fills
  // as the program, the art and the font arrive, then the game.
  async a_first_visit_shows_its_loading() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
      await page.goto(server.url + '/index.html', { waitUntil: 'domcontentloaded' });
      const seen = [];
      let shotTaken = false;
      for (;;) {
        const s = await page.evaluate(() => {
          const l = document.getElementById('loading');
          const bar = document.getElementById('bar');
          return { shown: getComputedStyle(l).display !== 'none', sky: getComputedStyle(l).backgroundImage,
            width: Number(bar.getAttribute('aria-valuenow')), started: window.skyFirstFrame !== undefined };
        });
        seen.push(s);
        if (!shotTaken && s.width > 30) { await shot(page, 'loading'); shotTaken = true; }
        if (s.started || seen.length > 400) break;
        await sleep(50);
      }
      const loading = seen.filter((s) => s.shown && !s.started);
      const widths = loading.map((s) => s.width);
      console.log(`${loading.length} looks at the loading state; bar at ${[...new Set(widths.map(Math.round))].join(' ')} %`);
      if (!seen[0].shown) fail('nothing shows when the page opens');
      if (!/121, 201, 236/.test(seen[0].sky)) fail('the loading state is not the game\'s sky: ' + seen[0].sky);
      if (new Set(widths.filter((w) => w > 0 && w < 100)).size < 3) fail('the bar does not fill as the files come: ' + widths.join(' '));
      if (widths.some((w, i) => i > 0 && w < widths[i - 1])) fail('the bar went back: ' + widths.join(' '));
      if (!seen[seen.length - 1].started) fail('the game did not start');
      await sleep(100);
      if (await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none'))
        fail('the loading state stays over the game');
      const bar = await page.evaluate(() => Number(document.getElementById('bar').getAttribute('aria-valuenow')));
      if (bar !== 100) fail(`the bar ended at ${bar} %`);
      if (page.errors.length) fail('console errors: ' + page.errors.join('\n'));
    });
  },

  // What a home screen and the licence ask of the site.
  async icons_manifest_and_the_font_licence() {
    await browse(async (browser, server) => {
      const page = await open(browser);
      await load(page, server.url + '/index.html');
      const r = await page.evaluate(async () => {
        const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
        const size = async (href) => {
          const res = await fetch(href);
          if (!res.ok || res.headers.get('content-type') !== 'image/png') return 'not a PNG';
          const b = await createImageBitmap(await res.blob());
          return b.width + 'x' + b.height;
        };
        const icons = [];
        for (const i of m.icons) icons.push({ ...i, real: i.type === 'image/png' ? await size(new URL(i.src, location).href) : '' });
        const apple = document.querySelector('link[rel=apple-touch-icon]');
        const licence = await (await fetch('font-licence.txt')).text();
        return { id: m.id, icons, apple: apple ? await size(apple.href) : 'none', licence };
      });
      if (typeof r.id !== 'string' || !r.id) fail('the manifest has no id');
      for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
        const i = r.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
        if (!i) fail(`no ${purpose} icon of ${sizes}`);
        if (i.real !== sizes) fail(`${i.src} is ${i.real}, not ${sizes}`);
      }
      if (r.apple !== '180x180') fail('apple-touch-icon: ' + r.apple);
      if (!r.licence.includes('SIL OPEN FONT LICENSE Version 1.1') || !r.licence.includes('Comfortaa'))
        fail('font-licence.txt does not hold the font\'s licence');
      const listed = readFileSync(join(site, 'sw.js'), 'utf8');
      for (const f of ['font-licence.txt', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'])
        if (!listed.includes(`"${f}"`)) fail(`the worker does not keep ${f}`);
    });
  },
};

runCase(cases, process.argv[2]);
