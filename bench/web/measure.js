#!/usr/bin/env node
// The web build's figures, as one table: the initial download (raw and gzip-compressed), the
// first frame after navigation in headless chromium, and the title screen's frame time there
// against the native headless build at the same size.
//   node bench/web/measure.js    (after the web preset, and the release preset's glimmerly)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { startBrowser, openGame, buildDir } = require('../../tests/web/support.js');

const root = path.resolve(__dirname, '../..');
const native = process.env.GLIMMERLY_NATIVE || path.join(root, 'build/release/hosts/desktop/glimmerly');
const MiB = 1024 * 1024;
const runs = 3;

function downloadSizes() {
  const rows = [];
  for (const name of fs.readdirSync(buildDir).sort()) {
    const file = path.join(buildDir, name);
    if (!fs.statSync(file).isFile() || !/\.(html|js|css|svg|wasm|data)$/.test(name) || name === 'serve.js') continue;
    const bytes = fs.readFileSync(file);
    rows.push({ name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length });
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

async function browserFigures(width, height, ratio) {
  const session = await startBrowser();
  const first = [];
  let stats;
  try {
    for (let i = 0; i < runs; ++i) {
      const { page, context } = await openGame(session, { width, height, ratio });
      first.push(await page.evaluate(() => performance.getEntriesByName('glimmerly-first-frame')[0].startTime));
      if (i === runs - 1) {
        // The title, settled, for five seconds.
        await page.waitForTimeout(5000);
        stats = parseStats(await page.evaluate(() => window.glimmerly.frameStats()));
      }
      await context.close();
    }
  } finally {
    await session.close();
  }
  return { first: median(first), firstAll: first, stats };
}

function nativeFigures(width, height) {
  if (!fs.existsSync(native)) return null;
  const out = execFileSync(native, ['--headless', '--size', width + 'x' + height, '--stats', '--out',
    fs.mkdtempSync(path.join(require('os').tmpdir(), 'glimmerly-bench-'))],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, EGL_PLATFORM: 'surfaceless' } });
  return parseStats(out.split('\n').find((l) => l.startsWith('headless:')) || '');
}

(async () => {
  const sizes = downloadSizes();
  const total = sizes.reduce((s, r) => s + r.raw, 0);
  const totalGzip = sizes.reduce((s, r) => s + r.gzip, 0);
  console.log('| file | bytes | gzip -9 |');
  console.log('|---|---:|---:|');
  for (const r of sizes) console.log('| ' + r.name + ' | ' + r.raw + ' | ' + r.gzip + ' |');
  console.log('| initial download | ' + (total / MiB).toFixed(2) + ' MiB | ' + (totalGzip / MiB).toFixed(2) + ' MiB |');
  console.log();

  const phone = await browserFigures(360, 640, 3);
  const tablet = await browserFigures(768, 1024, 1);
  const nPhone = nativeFigures(1080, 1920);
  const nTablet = nativeFigures(768, 1024);
  const ms = (x) => (x === undefined || Number.isNaN(x) ? '-' : x.toFixed(2));
  console.log('| figure | 1080 × 1920 | 768 × 1024 |');
  console.log('|---|---:|---:|');
  console.log('| first frame after navigation, median of ' + runs + ' (ms) | ' + phone.first.toFixed(0) + ' | ' + tablet.first.toFixed(0) + ' |');
  console.log('| title frame work, browser mean (ms) | ' + ms(phone.stats.work) + ' | ' + ms(tablet.stats.work) + ' |');
  console.log('| title frame work, browser worst (ms) | ' + ms(phone.stats.worst) + ' | ' + ms(tablet.stats.worst) + ' |');
  console.log('| title frame period, browser mean (ms) | ' + ms(phone.stats.period) + ' | ' + ms(tablet.stats.period) + ' |');
  console.log('| title frame work, native headless mean (ms) | ' + ms(nPhone && nPhone.work) + ' | ' + ms(nTablet && nTablet.work) + ' |');
  console.log('| title frame work, native headless worst (ms) | ' + ms(nPhone && nPhone.worst) + ' | ' + ms(nTablet && nTablet.worst) + ' |');
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
