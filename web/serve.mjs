// A static server of the site on 127.0.0.1, for scripts/web --serve and the tests: each file with its media
// type (the browser compiles .wasm as it streams in only when it comes as application/wasm), nothing outside
// the site's folder.
//
//   node web/serve.mjs SITE_DIR [PORT]     (port 0: any free one; the address is printed)

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.hlp': 'application/octet-stream',
  '.png': 'image/png',
};

export function serve(siteDir, port = 0) {
  const root = resolve(siteDir);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [siteDir, port] = process.argv.slice(2);
  if (!siteDir) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serve(siteDir, Number(port || 0));
  console.log(`The page: http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
