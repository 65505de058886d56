// A static file server on the loopback interface for the browser tests.
// Options: `cacheControl` for every response (default no-cache). The tests
// may move the site (`root`) and make a path fail (`fault`: a status code,
// or 'cut' to end the connection halfway through the body).
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

export function serve(root, { cacheControl = 'no-cache' } = {}) {
  const mounts = [['/', root]];
  let fault = () => null;
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [prefix, dir] = mounts.find(([p]) => path.startsWith(p));
    const rel = normalize(path.slice(prefix.length) || 'index.html');
    if (rel.startsWith('..')) { res.writeHead(403).end(); return; }
    const file = join(dir, rel === '.' ? 'index.html' : rel);
    let size;
    try { size = statSync(file).size; } catch { res.writeHead(404).end(); return; }
    const broken = fault(path);
    if (typeof broken === 'number') { res.writeHead(broken).end(); return; }
    res.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream',
      'content-length': size, 'cache-control': cacheControl });
    if (broken === 'cut') {
      createReadStream(file, { end: Math.floor(size / 2) }).on('end', () => res.destroy()).pipe(res, { end: false });
      return;
    }
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({
      url: `http://127.0.0.1:${server.address().port}`,
      mount(prefix, dir) { mounts.unshift([prefix, dir]); },
      root(dir) { mounts[mounts.length - 1][1] = dir; },
      fault(f) { fault = f || (() => null); },
      close() { server.closeAllConnections(); server.close(); },
    });
  }));
}
