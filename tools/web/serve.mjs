// A small static server for the browser build, on 127.0.0.1 only:
//   node tools/web/serve.mjs SITE [PORT]
// serves the files of SITE (build-web/site) and prints the address to open.
// Port 0 (the default) takes a free one. Used by scripts/web and by the
// browser tests (tests/web), which start it with start().
import {createReadStream, promises as fs} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

// Resolves with the server and its address once it listens. `isolated`
// sends the headers that make the page cross-origin isolated, which gives
// its clock five-microsecond steps instead of a hundred (the figures).
export function start(site, port = 0, {isolated = false} = {}) {
  const root = path.resolve(site);
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.resolve(root, `.${decodeURIComponent(url.pathname)}`);
    // Nothing outside the site, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
      const modified = stat.mtime.toUTCString();
      if (request.headers['if-modified-since'] === modified) {
        response.writeHead(304).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // The browser may keep the files, but asks each time whether they changed.
        'Cache-Control': 'no-cache',
        'Last-Modified': modified,
        ...(isolated ? {'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp'} : {}),
      });
      if (request.method === 'HEAD') {
        response.end();
        return;
      }
      createReadStream(file).pipe(response);
    } catch (e) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const {port: chosen} = server.address();
      resolve({server, address: `http://127.0.0.1:${chosen}/`});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node tools/web/serve.mjs SITE [PORT]');
    process.exit(2);
  }
  const {address} = await start(site, Number(port || 0));
  console.log(`Snack Shift is served at ${address}  (open it in a browser; Ctrl+C stops the server)`);
}
