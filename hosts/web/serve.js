#!/usr/bin/env node
// Serves the web build's folder on localhost: `node serve.js DIR [PORT]` prints the address.
// Files with a content hash in their name are cached for a year; the page, the manifest and the
// service worker are revalidated (a strong ETag, the content's hash). A pre-compressed copy beside
// a file (".br", ".gz") is sent when the browser accepts it. Files are streamed (one byte range
// when asked for), never read whole; nothing outside the folder is served, whatever the path or a
// link in it says, and no name starting with a dot. No request stops the server.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const { pipeline } = require('stream');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.pack': 'application/octet-stream',
};

// The page's own policy (its <meta> tag) and what only a header can say: no site may frame it.
const contentSecurityPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
    "font-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; " +
    "form-action 'none'; frame-ancestors 'none'";
const securityHeaders = {
  'Content-Security-Policy': contentSecurityPolicy,
  'Referrer-Policy': 'no-referrer',
  'Permissions-Policy': 'camera=(), microphone=(), geolocation=(), payment=(), usb=()',
  'X-Content-Type-Options': 'nosniff',
};

// "name.0123456789ab.ext": publish.js's content-hashed names.
const hashedName = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// The encodings Accept-Encoding names with a weight above 0.
function acceptedEncodings(acceptEncoding) {
  const accepted = new Set();
  for (const part of (acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) accepted.add(name.trim());
  }
  return accepted;
}

// The entity tags an If-None-Match or If-Range header lists (weak ones as their strong tag), or
// ['*'].
function listedTags(header) {
  if (!header) return [];
  if (header.trim() === '*') return ['*'];
  return (header.match(/(W\/)?"[^"]*"/g) || []).map((t) => t.replace(/^W\//, ''));
}

// The one byte range a Range header asks of `size` bytes: { start, end } (inclusive), 'none' when
// it cannot be met, or null to send the whole file (no header, another unit, several ranges).
function byteRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec((header || '').trim());
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') {
    start = Math.max(0, size - Number(m[2]));
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(size - 1, Number(m[2]));
  }
  if (!Number.isSafeInteger(start) || start >= size || end < start) return 'none';
  return { start, end };
}

// A file's strong tag: its content's hash, worked out once for each version of the file (its
// inode, size and modification time) and read as a stream.
const tags = new Map();
function entityTag(file, stat) {
  const key = [file, stat.dev, stat.ino, stat.size, stat.mtimeMs].join(':');
  if (!tags.has(key)) {
    for (const k of tags.keys()) if (k.startsWith(file + ':')) tags.delete(k);
    tags.set(key, new Promise((resolve, reject) => {
      const digest = crypto.createHash('sha256');
      pipeline(fs.createReadStream(file), digest, (error) => {
        if (error) reject(error);
        else resolve('"' + digest.digest('base64url').slice(0, 27) + '"');
      });
    }));
    tags.get(key).catch(() => tags.delete(key));
  }
  return tags.get(key);
}

// A server on 127.0.0.1 for `root`; `onRequest(url)` hears of every request and
// `onResponse({ url, status, bytes, encoding })` of every answer (bytes: the body sent). Resolves
// to the server.
function serve(root, port = 0, onRequest = () => {}, onResponse = () => {}) {
  const base = fs.realpathSync(root);

  // The real path of `name` (a decoded URL path) when it is a file inside the folder, else null.
  async function fileOf(name) {
    if (name.includes('\0') || name.split('/').some((part) => part.startsWith('.'))) return null;
    try {
      const file = await fs.promises.realpath(path.join(base, name));
      if (!file.startsWith(base + path.sep)) return null;
      const stat = await fs.promises.stat(file);
      return stat.isFile() ? { file, stat } : null;
    } catch {
      return null;
    }
  }

  async function answer(req, res) {
    const reply = (status, headers = {}, bytes = 0) => {
      res.writeHead(status, { ...securityHeaders, ...headers });
      res.end();
      onResponse({ url: req.url, status, bytes, encoding: headers['Content-Encoding'] });
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(405, { 'Allow': 'GET, HEAD' });
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      return reply(400);
    }
    if (name.endsWith('/')) name += 'index.html';
    const found = await fileOf(name);
    if (!found) return reply(404);
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    let sent = found;
    let encoding;
    for (const [ext, coding] of [['.br', 'br'], ['.gz', 'gzip']]) {
      const copy = accepted.has(coding) && (await fileOf(name + ext));
      if (copy) {
        [sent, encoding] = [copy, coding];
        break;
      }
    }
    const etag = await entityTag(sent.file, sent.stat);
    const headers = {
      'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
      'Cache-Control': hashedName.test(found.file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': etag,
      'Vary': 'Accept-Encoding',
      'Accept-Ranges': 'bytes',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const matches = listedTags(req.headers['if-none-match']);
    if (matches.includes('*') || matches.includes(etag)) return reply(304, headers);

    const size = sent.stat.size;
    const ifRange = req.headers['if-range'];
    let range = ifRange === undefined || ifRange.trim() === etag ? byteRange(req.headers.range, size) : null;
    if (range === 'none') return reply(416, { ...headers, 'Content-Range': 'bytes */' + size });
    let status = 200;
    if (range) {
      status = 206;
      headers['Content-Range'] = 'bytes ' + range.start + '-' + range.end + '/' + size;
    } else {
      range = { start: 0, end: size - 1 };
    }
    headers['Content-Length'] = range.end - range.start + 1;
    if (req.method === 'HEAD' || size === 0) return reply(status, headers);

    const stream = fs.createReadStream(sent.file, range);
    let bytes = 0;
    stream.on('data', (chunk) => { bytes += chunk.length; });
    // Headers go once the file is open: a file gone since its stat is a 404, not a cut answer.
    stream.once('open', () => {
      res.writeHead(status, { ...securityHeaders, ...headers });
      pipeline(stream, res, () => onResponse({ url: req.url, status, bytes, encoding }));
    });
    stream.once('error', () => {
      if (!res.headersSent) reply(404);
    });
  }

  const server = http.createServer((req, res) => {
    onRequest(req.url);
    answer(req, res).catch((error) => {
      console.error('Failed to serve \'' + req.url + '\': ' + error.message + '.');
      if (!res.headersSent) res.writeHead(500, securityHeaders).end();
      else res.destroy();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, contentSecurityPolicy };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('Failed to serve the web build \'' + (root || '') + '\': no index.html there (build the web preset first).');
    process.exit(2);
  }
  serve(root, Number(port || 8080)).then((server) => {
    console.log('Glimmerly is served at http://localhost:' + server.address().port + '/ (Ctrl+C stops it).');
  }, (error) => {
    console.error('Failed to serve the web build \'' + root + '\': ' + error.message + '.');
    process.exit(1);
  });
}
