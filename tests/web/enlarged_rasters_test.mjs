// The large rasters the page makes for padlocks bursting on a first-launch
// title, in real headless Chromium at a phone's viewport, the game running
// at its own pace: each is drawn, a step grown out of goes at once, and none
// is left once the burst is over.
// usage: node enlarged_rasters_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM in
//        the environment)
import { browseWith, fail, load, phone, puppeteerFrom, runCase } from './chromium.mjs';

const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
const browse = (run) => browseWith(puppeteer, process.env.SKYZUPO_SITE, run);
const image = 'cadeadodead';
// The burst lasts 50 frames; its rasters may stay 30 undrawn.
const over = 50 + 30 + 10;

const cases = {
  async padlock_rasters_are_drawn_and_go_after_the_burst() {
    await browse(async (browser, server) => {
      const page = await browser.newPage();
      await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
      const problems = [];
      page.on('pageerror', (e) => problems.push('page error: ' + e.message));
      await page.evaluateOnNewDocument(() => {
        localStorage.setItem('skyzupo/recordes.ini', '[save1]\ntp=50\nfirstloadd=1\n');
        // From the page's first frame on, the width of every raster made and
        // every raster a frame draws: the backend's objects are wrapped as
        // the page's script makes them.
        const made = (window.skyRasterWidths = []);
        const drawn = (window.skyDrawnRasters = new Set());
        const wrap = (owner, name, change) => {
          let v;
          Object.defineProperty(owner, name, {
            configurable: true, enumerable: true,
            get: () => v,
            set: (x) => { v = x && change(x); },
          });
        };
        wrap(window, 'SKY', (sky) => {
          wrap(sky, 'rasters', (list) => {
            list.push = function (c) {
              made.push(c.width);
              return Array.prototype.push.apply(this, arguments);
            };
            return list;
          });
          return sky;
        });
        wrap(window, 'SKYFRAME', (frame) => {
          const add = frame.add;
          frame.add = function (key) {
            const m = /^i,(\d+),/.exec(key);
            if (m) drawn.add(Number(m[1]));
            return add.apply(this, arguments);
          };
          return frame;
        });
      });
      await load(page, server.url + '/index.html');
      // Counted on every animation frame until the burst is over and its
      // rasters had their time.
      const r = await page.evaluate((image, over) => new Promise((done) => {
        const widths = window.skyRasterWidths;
        // The padlock's ordinary raster draws its first frames, at 1.2 to
        // 2.5 times its size: the large ones are wider.
        const large = () => {
          const mine = SKY.names.map((n, id) => id).filter((id) => SKY.names[id] === image);
          const small = Math.min(...mine.map((id) => widths[id]));
          return mine.filter((id) => widths[id] > 2.5 * small);
        };
        let most = 0;
        (function tick() {
          most = Math.max(most, large().filter((id) => SKY.rasters[id]).length);
          if (Module._sky_web_frames() < over) return requestAnimationFrame(tick);
          const ids = large();
          done({
            made: ids.length, most, frames: Module._sky_web_frames(),
            undrawn: ids.filter((id) => !window.skyDrawnRasters.has(id)).map((id) => widths[id]),
            kept: ids.filter((id) => SKY.rasters[id]).map((id) => widths[id]),
          });
        })();
      }), image, over);
      console.log(`${r.made} large padlock rasters made, at most ${r.most} at once; ` +
        `${r.undrawn.length} never drawn, ${r.kept.length} kept at frame ${r.frames}`);
      if (r.made < 4) fail(`only ${r.made} large padlock rasters were made: the burst was not drawn from them`);
      if (r.undrawn.length) fail(`made and never drawn: rasters ${r.undrawn.join(', ')} pixels wide`);
      // The step drawn, the one made ahead, and in the frame the step
      // changes the one before.
      if (r.most > 3) fail(`${r.most} large padlock rasters held at once`);
      if (r.kept.length) fail(`kept after the burst: rasters ${r.kept.join(', ')} pixels wide`);
      if (problems.length) fail(problems.join('\n'));
    });
  },
};

runCase(cases, process.argv[2]);
