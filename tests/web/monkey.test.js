// The monkey in the browser: the web build driven by Playwright at random, the same way for the
// same seed, judged by the monkey's rule: 30 s of game time with nothing to press and nothing
// moving is a lock-out. A short run here; scripts/reliability.sh runs long ones
// (GLIMMERLY_MONKEY_SEED, GLIMMERLY_MONKEY_EVENTS).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startBrowser, openGame, waitForGame, tapNode, pagePoint } = require('./support.js');

const seed = Number(process.env.GLIMMERLY_MONKEY_SEED || 5);
const events = Number(process.env.GLIMMERLY_MONKEY_EVENTS || 150);
const lockOutSeconds = 30;

let session;
before(async () => { session = await startBrowser(); });
after(async () => { if (session) await session.close(); });

// A small seeded generator (mulberry32): the same seed, the same events.
function generator(s) {
  let a = s >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// What there is to press (visible enabled buttons), whether anything moves, and the game time.
async function view(page) {
  return page.evaluate(() => {
    const d = window.glimmerly.dump();
    if (!d) return null;
    const nodes = window.glimmerly.nodes();
    const targets = nodes.filter((n) => n.visible && n.enabled === true && n.box && n.box[2] > 0 && n.box[3] > 0);
    const screen = (d.scene.children || []).filter((c) => c.class).map((c) => c.class).join('/') || 'Scene';
    return {
      time: d.time, paused: d.paused, screen, targets,
      moving: Boolean(d.transition) || nodes.some((n) => n.actions > 0 || n.particles),
      size: d.size,
    };
  });
}

test(`the monkey plays ${events} events (seed ${seed}) without a lock-out or a page error`, { timeout: Math.max(600000, events * 1500) }, async () => {
  const random = generator(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  let game = await openGame(session, { width: 240, height: 320, ratio: 1 });
  let { page } = game;
  const screens = new Map();
  let launches = 1, quietSince = null;
  for (let i = 0; i < events; ++i) {
    let v = await view(page);
    if (!v) {
      // The game ended (the exit question's quit): a new launch.
      await page.reload();
      await waitForGame(page);
      ++launches;
      quietSince = null;
      continue;
    }
    screens.set(v.screen, (screens.get(v.screen) || 0) + 1);
    // The dialog on top, if any: the last open one in the page.
    const dialog = await page.evaluate(() => {
      const open = [...document.querySelectorAll('.dialog')].filter((d) => !d.hidden);
      return open.length ? open[open.length - 1].id : null;
    });
    if (v.targets.length === 0 && !v.moving && !dialog) {
      if (quietSince === null) quietSince = v.time;
      assert.ok(v.time - quietSince <= lockOutSeconds,
        `lock-out on ${v.screen} (seed ${seed}, event ${i}): nothing to press and nothing moving for ${lockOutSeconds} s of game time`);
    } else {
      quietSince = null;
    }
    if (dialog === 'gate') {
      // A grown-up's question: any answer, or closed.
      const buttons = page.locator('#gate-answers button');
      if (random() < 0.5 && (await buttons.count()) > 0) await buttons.nth(Math.floor(random() * 3)).click();
      else await page.keyboard.press('Escape');
      continue;
    }
    if (dialog === 'message') {
      // A message: OK, or Escape.
      if (random() < 0.5) await page.locator('#message-ok').click();
      else await page.keyboard.press('Escape');
      continue;
    }
    const r = random();
    const [w, h] = v.size;
    if (r < 0.55 && v.targets.length) {
      await tapNode(page, pick(v.targets));
    } else if (r < 0.75) {
      const p = await pagePoint(page, random() * w, random() * h);
      await page.mouse.click(p.x, p.y);
    } else if (r < 0.88) {
      const a = await pagePoint(page, random() * w, random() * h);
      const b = await pagePoint(page, random() * w, random() * h);
      await page.mouse.move(a.x, a.y);
      await page.mouse.down();
      await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 3 });
      await page.mouse.move(b.x, b.y, { steps: 3 });
      await page.mouse.up();
    } else if (r < 0.93) {
      await page.keyboard.press('Escape');
    } else {
      await page.waitForTimeout(300);
    }
    await page.waitForTimeout(30);
  }
  assert.deepEqual(game.errors, [], 'no error on the page');
  await game.context.close();
  const reached = [...screens.keys()].sort().join(', ');
  console.log(`browser monkey: seed ${seed}, ${events} events over ${launches} launches, no lock-out; screens: ${reached}`);
});
