#!/usr/bin/env node
// The tour's frame times in the browser beside the native build, at the same drawing-buffer size:
// scripts/tour.play played in real time in headless chromium (software WebGL) with the mouse,
// every frame timed, then the same script through the release build's screen_bench at that size
// (two pinned cores, LP_NUM_THREADS=2). Prints p50, p95, p99 and the worst of each, and frames over
// 16.7 ms.
//   node bench/web/tour.js [--css 360x640] [--ratio 3] [--script scripts/tour.play]
// (after the web preset, and the release preset's bench/screens/screen_bench); bench/web/measure.js
// prints this table after its own.
//
// In the browser a frame's "work" is the page's animation-frame callback (the game's frame and
// its GL calls handed to the GPU process); its "period" is the time from one callback to the
// next, which also holds the GPU process's drawing when that is what holds the page back.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { startBrowser, openGame, waitForGame, pagePoint } = require('../../tests/web/support.js');

const root = path.resolve(__dirname, '../..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const [cssW, cssH] = arg('--css', '360x640').split('x').map(Number);
const ratio = Number(arg('--ratio', '3'));
const script = path.resolve(root, arg('--script', 'scripts/tour.play'));
const screenBench = process.env.GLIMMERLY_SCREEN_BENCH || path.join(root, 'build/release/bench/screens/screen_bench');
const frameSeconds = 1 / 60;

// The script's commands the browser can play: waits, taps, drags and the Back key; shots and
// dumps take no game time and are left out.
function commands(file) {
  const out = [];
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [verb, ...rest] = line.split(/\s+/);
    if (rest[0] === 'px') throw new Error('Failed to play \'' + file + '\': pixel points ("' + line + '") are not supported here.');
    const n = rest.map(Number);
    if (verb === 'wait') out.push({ verb, seconds: n[0] });
    else if (verb === 'tap') out.push({ verb, x: n[0], y: n[1] });
    else if (verb === 'drag') out.push({ verb, x: n[0], y: n[1], x2: n[2], y2: n[3], seconds: n[4] });
    else if (verb === 'key' && rest[0] === 'back') out.push({ verb: 'back' });
  }
  return out;
}

function percentiles(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (p) => v[Math.min(v.length - 1, Math.floor(p * v.length))];
  return { n: v.length, p50: at(0.5), p95: at(0.95), p99: at(0.99), worst: v[v.length - 1], over: v.filter((x) => x > 16.7).length };
}

// Times every animation-frame callback of the page from before its first script runs.
function timeFrames() {
  const frames = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => raf((t) => {
    const start = performance.now();
    try {
      fn(t);
    } finally {
      frames.push([start, performance.now() - start]);
    }
  });
  window.glimmerlyFrames = frames;
}

async function playInBrowser(page, list) {
  const [w, h] = await page.evaluate(() => window.glimmerly.dump().size);
  const at = (x, y) => pagePoint(page, x * w / 768, y * h / 1024);
  for (const c of list) {
    if (c.verb === 'wait') await page.waitForTimeout(c.seconds * 1000);
    else if (c.verb === 'tap') {
      const p = await at(c.x, c.y);
      await page.mouse.click(p.x, p.y);
    } else if (c.verb === 'drag') {
      const from = await at(c.x, c.y), to = await at(c.x2, c.y2);
      const steps = Math.max(1, Math.round(c.seconds / frameSeconds));
      const started = Date.now();
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let i = 1; i <= steps; ++i) {
        await page.mouse.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        // One step a frame, in real time.
        const due = started + i * frameSeconds * 1000;
        const left = due - Date.now();
        if (left > 0) await page.waitForTimeout(left);
      }
      await page.mouse.up();
    } else if (c.verb === 'back') await page.evaluate(() => Module._glimmerly_back());
  }
}

function nativeFrames(width, height) {
  if (!fs.existsSync(screenBench)) return null;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-tour-')), 'frames.txt');
  execFileSync('taskset', ['-c', '0,1', screenBench, '--size', width + 'x' + height, '--script', script, '--repeat', '1',
    '--shortcuts-only', '--frames-out', file],
  { stdio: ['ignore', 'ignore', 'ignore'], env: { ...process.env, LP_NUM_THREADS: '2' } });
  // One frame a line (its index, then its milliseconds); every frame after the title's first.
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => /^\d+\s/.test(l));
  return lines.slice(1).map((l) => Number(l.split(/\s+/)[1]));
}

// Plays the tour in the browser and natively and prints the table.
async function tourFigures() {
  const list = commands(script);
  const session = await startBrowser();
  let browser, size;
  try {
    const { page, context } = await openGame(session, {
      width: cssW, height: cssH, ratio, wait: false, beforeLoad: (p) => p.addInitScript(timeFrames),
    });
    try {
      await waitForGame(page);
      size = await page.evaluate(() => window.glimmerly.size());
      const first = await page.evaluate(() => performance.getEntriesByName('glimmerly-first-frame')[0].startTime);
      await playInBrowser(page, list);
      const frames = await page.evaluate(() => window.glimmerlyFrames);
      // After the title's first frame, as natively.
      const after = frames.filter(([start]) => start > first);
      const periods = after.slice(1).map(([start], i) => start - after[i][0]);
      browser = { work: percentiles(after.map(([, ms]) => ms)), period: percentiles(periods) };
    } finally {
      await context.close();
    }
  } finally {
    await session.close();
  }
  const native = nativeFrames(size[0], size[1]);
  const ms = (x) => x.toFixed(2);
  const row = (name, s) => console.log('| ' + name + ' | ' + s.n + ' | ' + ms(s.p50) + ' | ' + ms(s.p95) + ' | ' + ms(s.p99) + ' | ' +
    ms(s.worst) + ' | ' + s.over + ' |');
  console.log('| tour at ' + size[0] + ' × ' + size[1] + ' (css ' + cssW + ' × ' + cssH + ' at ' + ratio + '×), ms | frames | p50 | p95 | p99 | worst | over 16.7 |');
  console.log('|---|---:|---:|---:|---:|---:|---:|');
  row('browser, frame callback (work)', browser.work);
  row('browser, callback to callback (period)', browser.period);
  if (native) row('native headless, 2 cores (work to glFinish)', percentiles(native));
  else console.log('| native headless | - | (no ' + screenBench + ') | | | | |');
}

module.exports = { tourFigures };

if (require.main === module) {
  tourFigures().catch((e) => {
    console.error(e.message);
    process.exit(1);
  });
}
