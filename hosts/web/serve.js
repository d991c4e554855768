#!/usr/bin/env node
// Serves the web build's folder on localhost: `node serve.js DIR [PORT]` prints the address.
// A plain static server; the page needs no special headers (no threads, no shared memory).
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
};

// A server on 127.0.0.1 for `root`; `onRequest(url)` hears of every request. Resolves to the server.
function serve(root, port = 0, onRequest = () => {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    onRequest(req.url);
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
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      fs.createReadStream(file).pipe(res);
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
