// serve.js on a small folder of its own: no request stops it (NUL and other bytes in the path,
// long paths), nothing outside the folder by any path or link, byte ranges, strong entity tags
// that match, the security headers, and slow clients that cannot make it hold whole files.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const net = require('net');
const { spawn } = require('child_process');
const { contentSecurityPolicy } = require('../../hosts/web/serve.js');

const serveJs = path.join(__dirname, '../../hosts/web/serve.js');
const kBig = 16 * 1024 * 1024;
let dir, outside, server, port;

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-serve-'));
  outside = fs.mkdtempSync(path.join(os.tmpdir(), 'glimmerly-outside-'));
  const site = path.join(dir, 'site');
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(site, 'digits.0123456789ab.txt'), '0123456789');
  fs.writeFileSync(path.join(site, 'big.0123456789ab.pack'), Buffer.alloc(kBig, 7));
  fs.writeFileSync(path.join(site, '.published'), 'index.html\n');
  fs.writeFileSync(path.join(site, 'sub', 'inner.txt'), 'inner');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  // Links: to a file and a folder outside, and to a file inside (served, as its target is).
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(site, 'secret.txt'));
  fs.symlinkSync(outside, path.join(site, 'away'));
  fs.symlinkSync(path.join(site, 'sub', 'inner.txt'), path.join(site, 'alias.txt'));
  fs.writeFileSync(path.join(dir, 'beside.txt'), 'beside');
  // The server in a process of its own, so that its memory is its own.
  server = spawn(process.execPath, [serveJs, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /localhost:(\d+)/.exec(String(d));
      if (m) resolve(Number(m[1]));
    });
    server.once('exit', (code) => reject(new Error('serve.js ended with ' + code)));
  });
});

after(() => {
  if (server) server.kill();
  for (const d of [dir, outside]) if (d) fs.rmSync(d, { recursive: true, force: true });
});

// One request; resolves to { status, headers, body }.
function get(target, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: target, method, headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// The raw bytes of a request line the HTTP client would refuse to send; resolves once the server
// has answered or closed.
function rawRequest(line) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.write(Buffer.concat([line, Buffer.from('\r\nHost: x\r\n\r\n')])));
    let answer = '';
    socket.on('data', (d) => { answer += d.toString('latin1'); });
    socket.on('close', () => resolve(answer));
    socket.on('error', () => {});
    setTimeout(() => socket.destroy(), 2000);
  });
}

async function assertAlive(after) {
  const r = await get('/');
  assert.equal(r.status, 200, 'the server still answers after ' + after);
}

test('no path stops the server: NUL, bad escapes, raw bytes, long paths', async () => {
  const cases = [
    ['/index.html%00', 400, 404], ['/%00', 400, 404], ['/%ff', 400, 400], ['/%', 400, 400],
    ['/' + 'a'.repeat(300), 404, 404], ['/' + 'a/'.repeat(3000), 404, 404], ['/' + 'a'.repeat(8000), 404, 431],
    ['/?' + 'q'.repeat(6000), 200, 200],
  ];
  for (const [target, low, high] of cases) {
    const r = await get(target);
    assert.ok(r.status >= low && r.status <= high, target.slice(0, 40) + ': ' + r.status);
    await assertAlive(target.slice(0, 40));
  }
  // Sent raw: the HTTP parser may refuse them and close the connection as it reads.
  for (const bytes of [[0x00], [0x01, 0xff], [0xc3, 0x28], [0x7f], [0x80, 0x80, 0x80], Array(100000).fill(0x62)]) {
    await rawRequest(Buffer.concat([Buffer.from('GET /'), Buffer.from(bytes), Buffer.from(' HTTP/1.1')]));
    await assertAlive('raw bytes ' + bytes.slice(0, 5).join(',') + ' (' + bytes.length + ')');
  }
});

test('nothing outside the folder by any path or link, and no dot-files', async () => {
  for (const target of ['/secret.txt', '/away/secret.txt', '/../beside.txt', '/%2e%2e/beside.txt', '/sub/%2e%2e/%2e%2e/beside.txt',
    '/..%2fbeside.txt', '/sub/..%5c..%5cbeside.txt', '/.published', '/sub/../.published', '//..//beside.txt']) {
    const r = await get(target);
    assert.equal(r.status, 404, target);
    assert.ok(!/secret|beside/.test(r.body.toString()), target);
  }
  assert.equal((await get('/alias.txt')).body.toString(), 'inner');
  assert.equal((await get('/sub/inner.txt')).body.toString(), 'inner');
  assert.equal((await get('/index.html', {}, 'DELETE')).status, 405);
});

test('byte ranges: one range, from the end, open-ended, unsatisfiable, several (the whole file)', async () => {
  const cases = [
    ['bytes=2-4', 206, '234', 'bytes 2-4/10'], ['bytes=-3', 206, '789', 'bytes 7-9/10'], ['bytes=8-', 206, '89', 'bytes 8-9/10'],
    ['bytes=5-100', 206, '56789', 'bytes 5-9/10'], ['bytes=10-', 416, '', 'bytes */10'], ['bytes=4-2', 416, '', 'bytes */10'],
    ['bytes=0-1,4-5', 200, '0123456789', undefined], ['items=0-1', 200, '0123456789', undefined],
  ];
  for (const [range, status, body, contentRange] of cases) {
    const r = await get('/digits.0123456789ab.txt', { Range: range });
    assert.equal(r.status, status, range);
    assert.equal(r.body.toString(), body, range);
    assert.equal(r.headers['content-range'], contentRange, range);
  }
  const whole = await get('/digits.0123456789ab.txt');
  assert.equal(whole.headers['accept-ranges'], 'bytes');
  // A range of another version of the file (If-Range names another tag) is the whole file.
  const other = await get('/digits.0123456789ab.txt', { Range: 'bytes=2-4', 'If-Range': '"another"' });
  assert.equal(other.status, 200);
  const same = await get('/digits.0123456789ab.txt', { Range: 'bytes=2-4', 'If-Range': whole.headers.etag });
  assert.equal(same.status, 206);
});

test('strong entity tags from the content, which match however they come back', async () => {
  const first = await get('/index.html');
  const etag = first.headers.etag;
  assert.match(etag, /^"[\w-]+"$/, 'a strong tag');
  for (const header of [etag, 'W/' + etag, '"other", ' + etag, '*']) {
    assert.equal((await get('/index.html', { 'If-None-Match': header })).status, 304, header);
  }
  assert.equal((await get('/index.html', { 'If-None-Match': '"other"' })).status, 200);
  const file = path.join(dir, 'site', 'index.html');
  const kept = fs.readFileSync(file);
  fs.writeFileSync(file, '<!doctype html><title>u</title>');
  try {
    const changed = await get('/index.html', { 'If-None-Match': etag });
    assert.equal(changed.status, 200, 'a changed file of the same size does not match its old tag');
    assert.notEqual(changed.headers.etag, etag);
  } finally {
    fs.writeFileSync(file, kept);
  }
});

test('every answer carries the security headers; the policy is the page\'s own and no framing', async () => {
  const page = fs.readFileSync(path.join(__dirname, '../../hosts/web/page/index.html'), 'utf8');
  const meta = /http-equiv="Content-Security-Policy" content="([^"]+)"/.exec(page)[1];
  assert.equal(contentSecurityPolicy, meta + "; frame-ancestors 'none'");
  for (const target of ['/', '/digits.0123456789ab.txt', '/missing']) {
    const r = await get(target);
    assert.equal(r.headers['content-security-policy'], contentSecurityPolicy, target);
    assert.equal(r.headers['referrer-policy'], 'no-referrer', target);
    assert.match(r.headers['permissions-policy'], /camera=\(\)/, target);
    assert.equal(r.headers['x-content-type-options'], 'nosniff', target);
  }
});

// The server's resident memory (kB), from the kernel's account of its process.
function residentKiB() {
  return Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync('/proc/' + server.pid + '/status', 'utf8'))[1]);
}

test('slow clients: 60 downloads of a 16 MiB file that read nothing keep the server small', async () => {
  await get('/big.0123456789ab.pack', {}, 'HEAD');
  const before = residentKiB();
  const sockets = [];
  for (let i = 0; i < 60; i++) {
    const socket = net.connect(port, '127.0.0.1');
    // Read nothing: the answer waits in the server until the client takes it.
    socket.pause();
    socket.write('GET /big.0123456789ab.pack HTTP/1.1\r\nHost: x\r\n\r\n');
    sockets.push(socket);
  }
  await new Promise((r) => setTimeout(r, 1500));
  const grown = residentKiB() - before;
  for (const s of sockets) s.destroy();
  // Holding each file whole would be 60 × 16 MiB; streamed, a few buffers each.
  assert.ok(grown < 96 * 1024, 'the server grew by ' + grown + ' kB');
  await assertAlive('slow clients');
});
