// The web build in a real browser: Debian's chromium, headless, software WebGL (SwiftShader).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const {
  startBrowser, withGame, waitForGame, findNode, waitForScreen, pagePoint, tapGrid, tapPicture, setHidden,
  screenshotPath,
} = require('./support.js');

const phone = { width: 360, height: 640, ratio: 3, touch: true }; // a 1080 × 1752 drawing buffer (the banner's 56-pixel strip is kept under it)
const tablet = { width: 768, height: 1024, ratio: 1 };
// The name a photo downloads under: the local time it left the page.
const photoName = /^Glimmerly-\d{4}-\d\d-\d\d-\d{6}\.jpg$/;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// Waits until the node with the picture has landed (no actions left on it).
async function waitForLanded(page, picture) {
  await page.waitForFunction((pic) => window.glimmerly.nodes().some((n) => n.picture === pic && n.actions === 0),
    picture, { timeout: 10000 });
}

// Waits for the grown-up gate and gives the place of its right answer among the three.
async function rightAnswer(page) {
  await page.locator('#gate').waitFor({ state: 'visible' });
  const [, a, b] = /(\d+) \+ (\d+)/.exec(await page.locator('#gate-question').textContent());
  const answers = await page.locator('#gate-answers button').allTextContents();
  return answers.indexOf(String(Number(a) + Number(b)));
}

// The width and height of JPEG bytes as the browser decodes them.
function decodedSize(page, bytes) {
  return page.evaluate(async (b64) => {
    const data = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([data], { type: 'image/jpeg' }));
    return [bitmap.width, bitmap.height];
  }, bytes.toString('base64'));
}

// The width and height a JPEG's frame header (SOF0 to SOF15) gives, or null without one.
function frameSize(bytes) {
  for (let i = 2; i + 9 <= bytes.length && bytes[i] === 0xff;) {
    const marker = bytes[i + 1];
    if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc)
      return [bytes.readUInt16BE(i + 7), bytes.readUInt16BE(i + 5)];
    i += 2 + bytes.readUInt16BE(i + 2);
  }
  return null;
}

test('the page loads with no console errors, asks nothing of another origin and shows the title', async (t) => {
  await withGame(session, phone, async ({ page, errors }) => {
    assert.deepEqual(await page.evaluate(() => window.glimmerly.size()), [1080, 1752]);
    await waitForScreen(page, 'Splash');
    await waitForLanded(page, 'music_on.png');
    const firstFrame = await page.evaluate(() => performance.getEntriesByName('glimmerly-first-frame')[0].startTime);
    t.diagnostic('first frame ' + Math.round(firstFrame) + ' ms after navigation');
    await page.screenshot({ path: screenshotPath('phone-01-title.png') });
    assert.ok(await findNode(page, (n) => n.picture === 'play.png' && n.visible), 'the play button is on the title');
    assert.deepEqual(errors, []);
    const foreign = session.requests.filter((u) => !u.startsWith(session.origin + '/'));
    assert.deepEqual(foreign, []);
  });
});

test('a tap on play reaches girl selection and a girl the next screen, on a phone by touch and on a tablet by mouse', async () => {
  for (const [name, size] of [['phone', phone], ['tablet', tablet]]) {
    await withGame(session, size, async ({ page, errors }) => {
      await waitForScreen(page, 'Splash');
      await tapPicture(page, 'play.png', { touch: !!size.touch });
      await waitForScreen(page, 'LevelSelect');
      // The girls slide in from the sides: a tap lands on the first once she stands still.
      await waitForLanded(page, 'char1.png');
      await page.screenshot({ path: screenshotPath(name + '-02-girl-selection.png') });
      // Girl selection shows the house banner: in a strip of its own, under the game, never over it.
      const boxes = await page.evaluate(() => ({
        banner: document.getElementById('banner').getBoundingClientRect().toJSON(),
        canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(),
      }));
      assert.ok(boxes.banner.height > 0, 'the banner shows');
      assert.ok(boxes.canvas.bottom <= boxes.banner.top + 0.5, JSON.stringify(boxes));
      // The first girl leads on to the next screen.
      await tapPicture(page, 'char1.png', { touch: !!size.touch });
      await waitForScreen(page, 'Spa');
      await page.screenshot({ path: screenshotPath(name + '-03-next-screen.png') });
      // Escape is the Back key there too: it asks before going home, and yes goes to the title.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.class === 'RingAlert'));
      await waitForLanded(page, 'yes_button.png');
      await tapPicture(page, 'yes_button.png', { touch: !!size.touch });
      await waitForScreen(page, 'Splash');
      assert.deepEqual(errors, []);
    });
  }
});

test('Escape on the title asks before the game closes, and leaving shows the goodbye', async () => {
  await withGame(session, tablet, async ({ page }) => {
    await waitForScreen(page, 'Splash');
    await waitForLanded(page, 'music_on.png');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.class === 'RingAlert'));
    await waitForLanded(page, 'exit_button.png');
    await page.screenshot({ path: screenshotPath('tablet-04-exit-question.png') });
    // Leaving ends the game; the page says goodbye and stays.
    await tapPicture(page, 'exit_button.png');
    await page.locator('#goodbye').waitFor({ state: 'visible' });
    assert.equal(await page.evaluate(() => window.glimmerly.dump()), null);
    await page.screenshot({ path: screenshotPath('tablet-05-goodbye.png') });
  });
});

test('the sound setting survives a reload', async () => {
  await withGame(session, tablet, async ({ page }) => {
    await waitForScreen(page, 'Splash');
    await waitForLanded(page, 'music_on.png');
    await tapPicture(page, 'music_on.png');
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('glimmerly/settings.json') || '{}').isSound === false);
    await page.reload();
    await waitForGame(page);
    await waitForScreen(page, 'Splash');
    assert.ok(await findNode(page, (n) => n.picture === 'music_off.png'), 'the title shows the sound as off');
    assert.equal(await findNode(page, (n) => n.picture === 'music_on.png'), undefined);
  });
});

test('damaged settings in local storage read as defaults and are kept aside', async () => {
  await withGame(session, tablet, async ({ page }) => {
    await page.evaluate(() => localStorage.setItem('glimmerly/settings.json', '{"isSound": tru'));
    await page.reload();
    await waitForGame(page);
    await waitForScreen(page, 'Splash');
    // The first launch's settings replace the damaged text, which waits under its own key.
    const stored = await page.evaluate(() => ({
      settings: JSON.parse(localStorage.getItem('glimmerly/settings.json')),
      damaged: localStorage.getItem('glimmerly/settings.json.damaged'),
    }));
    assert.deepEqual(stored.settings, { isFirstTime: true, isSound: true });
    assert.equal(stored.damaged, '{"isSound": tru');
    assert.ok(await findNode(page, (n) => n.picture === 'music_on.png'), 'the sound is on, as on a first launch');
  });
});

test('hiding the page pauses the game and stops the music; showing it goes on', async () => {
  await withGame(session, tablet, async ({ page }) => {
    await waitForScreen(page, 'Splash');
    // The first touch unlocks the page's audio; the title's music then plays.
    const p = await pagePoint(page, 384, 600);
    await page.mouse.click(p.x, p.y);
    await page.waitForFunction(() => {
      const a = window.glimmerly.audio();
      return a.context === 'running' && a.music && a.music.playing;
    });
    await setHidden(page, true);
    const hiddenAt = (await page.evaluate(() => window.glimmerly.dump())).time;
    await page.waitForFunction(() => window.glimmerly.audio().context !== 'running');
    await page.waitForTimeout(500);
    const still = await page.evaluate(() => ({ time: window.glimmerly.dump().time, audio: window.glimmerly.audio() }));
    assert.equal(still.time, hiddenAt, 'the game time stands still while hidden');
    assert.equal(still.audio.music.playing, false);

    await setHidden(page, false);
    await page.waitForFunction((t) => window.glimmerly.dump().time > t, hiddenAt);
    await page.waitForFunction(() => {
      const a = window.glimmerly.audio();
      return a.context === 'running' && a.music.playing;
    });
  });
});

test('the store button asks a grown-up, and nothing leaves the page without the right answer', async () => {
  await withGame(session, tablet, async ({ page, context }) => {
    const opened = [];
    // Whatever a new tab asks for is noted and goes nowhere: the machine has no outside network.
    await context.route((url) => !url.href.startsWith(session.origin + '/'), (route) => {
      opened.push(route.request().url());
      return route.abort();
    });
    await waitForScreen(page, 'Splash');
    await waitForLanded(page, 'store.png');
    const ask = async () => {
      await tapPicture(page, 'store.png');
      return rightAnswer(page);
    };

    let right = await ask();
    await page.locator('#gate-answers button').nth((right + 1) % 3).click();
    await page.locator('#gate').waitFor({ state: 'hidden' });
    await ask();
    await page.locator('#gate-close').click();
    await page.locator('#gate').waitFor({ state: 'hidden' });
    // Escape closes the question and is not the game's Back key meanwhile.
    await ask();
    await page.keyboard.press('Escape');
    await page.locator('#gate').waitFor({ state: 'hidden' });
    await page.waitForTimeout(300);
    assert.equal(await findNode(page, (n) => n.class === 'RingAlert'), undefined);
    await page.waitForTimeout(300);
    assert.equal(context.pages().length, 1, 'no new tab');
    assert.deepEqual(opened, []);

    right = await ask();
    const tab = context.waitForEvent('page');
    await page.locator('#gate-answers button').nth(right).click();
    await tab;
    await page.waitForTimeout(300);
    assert.ok(opened.some((u) => u.startsWith('https://')), opened.join(','));
    // The game went on under the dialog and is still there.
    await waitForScreen(page, 'Splash');
  });
});

test('a photo handed to the page downloads under a time-stamped name, and sharing falls back to it', async () => {
  await withGame(session, tablet, async ({ page }) => {
    // A real JPEG from the browser's own encoder stands in for the game's photo.
    const handOver = (how) => page.evaluate(async (how) => {
      const canvas = document.createElement('canvas');
      canvas.width = 64;
      canvas.height = 48;
      const g = canvas.getContext('2d');
      g.fillStyle = '#ff6fb5';
      g.fillRect(0, 0, 64, 48);
      const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/jpeg'));
      window.glimmerlyPage[how](new Uint8Array(await blob.arrayBuffer()));
    }, how);
    for (const how of ['downloadPhoto', 'sharePhoto']) {
      const [download] = await Promise.all([page.waitForEvent('download'), handOver(how)]);
      assert.match(download.suggestedFilename(), photoName);
      const bytes = fs.readFileSync(await download.path());
      assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff], how + ' gives a JPEG');
      // The same bytes decode as a 64 × 48 picture in the browser.
      assert.deepEqual(await decodedSize(page, bytes), [64, 48]);
    }
  });
});

test('from the title through every screen to the photo: save downloads it as a JPEG of the screen, share asks a grown-up first', async () => {
  for (const [name, size] of [['phone', phone], ['tablet', tablet]]) {
    await withGame(session, size, async ({ page, context, errors }) => {
      const touch = { touch: !!size.touch };
      const downloads = [];
      page.on('download', (d) => downloads.push(d));
      await waitForScreen(page, 'Splash');
      await tapPicture(page, 'play.png', touch);
      await waitForScreen(page, 'LevelSelect');
      await waitForLanded(page, 'char1.png');
      await tapPicture(page, 'char1.png', touch);
      for (const [screen, next] of [['Spa', 'Makeup'], ['Makeup', 'Dressup'], ['Dressup', 'LastScreen']]) {
        await waitForScreen(page, screen);
        await tapGrid(page, 720, 910, touch);
        await waitForScreen(page, next);
      }
      await page.screenshot({ path: screenshotPath(name + '-06-final.png') });

      await tapGrid(page, 700, 890, touch);
      // The photo menu shows once the photo has grown into its frame.
      await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
        n.children.some((c) => c.picture === 'bt_home.png')), null, { timeout: 10000 });
      // The frame comes in the screen's shape (frame_capture.png, frame_capture-9x16.png, …).
      await page.waitForFunction(() => window.glimmerly.nodes().some((n) => (n.picture || '').startsWith('frame_capture') &&
        n.actions === 0), null, { timeout: 10000 });
      await page.screenshot({ path: screenshotPath(name + '-07-photo.png') });

      await tapGrid(page, 634, 75, touch);
      await page.locator('#message').waitFor({ state: 'visible' });
      assert.equal(await page.locator('#message-text').textContent(), 'Photo saved to your downloads.');
      await page.locator('#message-ok').click();
      assert.equal(downloads.length, 1, 'save downloads the photo once');
      assert.match(downloads[0].suggestedFilename(), photoName);
      const bytes = fs.readFileSync(await downloads[0].path());
      fs.writeFileSync(screenshotPath(name + '-08-saved-photo.jpg'), bytes);
      const buffer = await page.evaluate(() => window.glimmerly.size());
      assert.deepEqual([...bytes.subarray(0, 2)], [0xff, 0xd8], 'the download starts as a JPEG');
      assert.deepEqual(frameSize(bytes), buffer);
      assert.deepEqual(await decodedSize(page, bytes), buffer);

      // Share: the gate asks, and neither waiting, "Not now" nor a wrong answer lets the photo out.
      const ask = async () => {
        await tapGrid(page, 259, 75, touch);
        return rightAnswer(page);
      };
      await ask();
      await page.waitForTimeout(300);
      assert.equal(downloads.length, 1, 'nothing leaves while the gate asks');
      await page.locator('#gate-close').click();
      await page.locator('#gate').waitFor({ state: 'hidden' });
      const right = await ask();
      await page.locator('#gate-answers button').nth((right + 1) % 3).click();
      await page.locator('#gate').waitFor({ state: 'hidden' });
      await page.waitForTimeout(300);
      assert.equal(downloads.length, 1, 'nothing left the page');
      assert.equal(context.pages().length, 1, 'no new tab');
      // The right answer shares: this browser cannot share files, so the same photo downloads.
      const [shared] = await Promise.all([page.waitForEvent('download'), ask().then((i) =>
        page.locator('#gate-answers button').nth(i).click())]);
      assert.deepEqual(fs.readFileSync(await shared.path()), bytes);
      assert.deepEqual(errors, []);
    });
  }
});
