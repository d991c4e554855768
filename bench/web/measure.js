#!/usr/bin/env node
// The web build's figures against its goals, as tables: the shipped folder's sizes (as served:
// the brotli or gzip copy where there is one); for each line (unthrottled, 10 Mbit/s with 40 ms,
// 1.6 Mbit/s with 150 ms and a 4× slower CPU; network and CPU throttled through the DevTools
// protocol, headless chromium at phone size) the bytes before the title's first frame, the first
// frame after navigation and the bytes of the whole build once every pack is in; then the title's
// frame time in the browser against the native headless build at the same size; then the whole
// tour's frame times in the browser beside native at the same size (tour.js).
//   node bench/web/measure.js [--runs N] [--no-tour]   (after the web preset, and the release
//   preset's glimmerly and bench/screens/screen_bench)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { devices, startBrowser, openGame, waitForGame, buildDir } = require('../../tests/web/support.js');
const { tourFigures } = require('./tour.js');

const root = path.resolve(__dirname, '../..');
const native = process.env.GLIMMERLY_NATIVE || path.join(root, 'build/release/hosts/desktop/glimmerly');
const KiB = 1024;
const MiB = 1024 * 1024;
const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 3;
// A phone as a parent holds it; `--screen WxH@R` (CSS pixels at a device pixel ratio) for another.
const screenArg = process.argv.indexOf('--screen');
const screenMatch = screenArg > 0 ? /^(\d+)x(\d+)@([\d.]+)$/.exec(process.argv[screenArg + 1] || '') : null;
if (screenArg > 0 && !screenMatch) throw new Error('Failed to read option \'--screen\': expected WxH@R.');
const phone = screenMatch ? { width: Number(screenMatch[1]), height: Number(screenMatch[2]), ratio: Number(screenMatch[3]), touch: true }
  : { width: 412, height: 915, ratio: 2.625, touch: true };
const lines = [
  { name: 'unthrottled', latency: 0, bits: 0, cpu: 1, goal: null },
  { name: '10 Mbit/s, 40 ms', latency: 40, bits: 10e6, cpu: 1, goal: 1500 },
  { name: '1.6 Mbit/s, 150 ms, 4× CPU', latency: 150, bits: 1.6e6, cpu: 4, goal: 5000 },
];
const goals = { beforeFirst: 1 * MiB, everything: 4 * MiB };
// Each device's first visit on the slow line: playable (a press on the title acted on) within
// 10 s of the first frame, and the whole visit's bytes.
const firstVisits = [
  { name: 'phone', size: devices.phone, everything: 4 * MiB },
  { name: 'tablet', size: devices.tablet, everything: 5 * MiB },
  { name: 'desktop', size: devices.desktop, everything: 4 * MiB },
];
const playableGoal = 10000;

function shippedSizes() {
  const rows = [];
  // The files this publish wrote (those kept from the previous one carry the time they were replaced).
  const listed = fs.readFileSync(path.join(buildDir, '.published'), 'utf8').split('\n').filter((l) => l && !l.includes(' '));
  for (const name of listed.filter((n) => !/\.(gz|br)$/.test(n)).sort()) {
    const file = path.join(buildDir, name);
    const raw = fs.statSync(file).size;
    const copy = ['.br', '.gz'].map((e) => file + e).find((f) => fs.existsSync(f));
    rows.push({ name, raw, served: copy ? fs.statSync(copy).size : raw, encoding: copy ? path.extname(copy).slice(1) : '' });
  }
  return rows;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

function parseStats(line) {
  const work = /work mean ([\d.]+) ms, worst ([\d.]+) ms/.exec(line);
  const period = /period mean ([\d.]+) ms/.exec(line);
  return { work: work ? Number(work[1]) : NaN, worst: work ? Number(work[2]) : NaN, period: period ? Number(period[1]) : NaN };
}

// One first visit on a fresh context: first frame, bytes before it, bytes once all is in, when a
// press on the title plays, and the layout shifts of the start.
async function visit(session, line, size = phone) {
  const { page, context } = await openGame(session, {
    ...size,
    wait: false,
    beforeLoad: async (p) => {
      const cdp = await p.context().newCDPSession(p);
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      if (line.bits) {
        await cdp.send('Network.emulateNetworkConditions',
          { offline: false, latency: line.latency, downloadThroughput: line.bits / 8, uploadThroughput: line.bits / 8 });
      }
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: line.cpu });
      await p.addInitScript(() => {
        window.glimmerlyShifts = 0;
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) if (!e.hadRecentInput) window.glimmerlyShifts += e.value;
        }).observe({ type: 'layout-shift', buffered: true });
      });
    },
  });
  try {
    await page.waitForFunction(() => performance.getEntriesByName('glimmerly-first-frame').length > 0, null, { timeout: 120000 });
    await page.waitForFunction(() => window.glimmerly.loaded(), null, { timeout: 120000 });
    return await page.evaluate(() => {
      const first = performance.getEntriesByName('glimmerly-first-frame')[0].startTime;
      const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
      let before = 0, all = 0;
      for (const e of entries) {
        all += e.transferSize;
        if (e.responseEnd <= first) before += e.transferSize;
      }
      const playable = performance.getEntriesByName('glimmerly-playable')[0].startTime;
      return { first, before, all, playable, shift: window.glimmerlyShifts };
    });
  } finally {
    await context.close();
  }
}

async function titleFrames(session, width, height, ratio) {
  const { page, context } = await openGame(session, { width, height, ratio });
  try {
    await waitForGame(page);
    // The title, settled, for five seconds.
    await page.waitForTimeout(5000);
    return parseStats(await page.evaluate(() => window.glimmerly.frameStats()));
  } finally {
    await context.close();
  }
}

function nativeFigures(width, height) {
  if (!fs.existsSync(native)) return null;
  const out = execFileSync(native, ['--headless', '--size', width + 'x' + height, '--stats', '--out',
    fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-bench-'))],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, EGL_PLATFORM: 'surfaceless' } });
  return parseStats(out.split('\n').find((l) => l.startsWith('headless:')) || '');
}

const met = (value, goal) => (goal === null ? '' : value < goal ? 'met' : 'MISSED');

(async () => {
  const sizes = shippedSizes();
  console.log('| file | bytes | served | encoding |');
  console.log('|---|---:|---:|---|');
  for (const r of sizes) console.log('| ' + r.name + ' | ' + r.raw + ' | ' + r.served + ' | ' + r.encoding + ' |');
  const raw = sizes.reduce((s, r) => s + r.raw, 0);
  const served = sizes.reduce((s, r) => s + r.served, 0);
  console.log('| everything | ' + (raw / MiB).toFixed(2) + ' MiB | ' + (served / MiB).toFixed(2) + ' MiB | |');
  console.log();

  const session = await startBrowser();
  try {
    console.log('| line (' + phone.width + ' × ' + phone.height + ' at ' + phone.ratio + '×), median of ' + runs + ' | first frame (ms) | goal | bytes before it (KiB) | goal < 1024 | all packs in (KiB) | goal < 4096 |');
    console.log('|---|---:|---|---:|---|---:|---|');
    for (const line of lines) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await visit(session, line));
      const first = median(results.map((r) => r.first));
      const before = median(results.map((r) => r.before));
      const all = median(results.map((r) => r.all));
      console.log('| ' + line.name + ' | ' + first.toFixed(0) + ' | ' + (line.goal ? '< ' + line.goal + ' ' + met(first, line.goal) : '-') +
          ' | ' + (before / KiB).toFixed(0) + ' | ' + met(before, goals.beforeFirst) + ' | ' + (all / KiB).toFixed(0) + ' | ' +
          met(all, goals.everything) + ' |');
    }
    console.log();

    const slow = lines[lines.length - 1];
    console.log('| first visit on the slow line (' + slow.name + '), median of ' + runs + ' | first frame (ms) | playable (ms after it) | goal < ' +
        playableGoal + ' | whole visit (KiB) | goal | layout shift | goal < 0.1 |');
    console.log('|---|---:|---:|---|---:|---|---:|---|');
    for (const device of firstVisits) {
      const results = [];
      for (let i = 0; i < runs; ++i) results.push(await visit(session, slow, device.size));
      const first = median(results.map((r) => r.first));
      const playable = median(results.map((r) => r.playable - r.first));
      const all = median(results.map((r) => r.all));
      const shift = Math.max(...results.map((r) => r.shift));
      const { width, height, ratio } = device.size;
      console.log('| ' + device.name + ' ' + width + ' × ' + height + ' at ' + ratio + '× | ' + first.toFixed(0) + ' | ' + playable.toFixed(0) + ' | ' + met(playable, playableGoal) + ' | ' +
          (all / KiB).toFixed(0) + ' | < ' + (device.everything / KiB) + ' ' + met(all, device.everything) + ' | ' + shift.toFixed(3) + ' | ' +
          met(shift, 0.1) + ' |');
    }
    console.log();

    const phoneStats = await titleFrames(session, 360, 640, 3);
    const tabletStats = await titleFrames(session, 768, 1024, 1);
    const phoneBuffer = '1080 × 1752';
    const tabletBuffer = '726 × 968';
    const nPhone = nativeFigures(1080, 1752);
    const nTablet = nativeFigures(726, 968);
    const ms = (x) => (x === undefined || x === null || Number.isNaN(x) ? '-' : x.toFixed(2));
    console.log('| title frame (ms) | ' + phoneBuffer + ' | ' + tabletBuffer + ' |');
    console.log('|---|---:|---:|');
    console.log('| work, browser mean | ' + ms(phoneStats.work) + ' | ' + ms(tabletStats.work) + ' |');
    console.log('| work, browser worst | ' + ms(phoneStats.worst) + ' | ' + ms(tabletStats.worst) + ' |');
    console.log('| period, browser mean | ' + ms(phoneStats.period) + ' | ' + ms(tabletStats.period) + ' |');
    console.log('| work, native headless mean | ' + ms(nPhone && nPhone.work) + ' | ' + ms(nTablet && nTablet.work) + ' |');
    console.log('| work, native headless worst | ' + ms(nPhone && nPhone.worst) + ' | ' + ms(nTablet && nTablet.worst) + ' |');
  } finally {
    await session.close();
  }
  if (!process.argv.includes('--no-tour')) {
    console.log();
    await tourFigures();
  }
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
