// Loading that nothing breaks: fifty first loads with no page error (one with a resize while the
// page's head script runs), the packs in the order of play with each screen opening once its own
// are in, a pack that arrives wrong fetched again and never kept, a load that finishes across a
// new publish of the site, no layout shift at any start, and a tablet held in landscape that
// plays.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  devices, turned, laterPacksHeld, buildDir, startBrowser, openGame, withGame, waitForGame, waitForScreen, tapGrid, tapPicture, screenshotPath,
} = require('./support.js');

const { phone, tablet, desktop } = devices;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

test('fifty first loads from a clean profile with no page error, one with a resize while the head script runs', async () => {
  for (let i = 0; i < 50; i++) {
    const headResize = i === 0;
    await withGame(session, {
      ...(i % 2 ? phone : desktop),
      beforeLoad: headResize ? (page) => page.route(/\/page\.[0-9a-f]{12}\.js$/, async (route) => {
        const response = await route.fetch();
        // Sent as the script ends, before the page's body is parsed.
        const body = (await response.text()) + '\nwindow.dispatchEvent(new Event(\'resize\'));\n';
        await route.fulfill({ response, body, headers: { ...response.headers(), 'content-encoding': 'identity' } });
      }) : undefined,
    }, async ({ errors }) => {
      assert.deepEqual(errors, [], 'load ' + (i + 1) + (headResize ? ' (resize in the head)' : ''));
    });
  }
});

// The slow line of a phone network, and a CPU four times slower.
async function slowLine(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}

test('on the slow line one tap on play opens girl selection once its pack is in, before the later screens\' (phone, tablet)', async (t) => {
  for (const [name, size] of [['phone', phone], ['tablet', tablet]]) {
    const game = await openGame(session, { ...size, wait: false, beforeLoad: slowLine });
    try {
      const { page } = game;
      await page.waitForFunction(() => performance.getEntriesByName('glimmerly-first-frame').length > 0, null, { timeout: 60000 });
      await tapPicture(page, 'play.png', { touch: true });
      await waitForScreen(page, 'LevelSelect', 60000);
      const at = await page.evaluate(() => ({
        after: performance.now() - performance.getEntriesByName('glimmerly-first-frame')[0].startTime,
        loaded: window.glimmerly.loaded(),
      }));
      t.diagnostic(name + ': girl selection ' + Math.round(at.after) + ' ms after the first frame, one tap');
      assert.equal(at.loaded, false, name + ': the later screens\' packs are still on their way');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  }
});

test('each screen opens once its own pack is in: a walk to the photo with every pack held until the game waits for it', async () => {
  const gates = new Map();
  const released = [];
  const game = await openGame(session, {
    ...desktop,
    wait: false,
    beforeLoad: (page) => page.route(/\/([a-z]+)\.[0-9a-f]{12}\.pack$/, async (route) => {
      const name = /\/([a-z]+)\.[0-9a-f]{12}\.pack$/.exec(route.request().url())[1];
      if (name !== 'title') await new Promise((resolve) => gates.set(name, resolve));
      await route.continue();
    }),
  });
  // Lets the named packs come, each once the page has asked for it.
  const release = async (...names) => {
    for (const n of names) {
      while (!gates.has(n)) await new Promise((r) => setTimeout(r, 20));
      gates.get(n)();
      released.push(n);
    }
  };
  try {
    const { page } = game;
    await page.waitForFunction(() => window.glimmerly && window.glimmerly.dump() !== null, null, { timeout: 20000 });
    const waitsThenOpens = async (tap, screen, packs) => {
      await tap();
      await page.locator('#waiting').waitFor({ state: 'visible' });
      await page.waitForTimeout(300);
      assert.equal(await page.evaluate((s) => window.glimmerly.nodes().some((n) => n.class === s), screen), false,
        screen + ' waits for ' + packs.join(', '));
      await release(...packs);
      await waitForScreen(page, screen);
    };
    await waitsThenOpens(() => tapPicture(page, 'play.png'), 'LevelSelect', ['music', 'girls']);
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'char1.png' && n.actions === 0));
    await tapPicture(page, 'char1.png');
    await waitForScreen(page, 'Spa');
    await waitsThenOpens(() => tapGrid(page, 720, 910), 'Makeup', ['makeup']);
    await waitsThenOpens(() => tapGrid(page, 720, 910), 'Dressup', ['dressup']);
    await waitsThenOpens(() => tapGrid(page, 720, 910), 'LastScreen', ['final']);
    await waitForGame(page);
    assert.deepEqual(released, ['music', 'girls', 'makeup', 'dressup', 'final']);
    assert.deepEqual((await page.evaluate(() => window.glimmerly.files())).missing, [], 'no file opened before its pack');
    await page.screenshot({ path: screenshotPath('load-walk-photo.png') });
    assert.deepEqual(game.errors, []);
  } finally {
    for (const open of gates.values()) open();
    await game.context.close();
  }
});

// The sha256 of the files the game's asset folder holds for `pack`, in the pack's order.
function writtenHash(page, pack) {
  return page.evaluate(async (pack) => {
    const parts = pack.files.map(([name]) => Module.FS.readFile('/assets/' + name));
    const all = new Uint8Array(parts.reduce((s, p) => s + p.length, 0));
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', all));
    return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
  }, pack);
}

test('a pack that arrives wrong (a captive portal\'s page, cut short) is fetched again and never kept', async () => {
  const cases = [
    ['a captive portal\'s page', () => ({ status: 200, contentType: 'text/html', body: '<html>Sign in to the hotel network</html>' })],
    ['cut short', (bytes) => ({ status: 200, contentType: 'application/octet-stream', body: bytes.subarray(0, bytes.length >> 1) })],
  ];
  for (const [what, wrong] of cases) {
    let asked = 0;
    await withGame(session, {
      ...desktop,
      beforeLoad: (page) => page.route(/\/girls\.[0-9a-f]{12}\.pack$/, async (route) => {
        if (asked++ > 0) return route.continue();
        const url = new URL(route.request().url());
        await route.fulfill(wrong(fs.readFileSync(path.join(buildDir, url.pathname.slice(1)))));
      }),
    }, async ({ page, errors }) => {
      const pack = await page.evaluate(() => self.glimmerlyBuild.packs.find((p) => p.name === 'girls'));
      assert.equal(asked, 2, what + ': fetched again');
      assert.equal(await writtenHash(page, pack), pack.sha256, what + ': the game has the published files');
      // The service worker keeps the published bytes.
      const kept = await page.evaluate(async (url) => {
        await navigator.serviceWorker.ready;
        const cache = await caches.open((await caches.keys()).find((k) => k.startsWith('glimmerly-')));
        const response = await cache.match(url);
        if (!response) return null;
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
        return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
      }, pack.url);
      assert.equal(kept, pack.sha256, what + ': the worker kept the published pack');
      assert.deepEqual(errors, []);
    });
  }
});

// The value of a CMake cache entry of the web build.
function cmakeCached(name) {
  const cacheFile = path.join(buildDir, '../../../CMakeCache.txt');
  const m = new RegExp('^' + name + ':[A-Z]+=(.*)$', 'm').exec(fs.readFileSync(cacheFile, 'utf8'));
  if (!m) throw new Error('Failed to read the web build\'s setting \'' + name + '\': not in ' + cacheFile + '.');
  return m[1];
}

test('a page still loading when the site is published again finishes with the version it started', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-republish-'));
  const site = path.join(work, 'site');
  fs.cpSync(buildDir, site, { recursive: true, preserveTimestamps: true });
  const republished = await startBrowser(site);
  try {
    const { hold, release } = laterPacksHeld();
    const game = await openGame(republished, { ...desktop, wait: false, beforeLoad: hold });
    try {
      const { page } = game;
      await page.waitForFunction(() => window.glimmerly && window.glimmerly.dump() !== null, null, { timeout: 20000 });
      const oldPacks = await page.evaluate(() => self.glimmerlyBuild.packs.filter((p) => p.name !== 'title').map((p) => p.url));
      // A new version whose packs differ: the title's list one file shorter.
      const titleList = path.join(__dirname, '../../hosts/web/title_assets.txt');
      const shorter = path.join(work, 'title_assets.txt');
      const lines = fs.readFileSync(titleList, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#'));
      fs.writeFileSync(shorter, lines.slice(0, -1).join('\n') + '\n');
      execFileSync(process.execPath, [path.join(__dirname, '../../hosts/web/publish.js'),
        '--link', path.join(buildDir, '../link'), '--page', path.join(__dirname, '../../hosts/web/page'),
        '--assets', cmakeCached('GLIMMERLY_ASSET_DIR'), '--first', shorter,
        '--order', path.join(__dirname, '../../hosts/web/play_order.txt'), '--fonts', cmakeCached('GLIMMERLY_FONT_DIR'),
        '--cache', cmakeCached('GLIMMERLY_PUBLISH_CACHE'), '--out', site], { stdio: 'pipe' });
      const newIndex = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
      assert.ok(oldPacks.some((url) => !newIndex.includes(url)), 'the new version has other packs');
      for (const url of oldPacks) assert.ok(fs.existsSync(path.join(site, url)), 'the previous version\'s ' + url + ' is kept');
      release();
      await waitForGame(page);
      await tapPicture(page, 'play.png');
      await waitForScreen(page, 'LevelSelect');
      assert.deepEqual((await page.evaluate(() => window.glimmerly.files())).missing, []);
      assert.deepEqual(game.errors, []);
    } finally {
      release();
      await game.context.close();
    }
  } finally {
    await republished.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});

// The layout shifts of the page's start (the sum of every shift's score not made by input).
const observeShifts = (page) => page.addInitScript(() => {
  window.glimmerlyShifts = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (!e.hadRecentInput) window.glimmerlyShifts += e.value;
  }).observe({ type: 'layout-shift', buffered: true });
});

test('no layout shift at any start: phone, tablet and desktop, upright and sideways', async (t) => {
  for (const [name, size] of [['phone', phone], ['phone sideways', turned(phone)], ['tablet', tablet],
    ['tablet in landscape', turned(tablet)], ['desktop', desktop]]) {
    await withGame(session, { ...size, beforeLoad: observeShifts }, async ({ page, errors }) => {
      // A few frames after everything is in.
      await page.waitForTimeout(300);
      const shift = await page.evaluate(() => window.glimmerlyShifts);
      t.diagnostic(name + ': layout shift ' + shift.toFixed(4));
      assert.ok(shift < 0.01, name + ': layout shift ' + shift);
      assert.deepEqual(errors, []);
    });
  }
});

test('a tablet held in landscape plays, the game upright in the middle; a phone held sideways asks to turn', async () => {
  await withGame(session, turned(tablet), async ({ page, errors }) => {
    const v = await page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      return { turn: !document.getElementById('turn').hidden, box: [c.left, c.top, c.width, c.height], buffer: window.glimmerly.size() };
    });
    assert.equal(v.turn, false, 'no turn-upright picture');
    assert.ok(Math.abs(v.box[2] / v.box[3] - 3 / 4) < 0.01 && v.buffer[0] * 4 === v.buffer[1] * 3, JSON.stringify(v));
    assert.ok(Math.abs(v.box[0] + v.box[2] / 2 - 1024 / 2) < 1, 'pillarboxed in the middle ' + JSON.stringify(v));
    await tapPicture(page, 'play.png', { touch: true });
    await waitForScreen(page, 'LevelSelect');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'char1.png' && n.actions === 0));
    await tapPicture(page, 'char1.png', { touch: true });
    await waitForScreen(page, 'Spa');
    await page.screenshot({ path: screenshotPath('load-tablet-landscape-spa.png') });
    assert.deepEqual(errors, []);
  });
  await withGame(session, turned(phone), async ({ page }) => {
    assert.equal(await page.evaluate(() => !document.getElementById('turn').hidden), true);
    await page.screenshot({ path: screenshotPath('load-phone-sideways.png') });
  });
});
