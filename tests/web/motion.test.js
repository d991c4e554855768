// The system's ask for less motion reaches the game: screens fade in where they stand instead of
// sliding, the title's play button holds still and the girls fade in at their places.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startBrowser, openGame, waitForScreen, tapPicture, screenshotPath } = require('./support.js');

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// From the title to girl selection: the transitions seen on every frame on the way, and the
// play button's angles on the title.
async function playToGirls(reducedMotion) {
  const context = await session.browser.newContext({ viewport: { width: 768, height: 1024 }, reducedMotion });
  const game = await openGame(session, { context });
  try {
    const { page } = game;
    await waitForScreen(page, 'Splash');
    const angles = await page.evaluate(() => new Promise((resolve) => {
      const seen = new Set();
      const start = performance.now();
      const look = () => {
        const play = window.glimmerly.nodes().find((n) => n.picture === 'play.png');
        if (play) seen.add(Math.round(play.rotation || 0));
        if (performance.now() - start < 2500) requestAnimationFrame(look);
        else resolve([...seen]);
      };
      look();
    }));
    await page.evaluate(() => {
      window.seenTransitions = [];
      const look = () => {
        const t = window.glimmerly.dump().transition;
        if (t) window.seenTransitions.push(t.from);
        requestAnimationFrame(look);
      };
      look();
    });
    await tapPicture(page, 'play.png');
    await waitForScreen(page, 'LevelSelect');
    // Where the first girl is seen until she has settled.
    const places = await page.evaluate(() => new Promise((resolve) => {
      const seen = new Set();
      const look = () => {
        const girl = window.glimmerly.nodes().find((n) => n.picture === 'char1.png');
        if (girl) seen.add(Math.round(girl.box[0]));
        if (!girl || girl.actions > 0) requestAnimationFrame(look);
        else resolve([...seen]);
      };
      look();
    }));
    await page.screenshot({ path: screenshotPath('motion-' + reducedMotion + '-girls.png') });
    assert.deepEqual(game.errors, []);
    return { angles, places, transitions: [...new Set(await page.evaluate(() => window.seenTransitions))] };
  } finally {
    await context.close();
  }
}

test('with reduced motion asked for, screens fade in and the play button holds still; without, they slide', async () => {
  const calm = await playToGirls('reduce');
  assert.deepEqual(calm.transitions, ['none'], 'a fade, from no edge');
  assert.deepEqual(calm.angles, [0], 'the play button holds still');
  assert.equal(calm.places.length, 1, 'the girl fades in at her place: ' + calm.places);
  const lively = await playToGirls('no-preference');
  assert.deepEqual(lively.transitions, ['left'], 'a slide from the left');
  assert.ok(lively.angles.length > 1, 'the play button wobbles: ' + lively.angles);
  assert.ok(lively.places.length > 1, 'the girl slides in: ' + lively.places);
});
