#!/usr/bin/env node
// Serves the web build's folder on localhost: `node serve.js DIR [PORT]` prints the address.
// Files with a content hash in their name are cached for a year; the page, the manifest and the
// service worker are revalidated (ETag). A pre-compressed copy beside a file (".br", ".gz") is
// sent when the browser accepts it. No special headers otherwise (no threads, no shared memory).
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.pack': 'application/octet-stream',
};

// "name.0123456789ab.ext": publish.js's content-hashed names.
const hashedName = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// The compressed copy to send for `file` and its encoding, or null: brotli, then gzip, where
// Accept-Encoding names them with a weight above 0.
function compressedCopy(file, acceptEncoding) {
  const accepted = new Set();
  for (const part of (acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) accepted.add(name.trim());
  }
  for (const [ext, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
    if (accepted.has(encoding) && fs.existsSync(file + ext)) return { file: file + ext, encoding };
  }
  return null;
}

// A server on 127.0.0.1 for `root`; `onRequest(url)` hears of every request and
// `onResponse({ url, status, bytes, encoding })` of every answer (bytes: the body sent). Resolves
// to the server.
function serve(root, port = 0, onRequest = () => {}, onResponse = () => {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    onRequest(req.url);
    const answer = (status, headers, body) => {
      res.writeHead(status, headers);
      onResponse({ url: req.url, status, bytes: body ? body.length : 0, encoding: headers && headers['Content-Encoding'] });
      res.end(body);
    };
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    // Nothing outside the build's folder.
    if (file !== base && !file.startsWith(base + path.sep)) {
      answer(403);
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile() || (req.method !== 'GET' && req.method !== 'HEAD')) {
        answer(error || !stat.isFile() ? 404 : 405);
        return;
      }
      const copy = compressedCopy(file, req.headers['accept-encoding']);
      const sent = copy ? copy.file : file;
      const sentStat = copy ? fs.statSync(sent) : stat;
      const etag = '"' + sentStat.size.toString(16) + '-' + Math.floor(sentStat.mtimeMs).toString(16) + (copy ? '-' + copy.encoding : '') + '"';
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'ETag': etag,
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (copy) headers['Content-Encoding'] = copy.encoding;
      if (req.headers['if-none-match'] === etag) {
        answer(304, headers);
        return;
      }
      fs.readFile(sent, (readError, bytes) => {
        if (readError) {
          answer(500);
          return;
        }
        headers['Content-Length'] = bytes.length;
        answer(200, headers, req.method === 'HEAD' ? undefined : bytes);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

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
