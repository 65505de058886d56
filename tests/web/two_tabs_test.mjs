// Two tabs of the page on one local storage, and a store that is not ours,
// in real headless Chromium at a phone's viewport.
// usage: node two_tabs_test.mjs CASE   (SKYZUPO_SITE, SKYZUPO_NPM, CHROMIUM
//        in the environment)
import { browseWith, fail, load, phone, puppeteerFrom, runCase } from './chromium.mjs';

const site = process.env.SKYZUPO_SITE;
const puppeteer = puppeteerFrom(process.env.SKYZUPO_NPM);
const slot = 'skyzupo/recordes.ini';

// Seed 5: one tab falls at once (score 0), the other flies twelve walls
// (score 12; its panel has counted them by frame 797). Each then holds the
// panel, which saves.
const fall = [[30, 'down', 240, 700], [34, 'up'], [120, 'down', 240, 400], [124, 'up']];
const flight = [30, 60, 92, 121, 136, 163, 200, 229, 256, 291, 320, 335, 350, 374, 389, 418, 456,
  484, 499, 526, 562, 598, 627, 649].flatMap((f) => [[f, 'down', 240, f === 30 ? 700 : 300], [f + 1, 'up']])
  .concat([[800, 'down', 240, 400], [804, 'up']]);

const browse = (run) => browseWith(puppeteer, site, run);

// A tab that records console errors and warnings, and every text the
// canvas draws (window.skyTexts, emptied by the test).
async function tab(browser) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  page.problems = [];
  page.warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push('console: ' + m.text());
    if (m.type() === 'warn' || m.type() === 'warning') page.warnings.push(m.text());
  });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    // What a frame draws, not only what it changes.
    window.skyDrawWhole = true;
    window.skyTexts = [];
    for (const C of [window.CanvasRenderingContext2D, window.OffscreenCanvasRenderingContext2D]) {
      if (!C) continue;
      const fill = C.prototype.fillText;
      C.prototype.fillText = function (text, ...rest) {
        window.skyTexts.push(String(text));
        return fill.call(this, text, ...rest);
      };
    }
  });
  return page;
}

async function css(page, x, y) {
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
const stored = (page) => page.evaluate((k) => localStorage.getItem(k) || '', slot);

// Steps the held page to frame `upTo` through the script's events before
// it; a later call goes on from there. Touches reach only the tab in front.
async function play(page, events, upTo) {
  await page.bringToFront();
  let done = await frames(page);
  for (const [frame, what, x, y] of events) {
    if (frame < done) continue;
    if (frame >= upTo) break;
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

// The texts the next frame draws.
async function textsOfNextFrame(page) {
  await page.evaluate(() => { window.skyTexts.length = 0; });
  await step(page, 1);
  return page.evaluate(() => window.skyTexts.slice());
}

function noProblems(...pages) {
  const all = pages.flatMap((p) => p.problems);
  if (all.length) fail(all.join('\n'));
}

const cases = {
  // Both tabs read record 3 and XP 10, then each plays one game; whichever
  // saves first, the store ends with the flyer's record and both games. A
  // tab waiting on its title shows the other's save at once.
  async two_tabs_keep_each_others_records() {
    await browse(async (browser, server) => {
      for (const flyerFirst of [true, false]) {
        const order = flyerFirst ? 'the flyer saves first' : 'the faller saves first';
        const faller = await tab(browser), flyer = await tab(browser);
        await faller.goto(server.url + '/index.html?seed=5&art=held');
        await faller.evaluate((k) => localStorage.setItem(k, '[save1]\nscore=3\ntp=10\nfirstloadd=0\n'), slot);
        await load(faller, server.url + '/index.html?seed=5');
        await load(flyer, server.url + '/index.html?seed=5');
        await step(faller, 10);
        const before = await textsOfNextFrame(faller);
        if (!before.includes('XP: 0010')) fail(`${order}: the title does not show XP 10: ${JSON.stringify(before)}`);
        await faller.evaluate(() => {
          window.skyStorageEvents = 0;
          window.addEventListener('storage', () => { window.skyStorageEvents++; });
        });
        if (flyerFirst) {
          await play(flyer, flight, 810);
          if (!/^score=12$/m.test(await stored(flyer))) fail(`${order}: the flyer saved\n${await stored(flyer)}`);
          // The faller's title takes in the flyer's save.
          await faller.waitForFunction('window.skyStorageEvents > 0', { timeout: 5000 });
          const after = await textsOfNextFrame(faller);
          if (!after.includes('XP: 0011') || !after.includes('12') || after.includes('XP: 0010'))
            fail(`${order}: the waiting title still shows its own records: ${JSON.stringify(after)}`);
          await play(faller, fall, 130);
        } else {
          // The flyer is in the air (no title to refresh) when the faller saves.
          await play(flyer, flight, 400);
          await play(faller, fall, 130);
          if (!/^tp=11$/m.test(await stored(faller))) fail(`${order}: the faller saved\n${await stored(faller)}`);
          await play(flyer, flight, 810);
        }
        const text = await stored(faller);
        if (!/^score=12$/m.test(text) || !/^tp=12$/m.test(text))
          fail(`${order}: after one game in each tab the store holds\n${text}`);
        noProblems(faller, flyer);
        await faller.close();
        await flyer.close();
      }
    });
  },

  // A store far above the record file's 64 KiB is not ours: the game plays
  // with the defaults, says so once, and never writes it.
  async a_store_above_64_kib_is_refused() {
    await browse(async (browser, server) => {
      const page = await tab(browser);
      await page.goto(server.url + '/index.html?seed=5&art=held');
      const big = '[save1]\nscore=40\ntp=9\nfirstloadd=0\n; ' + 'x'.repeat(4.5e6) + '\n';
      await page.evaluate((k, t) => localStorage.setItem(k, t), slot, big);
      page.warnings.length = 0;
      await load(page, server.url + '/index.html?seed=5');
      await step(page, 10);
      const texts = await textsOfNextFrame(page);
      if (!texts.includes('XP: 0000')) fail('the title does not show the default XP: ' + JSON.stringify(texts));
      await play(page, fall, 130);
      await play(page, [[140, 'down', 240, 700], [144, 'up']], 160);
      const after = await page.evaluate(() => Module.ccall('sky_web_count', 'number', ['string'], ['piso']));
      if (after === 0) fail('no new game after the refused save');
      if ((await stored(page)) !== big) fail('the store was written');
      const ours = page.warnings.filter((w) => w.includes('skyzupo'));
      if (ours.length !== 1 || !ours[0].includes('64 KiB')) fail('warnings: ' + JSON.stringify(page.warnings));
      noProblems(page);
    });
  },
};

runCase(cases, process.argv[2]);
