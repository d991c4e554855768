// The game's own questions (the exit question on the title, the home question on a screen), drawn
// on the canvas, answered by the keyboard: Escape closes one as its "No" or "Not now", Tab goes
// round its answers and Enter takes one; the page names it to screen readers while it is shown.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startBrowser, withGame, waitForScreen, tapPicture, screenshotPath } = require('./support.js');

const desktop = { width: 1280, height: 800, ratio: 1 };

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

const alertShown = (page) => page.evaluate(() => window.glimmerly.nodes().some((n) => n.class === 'RingAlert'));
const focusedWords = (page) => page.evaluate(() => document.activeElement && document.activeElement.textContent);

// Opens the question with Escape and waits for its pop-in to end and the page to lay its answers.
async function openWithEscape(page, words) {
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', { name: words }).waitFor({ state: 'visible', timeout: 5000 });
  await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.class === 'RingAlert' && n.actions === 0 &&
    n.children.every((c) => c.actions === 0)), null, { timeout: 5000 });
}

test('on the title Escape asks, Escape again closes; Tab goes round its answers, and Enter on Exit ends the game', async () => {
  await withGame(session, desktop, async ({ page, errors }) => {
    await waitForScreen(page, 'Splash');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'music_on.png' && n.actions === 0));
    const question = 'Leave the game? Come back soon!';
    await openWithEscape(page, question);
    assert.equal(await alertShown(page), true);
    // Named to screen readers while it is shown, the focus on its safe answer.
    assert.match(await page.getAttribute('#canvas', 'aria-label'), /Leave the game\?/);
    assert.match(await page.locator('#announce').textContent(), /Leave the game\? .*Not now or Exit/);
    assert.equal(await focusedWords(page), 'Not now');
    const focused = [];
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      focused.push(await focusedWords(page));
    }
    assert.deepEqual(focused, ['Exit', 'Not now', 'Exit']);
    // The answers lie over their pictures on the canvas.
    const over = await page.evaluate(() => {
      const exit = window.glimmerly.nodes().find((n) => n.picture === 'exit_button.png');
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      const b = document.querySelector('#game-question button[data-answer="1"]').getBoundingClientRect();
      const sx = r.width / c.width, sy = r.height / c.height;
      return [b.left - (r.left + exit.box[0] * sx), b.top - (r.top + (c.height - exit.box[1] - exit.box[3]) * sy)];
    });
    assert.ok(Math.abs(over[0]) < 2 && Math.abs(over[1]) < 2, 'the Exit answer is off its picture by ' + over);
    await page.screenshot({ path: screenshotPath('question-01-exit-question-keys.png') });

    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.glimmerly.nodes().some((n) => n.class === 'RingAlert'), null, { timeout: 5000 });
    assert.equal(await page.locator('#game-question').isHidden(), true);
    assert.match(await page.getAttribute('#canvas', 'aria-label'), /Title/);
    // Enter on "Not now" is "Not now" too.
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
      n.children.some((c) => c.picture === 'store.png')), null, { timeout: 10000 });
    await openWithEscape(page, question);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !window.glimmerly.nodes().some((n) => n.class === 'RingAlert'), null, { timeout: 5000 });

    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
      n.children.some((c) => c.picture === 'store.png')), null, { timeout: 10000 });
    await openWithEscape(page, question);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.locator('#goodbye').waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await page.locator('#game-question').isHidden(), true);
    assert.deepEqual(errors, []);
  });
});

test('on the spa Escape asks the home question; Tab reaches Yes, and Enter goes home', async () => {
  await withGame(session, desktop, async ({ page, errors }) => {
    await waitForScreen(page, 'Splash');
    await tapPicture(page, 'play.png');
    await waitForScreen(page, 'LevelSelect');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'char1.png' && n.actions === 0));
    await tapPicture(page, 'char1.png');
    await waitForScreen(page, 'Spa');
    await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
      n.children.some((c) => c.picture === 'menu.png')), null, { timeout: 10000 });
    await openWithEscape(page, 'Go back home? Your friend will wait!');
    assert.equal(await focusedWords(page), 'No');
    await page.keyboard.press('Tab');
    assert.equal(await focusedWords(page), 'Yes');
    await page.screenshot({ path: screenshotPath('question-02-home-question-keys.png') });
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'Splash');
    assert.equal(await page.locator('#game-question').isHidden(), true);
    assert.deepEqual(errors, []);
  });
});
