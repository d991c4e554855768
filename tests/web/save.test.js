// Saving the photo in the browser: "saved" is said only once the browser has taken the download,
// a download the browser refuses is said once in words for a grown-up, and the same photo saved
// twice downloads once.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const { startBrowser, withGame, waitForScreen, tapGrid, tapPicture } = require('./support.js');

const tablet = { width: 768, height: 1024, ratio: 1 };
const saved = 'Photo saved to your downloads.';
const refused = 'The photo could not be saved: the browser did not take the download.';

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// Presses save on the photo screen and gives the message the page shows, closing it.
async function save(page) {
  await tapGrid(page, 634, 75);
  await page.locator('#message').waitFor({ state: 'visible' });
  const text = await page.locator('#message-text').textContent();
  await page.locator('#message-ok').click();
  await page.locator('#message').waitFor({ state: 'hidden' });
  return text;
}

test('save says "saved" only for a download the browser took, a refusal once in its place, the same photo once', async () => {
  await withGame(session, tablet, async ({ page, errors }) => {
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    await waitForScreen(page, 'Splash');
    await tapPicture(page, 'play.png');
    await waitForScreen(page, 'LevelSelect');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'char1.png' && n.actions === 0),
      null, { timeout: 10000 });
    await tapPicture(page, 'char1.png');
    for (const [screen, next] of [['Spa', 'Makeup'], ['Makeup', 'Dressup'], ['Dressup', 'LastScreen']]) {
      await waitForScreen(page, screen);
      await tapGrid(page, 720, 910);
      await waitForScreen(page, next);
    }
    await tapGrid(page, 700, 890);
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
      n.children.some((c) => c.picture === 'bt_home.png')), null, { timeout: 10000 });

    // The browser refuses the download (no memory for the file): the failure, not "saved".
    await page.evaluate(() => {
      window.keptCreateObjectURL = URL.createObjectURL;
      URL.createObjectURL = () => { throw new Error('out of memory'); };
    });
    assert.equal(await save(page), refused);
    await page.waitForTimeout(300);
    assert.equal(downloads.length, 0, 'nothing downloaded');
    assert.equal(await page.locator('#message').isVisible(), false, 'the failure is said once');

    // Taken: "saved", and the download is the photo; saved again, it is not downloaded again.
    await page.evaluate(() => { URL.createObjectURL = window.keptCreateObjectURL; });
    assert.equal(await save(page), saved);
    await page.waitForEvent('download', { timeout: 5000 }).catch(() => {});
    assert.equal(downloads.length, 1, 'the photo downloads');
    const bytes = fs.readFileSync(await downloads[0].path());
    assert.deepEqual([...bytes.subarray(0, 2)], [0xff, 0xd8], 'a JPEG');
    assert.equal(await save(page), saved, 'a second press says it is saved');
    await page.waitForTimeout(500);
    assert.equal(downloads.length, 1, 'the same photo is kept once');
    assert.deepEqual(errors, []);
  });
});
