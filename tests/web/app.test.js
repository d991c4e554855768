// The web build as a phone app: loading on a slow line, the second visit and offline play,
// installability, every orientation and window size, the banner's strip, keys and the browser's
// Back, and a failed download.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const {
  startBrowser, launchProfile, openGame, withGame, waitForGame, findNode, waitForScreen, tapGrid, tapPicture, screenshotPath,
  devices, turned, laterPacksHeld, playToPhoto,
} = require('./support.js');

const { phone, tablet, desktop } = devices;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// The canvas's box on the page, its drawing buffer, and whether the turn-upright picture shows.
function view(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      box: { left: r.left, top: r.top, width: r.width, height: r.height },
      stage: { left: stage.left, top: stage.top, width: stage.width, height: stage.height },
      buffer: [c.width, c.height],
      turn: !document.getElementById('turn').hidden,
    };
  });
}

// The game upright and unstretched: the box has the buffer's shape, fits the stage, is centred
// in it and touches two of its sides.
function assertFitted(v, what) {
  const detail = what + ': ' + JSON.stringify(v);
  assert.ok(v.buffer[0] < v.buffer[1], 'upright ' + detail);
  assert.ok(Math.abs(v.box.width / v.box.height - v.buffer[0] / v.buffer[1]) < 0.01, 'unstretched ' + detail);
  assert.ok(v.box.width <= v.stage.width + 0.5 && v.box.height <= v.stage.height + 0.5, 'inside the stage ' + detail);
  assert.ok(Math.abs(v.box.width - v.stage.width) < 1 || Math.abs(v.box.height - v.stage.height) < 1, 'as large as fits ' + detail);
  const centre = (b) => [b.left + b.width / 2, b.top + b.height / 2];
  const [cx, cy] = centre(v.box);
  const [sx, sy] = centre(v.stage);
  assert.ok(Math.abs(cx - sx) < 1 && Math.abs(cy - sy) < 1, 'centred ' + detail);
}

async function waitForAlert(page) {
  await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.class === 'RingAlert'), null, { timeout: 5000 });
}

test('on a throttled line the title comes first: figures for bytes and time before its first frame', async (t) => {
  const profiles = [['10 Mbit/s, 40 ms', { latency: 40, bits: 10e6, cpu: 1 }]];
  for (const [name, p] of profiles) {
    const game = await openGame(session, {
      ...phone,
      wait: false,
      beforeLoad: async (page) => {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
          { offline: false, latency: p.latency, downloadThroughput: p.bits / 8, uploadThroughput: p.bits / 8 });
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: p.cpu });
      },
    });
    try {
      const { page } = game;
      await page.waitForFunction(() => performance.getEntriesByName('glimmerly-first-frame').length > 0, null, { timeout: 30000 });
      const figures = await page.evaluate(() => {
        const first = performance.getEntriesByName('glimmerly-first-frame')[0].startTime;
        const nav = performance.getEntriesByType('navigation')[0];
        let bytes = nav.transferSize;
        for (const r of performance.getEntriesByType('resource')) if (r.responseEnd <= first) bytes += r.transferSize;
        return { first, bytes, files: window.glimmerly.files() };
      });
      await page.screenshot({ path: screenshotPath('app-01-first-frame.png') });
      t.diagnostic(name + ': first frame ' + Math.round(figures.first) + ' ms, ' + (figures.bytes / 1024).toFixed(0) +
          ' KiB before it');
      // The title's pack holds everything the title opens.
      assert.deepEqual(figures.files.missing, []);
      await waitForGame(page);
      assert.deepEqual((await page.evaluate(() => window.glimmerly.files())).missing, []);
      // The engine's script and wasm came compressed.
      const engine = session.responses.filter((r) => /glimmerly\.[0-9a-f]{12}\.(js|wasm)$/.test(r.url));
      assert.ok(engine.length >= 2 && engine.every((r) => r.encoding === 'gzip' || r.encoding === 'br'), JSON.stringify(engine));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  }
});

test('each screen downloads the one picture set its size needs, and the game finds every picture in it', async () => {
  // 412 × 915 at 2.625: a buffer of 982 × 2048, the grid at 1.28, nearest 1.41; a tablet at 2:
  // 1452 × 1936, the grid at 1.89, nearest 2; a desktop window at 1: 558 × 744, the grid at 0.73.
  for (const [size, folder] of [[phone, '1.41x'], [tablet, '2x'], [desktop, '.']]) {
    const from = session.responses.length;
    const game = await openGame(session, size);
    try {
      const { page } = game;
      const shown = await page.evaluate(() => ({ set: window.glimmerly.pictureSet(), files: window.glimmerly.files(), sets: self.glimmerlyBuild.sets }));
      assert.equal(shown.set.folder, folder, JSON.stringify(size));
      const packUrl = /\/([a-z]+\.[0-9a-f]{12}\.pack)$/;
      const fetched = new Set(session.responses.slice(from).map((r) => packUrl.exec(r.url)).filter(Boolean).map((m) => m[1]));
      const own = shown.sets.find((s) => s.folder === folder).packs.map((p) => p.url);
      assert.deepEqual([...fetched].sort(), [...own].sort(), 'the packs fetched at ' + JSON.stringify(size));
      // Its pictures are the set's own, and none was missing.
      assert.deepEqual(shown.files.missing, []);
      const pictures = shown.files.opened.filter((n) => n.endsWith('.png'));
      assert.ok(pictures.length > 0 && pictures.every((n) => folder === '.' ? !n.includes('/') : n.startsWith(folder + '/')), JSON.stringify(pictures));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  }
});

test('a press before girl selection\'s pack is in waits with a small loader and is acted on once it is; the title\'s music starts when it arrives', async () => {
  const { hold, release } = laterPacksHeld();
  const game = await openGame(session, { ...phone, wait: false, beforeLoad: hold });
  try {
    const { page } = game;
    await page.waitForFunction(() => window.glimmerly && window.glimmerly.dump() !== null);
    await waitForScreen(page, 'Splash');
    await tapPicture(page, 'play.png', { touch: true });
    await page.locator('#waiting').waitFor({ state: 'visible' });
    await page.screenshot({ path: screenshotPath('app-02-waiting-loader.png') });
    await page.waitForTimeout(500);
    assert.ok(await findNode(page, (n) => n.class === 'Splash'), 'the title stays while its next screens are on the way');
    assert.equal(await page.getAttribute('#waiting-progress', 'role'), 'progressbar');
    // The title asked for its music, which is still on its way: it waits, and plays once it is in.
    const before = await page.evaluate(() => window.glimmerly.audio());
    assert.equal(before.music && before.music.path, '/assets/mainmusic.wav', JSON.stringify(before));
    assert.equal(before.music.playing, false);
    release();
    await waitForGame(page);
    await page.locator('#waiting').waitFor({ state: 'hidden' });
    await page.waitForFunction(() => {
      const a = window.glimmerly.audio();
      return a.context === 'running' && a.music && a.music.playing;
    });
    // The press made while waiting plays: no second tap.
    await waitForScreen(page, 'LevelSelect');
    assert.deepEqual((await page.evaluate(() => window.glimmerly.files())).missing, []);
    assert.deepEqual(game.errors, []);
  } finally {
    release();
    await game.context.close();
  }
});

test('a failed download says so with a retry button, and the retry starts the game', async () => {
  let fail = true;
  const game = await openGame(session, {
    ...phone,
    wait: false,
    beforeLoad: (page) => page.route(/title\.[0-9a-f]{12}\.pack$/, (route) => (fail ? route.abort('internetdisconnected') : route.continue())),
  });
  try {
    const { page } = game;
    await page.locator('#loading-retry').waitFor({ state: 'visible' });
    assert.match(await page.locator('#loading-text').textContent(), /could not finish downloading/);
    await page.screenshot({ path: screenshotPath('app-03-retry.png') });
    fail = false;
    await page.locator('#loading-retry').click();
    await waitForGame(page);
    await waitForScreen(page, 'Splash');
    assert.equal(await page.locator('#loading').isHidden(), true);
  } finally {
    await game.context.close();
  }
});

test('after one visit the next downloads nothing, and with the network cut the game plays from the title to the photo', async () => {
  const context = await session.browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio, hasTouch: true,
  });
  try {
    const first = await openGame(session, { context });
    // The worker has kept the whole build.
    await first.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const keys = await caches.keys();
        const worker = navigator.serviceWorker.controller || (await navigator.serviceWorker.getRegistration()).active;
        if (keys.length && worker && worker.state === 'activated') return;
        await new Promise((r) => setTimeout(r, 100));
      }
    });
    await first.page.close();

    const from = session.responses.length;
    const second = await openGame(session, { context });
    await waitForScreen(second.page, 'Splash');
    const again = session.responses.slice(from);
    const bodies = again.reduce((s, r) => s + r.bytes, 0);
    assert.equal(bodies, 0, 'the second visit downloaded ' + JSON.stringify(again.filter((r) => r.bytes)));
    assert.ok(again.every((r) => r.status === 304), JSON.stringify(again));
    await second.page.close();

    await context.setOffline(true);
    const offline = await openGame(session, { context });
    await playToPhoto(offline.page, { touch: true });
    await offline.page.screenshot({ path: screenshotPath('app-04-offline-photo.png') });
    assert.deepEqual(offline.errors, []);
  } finally {
    await context.close();
  }
});

test('Chromium reads the manifest as installable, with PNG icons 192, 512 and a maskable one', async () => {
  // Installing needs a profile of its own: Playwright's usual contexts count as incognito.
  const context = await launchProfile({ viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.ratio });
  try {
    const { page } = await openGame(session, { context });
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.orientation, 'portrait');
    const icons = manifest.icons.map((i) => i.sizes + ' ' + i.purpose + ' ' + i.type);
    assert.deepEqual(icons.sort(), ['192x192 any image/png', '512x512 any image/png', '512x512 maskable image/png']);
    for (const icon of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return bitmap.width + 'x' + bitmap.height;
      }, icon.src);
      assert.equal(size, icon.sizes, icon.src);
    }
  } finally {
    await context.close();
  }
});

test('turned, resized, narrowed and widened, the game stays upright and unstretched, and a tap still presses play', async () => {
  const cases = [
    ['phone', phone, [turned(phone), phone]],
    ['tablet-from-landscape', turned(tablet), [tablet, turned(tablet), tablet]],
    ['desktop', desktop, [{ width: 500, height: 900 }, { width: 1600, height: 700 }]],
  ];
  for (const [name, start, steps] of cases) {
    await withGame(session, start, async ({ page, errors }) => {
      await waitForScreen(page, 'Splash');
      let v = await view(page);
      const buffer = v.buffer;
      assert.ok(buffer[0] <= 1536 && buffer[1] <= 2048, 'the buffer is capped: ' + buffer);
      let i = 0;
      await page.screenshot({ path: screenshotPath('app-05-' + name + '-' + i + '.png') });
      for (const size of steps) {
        await page.setViewportSize({ width: size.width, height: size.height });
        // The page has seen the new size and laid out for it (two frames on).
        await page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h, [size.width, size.height]);
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        v = await view(page);
        await page.screenshot({ path: screenshotPath('app-05-' + name + '-' + (++i) + '.png') });
        assert.deepEqual(v.buffer, buffer, 'the buffer stays');
        // A phone held sideways (under 600 CSS pixels high); a tablet plays in landscape.
        const sideways = size.width > size.height && size.height < 600;
        assert.equal(v.turn, !!start.touch && sideways, 'the turn-upright picture only on a phone held sideways');
        if (!v.turn) assertFitted(v, name + ' ' + size.width + 'x' + size.height);
      }
      await tapPicture(page, 'play.png', { touch: !!start.touch });
      await waitForScreen(page, 'LevelSelect');
      assert.deepEqual(errors, []);
    });
  }
});

test('the banner comes and goes in a strip of its own: the game\'s box never changes', async () => {
  await withGame(session, phone, async ({ page }) => {
    await waitForScreen(page, 'Splash');
    const title = await view(page);
    assert.equal(await page.locator('#banner').evaluate((b) => b.classList.contains('on')), false);
    await tapPicture(page, 'play.png', { touch: true });
    await waitForScreen(page, 'LevelSelect');
    await page.waitForFunction(() => document.getElementById('banner').classList.contains('on'));
    const girls = await view(page);
    await page.screenshot({ path: screenshotPath('app-06-banner.png') });
    assert.deepEqual(girls.box, title.box);
    const banner = await page.locator('#banner').boundingBox();
    assert.ok(girls.box.top + girls.box.height <= banner.y + 0.5, 'the banner is under the game');
  });
});

test('on a notched phone the safe areas stay clear of the game and the banner\'s words', async () => {
  const insets = { top: 44, bottom: 34, left: 0, right: 0 };
  const game = await openGame(session, {
    ...phone,
    beforeLoad: async (page) => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    },
  });
  try {
    const { page } = game;
    await waitForScreen(page, 'Splash');
    await page.evaluate(() => window.glimmerlyPage.showBanner(true));
    const boxes = await page.evaluate(() => ({
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      words: document.querySelector('#banner .words').getBoundingClientRect().toJSON(),
    }));
    await page.screenshot({ path: screenshotPath('app-10-safe-areas.png') });
    assert.ok(boxes.canvas.top >= insets.top - 0.5, JSON.stringify(boxes));
    assert.ok(boxes.canvas.bottom <= boxes.words.top, JSON.stringify(boxes));
    assert.ok(boxes.words.bottom <= phone.height - insets.bottom + 0.5, JSON.stringify(boxes));
    assertFitted(await view(page), 'safe areas');
  } finally {
    await game.context.close();
  }
});

test('Tab, Enter and Space do nothing; Escape asks; the grown-up\'s question keeps the focus; browser Back asks', async () => {
  await withGame(session, desktop, async ({ page, errors }) => {
    await waitForScreen(page, 'Splash');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'music_on.png' && n.actions === 0));
    for (const key of ['Tab', 'Enter', 'Space', 'Shift', 'a']) await page.keyboard.press(key);
    await page.waitForTimeout(400);
    assert.equal(await findNode(page, (n) => n.class === 'RingAlert'), undefined, 'no question for other keys');
    await page.keyboard.press('Escape');
    await waitForAlert(page);
    await page.screenshot({ path: screenshotPath('app-07-escape-asks.png') });
    // "Not now" closes the question again.
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'not_now_button.png' && n.actions === 0));
    await tapPicture(page, 'not_now_button.png');
    await page.waitForFunction(() => !window.glimmerly.nodes().some((n) => n.class === 'RingAlert'), null, { timeout: 5000 });
    // The screen's menus come back once the answer has been taken in, a few frames later.
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
      n.children.some((c) => c.picture === 'store.png')), null, { timeout: 10000 });

    // The store button asks a grown-up: Tab goes round the question's own buttons only.
    await tapPicture(page, 'store.png');
    await page.locator('#gate').waitFor({ state: 'visible' });
    const focused = [];
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Tab');
      focused.push(await page.evaluate(() => document.getElementById('gate').contains(document.activeElement)));
    }
    assert.deepEqual(focused, [true, true, true, true, true, true]);
    assert.equal(await page.evaluate(() => document.getElementById('stage').inert), true, 'the game is inert behind it');
    await page.screenshot({ path: screenshotPath('app-08-gate.png') });
    await page.keyboard.press('Escape');
    await page.locator('#gate').waitFor({ state: 'hidden' });

    // The browser's Back asks the game's own question; the page stays.
    const url = page.url();
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await waitForAlert(page);
    assert.equal(page.url(), url);
    await page.screenshot({ path: screenshotPath('app-09-back-asks.png') });
    assert.deepEqual(errors, []);
  });
});

test('a message shown over the grown-up\'s question is on top and takes the keys; the question answers after it', async () => {
  await withGame(session, desktop, async ({ page, errors }) => {
    await waitForScreen(page, 'Splash');
    // The title's buttons have come in and stand still.
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'music_on.png' && n.actions === 0));
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible && n.actions === 0 &&
      n.children.some((c) => c.picture === 'store.png')), null, { timeout: 10000 });
    await tapPicture(page, 'store.png');
    await page.locator('#gate').waitFor({ state: 'visible' });
    // The game's message, as a save pressed in the same frame as the store shows it.
    await page.evaluate(() => window.glimmerlyPage.showMessage('Photo saved to File manager.', 'Glimmerly'));
    await page.locator('#message').waitFor({ state: 'visible' });
    const state = () => page.evaluate(() => {
      const card = document.querySelector('#message .card').getBoundingClientRect();
      const under = document.elementFromPoint(card.x + card.width / 2, card.y + card.height / 2);
      const inside = (id) => document.getElementById(id).contains(document.activeElement);
      return { onTop: under && under.closest('.dialog') ? under.closest('.dialog').id : null,
        focusInMessage: inside('message'), focusInGate: inside('gate'),
        gateInert: document.getElementById('gate').inert, gateShown: !document.getElementById('gate').hidden };
    });
    assert.deepEqual(await state(), { onTop: 'message', focusInMessage: true, focusInGate: false, gateInert: true, gateShown: true });
    await page.screenshot({ path: screenshotPath('app-10-message-over-gate.png') });
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      assert.equal((await state()).focusInMessage, true, 'Tab stays in the dialog on top');
    }
    // Escape closes the message only; the question is back, with the focus and the keys.
    await page.keyboard.press('Escape');
    await page.locator('#message').waitFor({ state: 'hidden' });
    const after = await state();
    assert.equal(after.gateShown, true, 'the question stays open');
    assert.equal(after.gateInert, false);
    assert.equal(after.focusInGate, true);
    await page.keyboard.press('Escape');
    await page.locator('#gate').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => document.getElementById('stage').inert), false, 'the game answers again');
    assert.deepEqual(errors, []);
  });
});

test('the page is labelled for screen readers and the message box is a labelled modal dialog', async () => {
  await withGame(session, phone, async ({ page }) => {
    await waitForScreen(page, 'Splash');
    assert.match(await page.getAttribute('#canvas', 'aria-label'), /Title/);
    await tapPicture(page, 'play.png', { touch: true });
    await waitForScreen(page, 'LevelSelect');
    await page.waitForFunction(() => /Choose a girl/.test(document.getElementById('canvas').getAttribute('aria-label')));
    assert.match(await page.locator('#announce').textContent(), /Choose a girl/);
    assert.equal(await page.getAttribute('#announce', 'aria-live'), 'polite');
    for (const [id, role] of [['message', 'alertdialog'], ['gate', 'dialog']]) {
      assert.equal(await page.getAttribute('#' + id, 'role'), role);
      assert.equal(await page.getAttribute('#' + id, 'aria-modal'), 'true');
      assert.ok(await page.getAttribute('#' + id, 'aria-labelledby'));
    }
    assert.equal(await page.getAttribute('#loading-progress', 'role'), 'progressbar');
    assert.ok((await page.getAttribute('meta[name=description]', 'content')).length > 40);
  });
});
