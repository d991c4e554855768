#!/usr/bin/env node
// Makes the shipped web folder from the linked game, the page and the rendered assets:
//   node publish.js --link DIR --page DIR --assets DIR --first FILE --order FILE --fonts DIR --cache DIR --out DIR
// - pictures made smaller: quantised where the result stays within kMinPsnr of the original,
//   else optimised losslessly; large WAV files get an MP3 beside their name ("X.wav.mp3");
// - the assets in packs: the title's (the files listed in --first), its music, and the rest in the
//   order of play (a pack for each section of --order), once for each picture set of the asset folder (picture_sets.txt): a set's packs hold its own
//   pictures and the files every set shares, and an index naming that set alone, so the page
//   downloads the one set its screen needs;
// - every file but the page, the manifest and the service worker named after a hash of its
//   content; gzip and brotli copies beside the files that compress;
// - each pack's SHA-256 in the index, which the page and the service worker check;
// - the files of the previous publish kept a while (kKeepReplacedHours), for pages still loading it.
// Work on assets is cached in --cache by content and the tools' versions, so a rebuild redoes only
// what changed; the cache may be shared by builds and clones (entries unused for kCacheDays go).
'use strict';

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const zlib = require('zlib');
const os = require('os');
const { execFile } = require('child_process');

// A quantised picture is kept when its PSNR against the original is at least this (dB): far
// above what an eye tells apart on a phone.
const kMinPsnr = 45;
// WAV files at least this big reach the browser as MP3.
const kCompressWavFrom = 256 * 1024;
// Bumped when the picture or sound steps change, so cached results are made again.
const kPipeline = 'v1';
// Cached results not used for this many days are removed.
const kCacheDays = 30;
// A file of the previous publish that this one replaced stays this long (hours).
const kKeepReplacedHours = 24;
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.svg', '.webmanifest', '.json', '.plist']);

function fail(operation, name, reason) {
  console.error('Failed to ' + operation + ' \'' + name + '\': ' + reason + '.');
  process.exit(1);
}

function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) fail('read option', argv[i], 'it needs a value');
    o[argv[i].slice(2)] = argv[i + 1];
  }
  for (const k of ['link', 'page', 'assets', 'first', 'order', 'fonts', 'cache', 'out'])
    if (!o[k]) fail('read options', 'publish.js', '--' + k + ' is required');
  return o;
}

const hash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const short = (bytes) => hash(bytes).slice(0, 12);

function run(cmd, args) {
  return new Promise((resolve) => {
    execFile(cmd, args, { maxBuffer: 1 << 24 }, (error, stdout, stderr) =>
      resolve({ code: error ? (typeof error.code === 'number' ? error.code : -1) : 0, stdout, stderr, error }));
  });
}

// The first line each tool prints about its version: part of every cache key, so another
// version's results are not taken for this one's.
async function toolVersions() {
  const lines = [];
  for (const [cmd, args] of [['pngquant', ['--version']], ['optipng', ['--version']], ['compare', ['-version']], ['lame', ['--version']]]) {
    const r = await run(cmd, args);
    if (r.code !== 0) fail('run tool', cmd, (r.stderr || String(r.error)).trim());
    lines.push(cmd + ' ' + (r.stdout || r.stderr).split('\n')[0].trim());
  }
  return lines.join('\n');
}
let versions = '';

// A cached result, marked as used; null when there is none.
function fromCache(file) {
  try {
    const bytes = fs.readFileSync(file);
    const now = new Date();
    fs.utimesSync(file, now, now);
    return bytes;
  } catch (e) {
    if (e.code === 'ENOENT') return null;
    throw e;
  }
}

// Writes a result under a unique temporary name and renames it into place, so that a build
// reading the cache at the same moment sees the whole file or none.
function toCache(file, bytes) {
  const tmp = file + '.' + process.pid + '.' + crypto.randomBytes(6).toString('hex') + '.tmp';
  fs.writeFileSync(tmp, bytes, { flag: 'wx' });
  fs.renameSync(tmp, file);
}

// Removes results not used for kCacheDays, and temporary files a killed build left a day ago;
// only files named as this script names them, whatever else the folder holds.
function pruneCache(cache) {
  const now = Date.now();
  const result = /^[0-9a-f]{64}\.(png|mp3|woff2)$/;
  const temporary = /^[0-9a-f]{64}\.(png|mp3|woff2)\.\d+\.[0-9a-f]{12}\.tmp$/;
  for (const e of fs.readdirSync(cache, { withFileTypes: true })) {
    if (!e.isFile() || !(result.test(e.name) || temporary.test(e.name))) continue;
    const file = path.join(cache, e.name);
    const age = (now - fs.statSync(file).mtimeMs) / 86400000;
    if (age > (temporary.test(e.name) ? 1 : kCacheDays)) fs.rmSync(file, { force: true });
  }
}

// Runs `fn` over `items`, `limit` at a time.
async function pool(items, limit, fn) {
  const out = new Array(items.length);
  let next = 0;
  async function worker() {
    while (next < items.length) {
      const i = next++;
      out[i] = await fn(items[i], i);
    }
  }
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return out;
}

// The smaller of: the picture quantised (when it stays within kMinPsnr), then optimised
// losslessly; or the original optimised losslessly. Cached by the original's content. `quick`
// (the sets at other scales: five times the 1x pixels) quantises and optimises with the tools'
// fast settings, a sixth of the time for a few per cent more bytes.
async function smallerPicture(file, cache, quick) {
  const original = fs.readFileSync(file);
  const cached = path.join(cache, hash(Buffer.concat([Buffer.from(kPipeline + (quick ? '-quick' : '') + versions), original])) + '.png');
  const hit = fromCache(cached);
  if (hit) return hit;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-png-'));
  try {
    const quantised = path.join(work, 'q.png');
    const q = await run('pngquant', ['--quality=90-100', '--speed', quick ? '10' : '3', '--strip', '--force', '-o', quantised, file]);
    let source = file;
    if (q.code === 0 && fs.existsSync(quantised)) {
      // "compare" prints the PSNR on stderr ("inf" for identical pictures) and exits 1 when they differ.
      const c = await run('compare', ['-metric', 'PSNR', file, quantised, 'null:']);
      const psnr = /^inf/.test(c.stderr.trim()) ? Infinity : parseFloat(c.stderr);
      if (psnr >= kMinPsnr) source = quantised;
    } else if (q.code !== 98 && q.code !== 99) {
      fail('quantise picture', file, (q.stderr || String(q.error)).trim());
    }
    const optimised = path.join(work, 'o.png');
    const o = await run('optipng', ['-quiet', quick ? '-o1' : '-o2', '-strip', 'all', '-out', optimised, source]);
    if (o.code !== 0) fail('optimise picture', file, (o.stderr || String(o.error)).trim());
    let best = fs.readFileSync(optimised);
    if (best.length >= original.length) best = original;
    toCache(cached, best);
    return best;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// MP3 bytes of a WAV file (mono, variable rate around 45 kbit/s for the game's synthesised music).
async function mp3Of(file, cache) {
  const original = fs.readFileSync(file);
  const cached = path.join(cache, hash(Buffer.concat([Buffer.from(kPipeline + versions), original])) + '.mp3');
  const hit = fromCache(cached);
  if (hit) return hit;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-mp3-'));
  try {
    const out = path.join(work, 'out.mp3');
    const r = await run('lame', ['--silent', '-V', '5', file, out]);
    if (r.code !== 0) fail('compress sound', file, (r.stderr || String(r.error)).trim());
    const bytes = fs.readFileSync(out);
    toCache(cached, bytes);
    return bytes;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function woff2Of(file, cache) {
  const original = fs.readFileSync(file);
  const cached = path.join(cache, hash(original) + '.woff2');
  const hit = fromCache(cached);
  if (hit) return hit;
  // woff2_compress writes its result beside its input: both in a folder of this run's own.
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-font-'));
  try {
    const ttf = path.join(work, 'font.ttf');
    fs.writeFileSync(ttf, original);
    const r = await run('woff2_compress', [ttf]);
    const out = path.join(work, 'font.woff2');
    if (r.code !== 0 || !fs.existsSync(out)) fail('compress font', file, (r.stderr || String(r.error)).trim());
    const bytes = fs.readFileSync(out);
    toCache(cached, bytes);
    return bytes;
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// The asset folder's files, relative, without the asset tool's own and the app icons.
function assetFiles(dir) {
  const out = [];
  const walk = (rel) => {
    for (const e of fs.readdirSync(path.join(dir, rel), { withFileTypes: true })) {
      const r = rel ? rel + '/' + e.name : e.name;
      if (e.name.startsWith('.') || r === 'icons') continue;
      if (e.isDirectory()) walk(r);
      else if (e.isFile()) out.push(r);
    }
  };
  walk('');
  return out.sort();
}

// The asset folder's picture sets ("scale folder" a line, "." the folder's own 1x pictures); one
// 1x set when it has no index.
function pictureSets(dir) {
  const file = path.join(dir, 'picture_sets.txt');
  if (!fs.existsSync(file)) return [{ scale: 1, folder: '.' }];
  const sets = readList(file).map((l) => l.split(/\s+/)).filter((w) => w.length === 2)
    .map(([scale, folder]) => ({ scale: Number(scale), folder }))
    .filter((s) => s.folder === '.' || (s.scale > 0 && /^[\w.@-]+$/.test(s.folder) && s.folder !== '..'));
  if (!sets.length) fail('read picture sets', file, 'it lists none');
  return sets;
}

// The files of one set: the set's pictures (those its sizes.txt lists, in its folder), every
// other file of the asset folder but the other sets' folders, and an index of this set alone.
function setFiles(assets, sets, set, dir) {
  const folders = new Set(sets.map((s) => s.folder).filter((f) => f !== '.'));
  const inFolder = (n) => n.includes('/') && folders.has(n.slice(0, n.indexOf('/')));
  const own = new Set();
  if (set.folder !== '.') {
    for (const line of readList(path.join(dir, set.folder, 'sizes.txt'))) own.add(line.split(/\s+/)[0]);
  }
  const files = [];
  for (const n of assets.keys()) {
    if (n === 'picture_sets.txt') continue;
    if (inFolder(n)) {
      if (n.startsWith(set.folder + '/')) files.push(n);
    } else if (!own.has(n)) {
      files.push(n);
    }
  }
  return files;
}

function readList(file) {
  return fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
}

// The sections of the play order ("[name]" then its patterns, a line each; "#" starts a comment
// only at a line's start, as "#" in a pattern is a run of digits): [{ name, patterns: [RegExp] }].
function readPlayOrder(file) {
  const sections = [];
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('# ') || line === '#') continue;
    const head = /^\[([a-z]+)\]$/.exec(line);
    if (head) sections.push({ name: head[1], patterns: [] });
    else if (!sections.length) fail('read play order', file, 'the pattern \'' + line + '\' comes before any section');
    else sections[sections.length - 1].patterns.push(new RegExp('^' + line.replace(/[.+?^${}()|[\]\\]/g, '\\$&')
      .replace(/\*/g, '.*').replace(/#/g, '[0-9]+') + '$'));
  }
  if (!sections.length) fail('read play order', file, 'it has no section');
  return sections;
}

async function main() {
  const o = options(process.argv.slice(2));
  fs.mkdirSync(o.cache, { recursive: true });
  versions = await toolVersions();
  fs.mkdirSync(o.out, { recursive: true });
  const written = new Map(); // shipped name -> bytes
  const hashed = (name, bytes) => {
    const ext = path.extname(name);
    const shipped = name.slice(0, -ext.length) + '.' + short(bytes) + ext;
    written.set(shipped, bytes);
    return shipped;
  };

  // The assets, made smaller.
  const names = assetFiles(o.assets);
  const setFolders = new Set(pictureSets(o.assets).map((s) => s.folder).filter((f) => f !== '.'));
  const titleNames = new Set(readList(o.first));
  if (!names.length) fail('read assets', o.assets, 'the folder is empty (build the release preset\'s glimmerly_assets first)');
  const jobs = Math.max(1, Math.min(6, os.cpus().length));
  const entries = await pool(names, jobs, async (name) => {
    const file = path.join(o.assets, name);
    // The title's pictures, before the first frame, are worth the slow settings in every set.
    const folder = name.includes('/') ? name.slice(0, name.indexOf('/')) : '';
    const quick = setFolders.has(folder) && !titleNames.has(name.slice(folder.length + 1));
    if (name.endsWith('.png')) return [[name, await smallerPicture(file, o.cache, quick)]];
    if (name.endsWith('.wav') && fs.statSync(file).size >= kCompressWavFrom) return [[name + '.mp3', await mp3Of(file, o.cache)]];
    return [[name, fs.readFileSync(file)]];
  });
  const assets = new Map(entries.flat());

  // Per picture set: the title's files first, in a pack of their own (every listed file must be
  // there; a picture from the set's folder where it has one), its music, then the rest. The music
  // is the same for every set: one pack.
  const sets = pictureSets(o.assets);
  const firstList = readList(o.first);
  const playOrder = readPlayOrder(o.order);
  const packCache = new Map();
  const shipped = [];
  for (const set of sets) {
    const names = setFiles(assets, sets, set, o.assets);
    const index = set.folder + '/picture_sets.txt';
    assets.set(index, Buffer.from('# The one picture set this build ships.\n' + set.scale + ' ' + set.folder + '\n'));
    const inSet = new Set(names);
    const find = (n) => (set.folder !== '.' && inSet.has(set.folder + '/' + n) ? set.folder + '/' + n
      : inSet.has(n) ? n : inSet.has(n + '.mp3') ? n + '.mp3' : fail('find title asset', n, 'no such rendered asset'));
    // The set's index and its pictures' sizes are read at start: in the title's pack.
    const firstNames = [...firstList.map(find), index, ...(set.folder !== '.' ? [set.folder + '/sizes.txt'] : [])];
    const firstSet = new Set(firstNames);
    const rest = names.filter((n) => !firstSet.has(n));
    // Each of the rest in the first section with a pattern its name (in the set's folder) matches;
    // one matching none in the first section.
    const sectionOf = (n) => {
      const base = set.folder !== '.' && n.startsWith(set.folder + '/') ? n.slice(set.folder.length + 1) : n;
      return Math.max(0, playOrder.findIndex((s) => s.patterns.some((p) => p.test(base))));
    };
    // The title's compressed music follows just after its first frame: it cannot sound before the
    // child's first touch anyway, and it is the largest of the title's files.
    const titleMusic = firstNames.filter((n) => n.endsWith('.wav.mp3'));
    const packs = [];
    const sections = playOrder.map((s, i) => [s.name, rest.filter((n) => sectionOf(n) === i)]);
    for (const [packName, list] of [['title', firstNames.filter((n) => !titleMusic.includes(n))], ['music', titleMusic], ...sections]) {
      if (!list.length) continue;
      const parts = [];
      const files = [];
      let offset = 0;
      for (const n of list) {
        const bytes = assets.get(n);
        // The set's index is the folder's own: the game finds it where it looks.
        files.push([n === index ? 'picture_sets.txt' : n, offset, bytes.length]);
        parts.push(bytes);
        offset += bytes.length;
      }
      const bytes = Buffer.concat(parts);
      const key = hash(bytes);
      // The page checks a pack against its hash before it uses or keeps it.
      if (!packCache.has(key)) packCache.set(key, { name: packName, url: hashed(packName + '.pack', bytes), size: bytes.length, sha256: key, files });
      packs.push(packCache.get(key));
    }
    shipped.push({ scale: set.scale, folder: set.folder, packs });
  }

  // The page's own files, leaves first, each text rewritten to the hashed names before it.
  const renames = [];
  const rewrite = (text) => renames.reduce((t, [from, to]) => t.split(from).join(to), text);
  const ship = (name, bytes) => {
    const to = hashed(name, bytes);
    renames.push([name, to]);
    return to;
  };
  for (const [font, file] of [['comfortaa-regular.woff2', 'Comfortaa-Regular.ttf'], ['comfortaa-bold.woff2', 'Comfortaa-Bold.ttf']]) {
    const src = path.join(o.fonts, file);
    if (!fs.existsSync(src)) fail('find font', src, 'install fonts-comfortaa');
    ship(font, await woff2Of(src, o.cache));
  }
  for (const icon of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']) {
    const src = path.join(o.assets, 'icons', icon);
    if (!fs.existsSync(src)) fail('find icon', src, 'the asset tool makes it with the assets');
    ship(icon, fs.readFileSync(src));
  }
  for (const leaf of ['favicon.svg', 'turn-upright.svg']) ship(leaf, fs.readFileSync(path.join(o.page, leaf)));
  ship('glimmerly.css', Buffer.from(rewrite(fs.readFileSync(path.join(o.page, 'glimmerly.css'), 'utf8'))));
  for (const f of ['glimmerly.js', 'glimmerly.wasm']) {
    const src = path.join(o.link, f);
    if (!fs.existsSync(src)) fail('find linked game', src, 'link the glimmerly target first');
  }
  const wasm = ship('glimmerly.wasm', fs.readFileSync(path.join(o.link, 'glimmerly.wasm')));
  const engineJs = ship('glimmerly.js', fs.readFileSync(path.join(o.link, 'glimmerly.js')));
  const build = {
    engine: engineJs,
    wasm,
    wasmSize: written.get(wasm).length,
    sets: shipped,
  };
  // What the build is made of goes first in the page's script: one request fewer before the title.
  ship('page.js', Buffer.from('// What this build is made of (written by publish.js).\nself.glimmerlyBuild = ' + JSON.stringify(build) +
      ';\n' + rewrite(fs.readFileSync(path.join(o.page, 'page.js'), 'utf8'))));

  // Served under fixed names and revalidated: the page, the manifest and the service worker.
  const fixed = new Map();
  fixed.set('manifest.webmanifest', Buffer.from(rewrite(fs.readFileSync(path.join(o.page, 'manifest.webmanifest'), 'utf8'))));
  fixed.set('index.html', Buffer.from(rewrite(fs.readFileSync(path.join(o.page, 'index.html'), 'utf8'))));
  // The service worker keeps the files every set shares and those of the set it is told.
  const packUrls = new Set(shipped.flatMap((s) => s.packs.map((p) => p.url)));
  const cached = ['./', 'manifest.webmanifest', ...[...written.keys()].filter((n) => !packUrls.has(n))].sort();
  const setFilesOf = Object.fromEntries(shipped.map((s) => [s.folder, s.packs.map((p) => p.url)]));
  const version = short(Buffer.from(cached.join('\n') + JSON.stringify(setFilesOf) + fixed.get('index.html').toString()));
  const sw = fs.readFileSync(path.join(o.page, 'sw.js'), 'utf8')
    .replace('/*VERSION*/\'\'', JSON.stringify(version))
    .replace('/*FILES*/[]', JSON.stringify(cached))
    .replace('/*SETS*/{}', JSON.stringify(setFilesOf))
    .replace('/*PACKS*/{}', JSON.stringify(Object.fromEntries(shipped.flatMap((s) => s.packs.map((p) => [p.url, p.sha256])))));
  fixed.set('sw.js', Buffer.from(sw));
  for (const [k, v] of fixed) written.set(k, v);

  // Written, with compressed copies. What the previous publish wrote and this one did not stays for
  // kKeepReplacedHours after it was replaced (and at least until the next publish), so a page still
  // loading the previous version can finish; then it goes. The listing names the files written and,
  // with the time they were replaced, those kept.
  const listFile = path.join(o.out, '.published');
  const previous = fs.existsSync(listFile) ? readList(listFile).map((l) => l.split(/\s+/)) : [];
  const now = [];
  for (const [name, bytes] of written) {
    const file = path.join(o.out, name);
    if (!fs.existsSync(file) || !fs.readFileSync(file).equals(bytes)) fs.writeFileSync(file, bytes);
    now.push(name);
    if (!compressible.has(path.extname(name))) continue;
    for (const [ext, pack] of [['.gz', (b) => zlib.gzipSync(b, { level: 9 })],
      ['.br', (b) => zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })]]) {
      const fresh = fs.existsSync(file + ext) && fs.statSync(file + ext).mtimeMs >= fs.statSync(file).mtimeMs;
      if (!fresh) {
        // Only where it pays: a copy that saves little is not worth a second file.
        const packed = pack(bytes);
        if (packed.length < bytes.length * 0.95) fs.writeFileSync(file + ext, packed);
        else fs.rmSync(file + ext, { force: true });
      }
      if (fs.existsSync(file + ext)) now.push(name + ext);
    }
  }
  const keep = new Set(now);
  const replaced = [];
  for (const [old, since] of previous) {
    if (keep.has(old)) continue;
    const at = since === undefined ? Date.now() : Number(since);
    if (since === undefined || Date.now() - at < kKeepReplacedHours * 3600000) replaced.push(old + ' ' + at);
    else fs.rmSync(path.join(o.out, old), { force: true });
  }
  fs.writeFileSync(listFile, now.concat(replaced).join('\n') + '\n');
  pruneCache(o.cache);

  const size = (list) => list.reduce((s, n) => s + written.get(n).length, 0);
  console.log('publish: ' + names.length + ' assets; ' + shipped.map((s) => 'set ' + s.folder + ' (' + s.scale + 'x): packs ' +
      s.packs.map((p) => p.name + ' ' + p.size).join(', ')).join('; ') + ' bytes; ' + written.size + ' files, ' +
      size([...written.keys()]) + ' bytes');
}

main().catch((e) => fail('publish the web build', 'publish.js', e.message));
