// What the browser tests share: the web build served on localhost, Debian's chromium driven by
// Playwright, and ways to find and tap the game's nodes through the page's scene dump.
'use strict';

const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { serve } = require('../../hosts/web/serve.js');

const buildDir = path.resolve(process.env.GLIMMERLY_WEB_BUILD || path.join(__dirname, '../../build/web/hosts/web/site'));
const outDir = path.resolve(process.env.GLIMMERLY_WEB_OUT || path.join(buildDir, '../../../test-output'));

// Phones and tablets as a parent holds them, and a desktop window (CSS pixels, device pixel ratio);
// `turned(size)` is the same device held the other way.
const devices = {
  phone: { width: 412, height: 915, ratio: 2.625, touch: true },
  tablet: { width: 768, height: 1024, ratio: 2, touch: true },
  desktop: { width: 1280, height: 800, ratio: 1 },
};
const turned = (size) => ({ ...size, width: size.height, height: size.width });

// Chromium from GLIMMERLY_CHROMIUM, else the first on PATH.
function chromiumPath() {
  if (process.env.GLIMMERLY_CHROMIUM) return process.env.GLIMMERLY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // Not this one.
    }
  }
  throw new Error('Failed to find chromium \'chromium\': install Debian\'s chromium or set GLIMMERLY_CHROMIUM.');
}

// The machine has no outside network: nothing in the browser should look for it.
const browserArgs = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// The build (or a copy of it in `root`) served on 127.0.0.1 and a headless chromium with a fresh
// profile. `requests` lists every URL the page asked for, from any origin; `responses` every
// answer of the server ({ url, status, bytes, encoding }, bytes being the body sent).
async function startBrowser(root = buildDir) {
  if (!fs.existsSync(path.join(root, 'sw.js')))
    throw new Error('Failed to find the web build \'' + root + '\': build the web preset first.');
  const requests = [];
  const responses = [];
  const server = await serve(root, 0, () => {}, (r) => responses.push(r));
  const origin = 'http://127.0.0.1:' + server.address().port;
  // Playwright starts chromium with a fresh profile (--user-data-dir in a new temporary folder)
  // and adds --no-sandbox unless asked for the sandbox; only root (a container) goes without it.
  const chromiumSandbox = !(process.getuid && process.getuid() === 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox,
    args: browserArgs,
  });
  return {
    origin,
    requests,
    responses,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A browser context on a profile of its own in a new temporary folder (not incognito, as
// installing asks), with the same chromium and flags; closing it removes the folder.
async function launchProfile(options = {}) {
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'glimmerly-profile-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: browserArgs,
    ...options,
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return context;
}

// A new page at a device's size (CSS pixels and device pixel ratio), recording requests and
// console errors; resolves once the game has drawn its first frame and every pack is in.
// `beforeLoad(page, context)` runs before the page is opened (throttling, routes); `wait: false`
// resolves as soon as the page has been asked for.
async function openGame(session, { width, height, ratio = 1, touch = false, context, beforeLoad, wait = true } = {}) {
  const ctx = context || (await session.browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: ratio,
    hasTouch: touch,
    acceptDownloads: true,
  }));
  const page = await ctx.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('request', (r) => session.requests.push(r.url()));
  if (beforeLoad) await beforeLoad(page, ctx);
  await page.goto(session.origin + '/');
  if (wait) await waitForGame(page);
  return { page, context: ctx, errors };
}

// Holds every pack after the title's until `release()`: `hold(page)` routes the page's requests.
function laterPacksHeld() {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const hold = (page) => page.route(/\/(?!title\.)[a-z]+\.[0-9a-f]{12}\.pack$/, async (route) => { await held; await route.continue(); });
  return { hold, release };
}

// Opens the game at a size, runs `fn({ page, context, errors })` and closes the page's context,
// whatever happens.
async function withGame(session, size, fn) {
  const game = await openGame(session, size);
  try {
    return await fn(game);
  } finally {
    await game.context.close();
  }
}

// Waits until the game draws and every pack is in (before that, presses on the game wait).
async function waitForGame(page) {
  await page.waitForFunction(() => window.glimmerly && window.glimmerly.dump() !== null && window.glimmerly.loaded(),
    null, { timeout: 20000 });
}

// The first node of the running scene for which `test(node)` holds, or undefined.
async function findNode(page, test) {
  return (await page.evaluate(() => window.glimmerly.nodes())).find(test);
}

// Waits until the running scene has a layer of the game's `className` and no slide runs.
async function waitForScreen(page, className, timeout = 10000) {
  await page.waitForFunction((name) => {
    const d = window.glimmerly.dump();
    if (!d || d.transition) return false;
    return (d.scene.children || []).some((c) => c.class === name);
  }, className, { timeout });
}

// The page point (CSS pixels) of an engine point (drawing-buffer pixels, origin bottom-left).
async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left + x * r.width / canvas.width, y: r.top + (canvas.height - y) * r.height / canvas.height };
  }, [x, y]);
}

// Taps an engine point: a finger on touch pages, the mouse otherwise.
async function tapPoint(page, x, y, { touch = false } = {}) {
  const p = await pagePoint(page, x, y);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Taps the middle of a node's box.
async function tapNode(page, node, options = {}) {
  const [x, y, w, h] = node.box;
  await tapPoint(page, x + w / 2, y + h / 2, options);
}

// Taps a point of the design grid (768 × 1024 from the bottom-left, stretched over the screen),
// as the game's scripts give their points.
async function tapGrid(page, x, y, options = {}) {
  const [w, h] = (await page.evaluate(() => window.glimmerly.dump())).size;
  await tapPoint(page, x * w / 768, y * h / 1024, options);
}

// Waits for a node with the picture and taps it once its actions (a drop-in, a pop) are over.
async function tapPicture(page, picture, options = {}) {
  await page.waitForFunction((pic) => window.glimmerly.nodes().some((n) => n.picture === pic && n.visible), picture);
  const node = await findNode(page, (n) => n.picture === picture && n.visible);
  await tapNode(page, node, options);
}

// Makes the page hidden or shown, as switching tabs or locking the phone does.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Plays from the title to the photo by taps, as a child would.
async function playToPhoto(page, touch) {
  await waitForScreen(page, 'Splash');
  await tapPicture(page, 'play.png', touch);
  await waitForScreen(page, 'LevelSelect');
  await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.picture === 'char1.png' && n.actions === 0));
  await tapPicture(page, 'char1.png', touch);
  for (const [screen, next] of [['Spa', 'Makeup'], ['Makeup', 'Dressup'], ['Dressup', 'LastScreen']]) {
    await waitForScreen(page, screen);
    await tapGrid(page, 720, 910, touch);
    await waitForScreen(page, next);
  }
  await tapGrid(page, 700, 890, touch);
  await page.waitForFunction(() => window.glimmerly.nodes().some((n) => n.enabled && n.visible &&
    n.children.some((c) => c.picture === 'bt_home.png')), null, { timeout: 10000 });
}

function screenshotPath(name) {
  fs.mkdirSync(outDir, { recursive: true });
  return path.join(outDir, name);
}

module.exports = {
  devices, turned, laterPacksHeld, buildDir, outDir, startBrowser, launchProfile, openGame, withGame, waitForGame, findNode, waitForScreen, pagePoint, tapNode,
  tapGrid, tapPicture, setHidden, screenshotPath, playToPhoto,
};
