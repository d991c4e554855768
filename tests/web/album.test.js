// The album in the browser: a photo taken is in the album after a reload and offline, and a
// browser storage that refuses the album is said to a grown-up once.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startBrowser, openGame, waitForScreen, tapGrid, tapPicture, playToPhoto } = require('./support.js');

const tablet = { width: 768, height: 1024, ratio: 1 };

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// From the title to the photo shown on the final look, then (after `onPhoto`) home to the title.
async function takePhoto(page, onPhoto = async () => {}) {
  await playToPhoto(page);
  await onPhoto();
  await tapGrid(page, 134, 75);
  await waitForScreen(page, 'Splash');
}

// The album's photos on its first page, by the names the cards' pictures carry.
async function albumPhotos(page) {
  await waitForScreen(page, 'Splash');
  await tapPicture(page, 'album.png');
  await waitForScreen(page, 'Album');
  return page.evaluate(() => window.glimmerly.nodes().filter((n) => n.picture === 'album_card.png')
    .map((n) => (n.children[0] || {}).picture));
}

// Waits until the album's last write to IndexedDB is over.
async function albumWritten(page) {
  await page.waitForFunction(() => {
    const state = window.Module && window.Module.albumSync;
    return state && !state.running && !state.again;
  }, null, { timeout: 10000 });
}

test('a photo stays in the album after a reload and offline', async () => {
  const context = await session.browser.newContext({ viewport: { width: tablet.width, height: tablet.height } });
  try {
    const first = await openGame(session, { context });
    await takePhoto(first.page);
    await albumWritten(first.page);
    const taken = await albumPhotos(first.page);
    assert.equal(taken.length, 1);
    assert.match(taken[0], /^photo-\d{8}-\d{6}-\d{3}\.jpg$/);
    // The worker keeps the build for the offline visit.
    await first.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const worker = navigator.serviceWorker.controller || (await navigator.serviceWorker.getRegistration()).active;
        if ((await caches.keys()).length && worker && worker.state === 'activated') return;
        await new Promise((r) => setTimeout(r, 100));
      }
    });
    await first.page.close();

    const again = await openGame(session, { context });
    assert.deepEqual(await albumPhotos(again.page), taken, 'after a reload');
    await again.page.close();

    await context.setOffline(true);
    const offline = await openGame(session, { context });
    assert.deepEqual(await albumPhotos(offline.page), taken, 'offline');
    assert.deepEqual(offline.errors, []);
  } finally {
    await context.close();
  }
});

test('a browser storage that refuses the album is said once, and the game goes on', async () => {
  const context = await session.browser.newContext({ viewport: { width: tablet.width, height: tablet.height } });
  try {
    const { page } = await openGame(session, {
      context,
      // The origin's quota is used up: every write of IndexedDB fails as a full one does.
      beforeLoad: (p) => p.addInitScript(() => {
        IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      }),
    });
    const messages = [];
    const closeMessages = async () => {
      if (await page.locator('#message').isVisible()) {
        messages.push(await page.locator('#message-text').textContent());
        await page.locator('#message-ok').click();
      }
    };
    for (let i = 0; i < 2; ++i) {
      await takePhoto(page, async () => {
        await page.waitForTimeout(500);
        await closeMessages();
      });
    }
    assert.equal(messages.length, 1, JSON.stringify(messages));
    assert.match(messages[0], /storage for Glimmerly is full/);
    // This visit's album still holds both.
    assert.equal((await albumPhotos(page)).length, 2);
  } finally {
    await context.close();
  }
});
