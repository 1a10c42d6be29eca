// A small server for the game's page, on this machine only (127.0.0.1).
//
//   node tools/web-server.mjs [--root build-web/page] [--port 18080]
//
// Serves the page's folder with the types a browser needs (application/wasm
// lets it compile the module while it arrives), validators so that a second
// visit revalidates instead of downloading again, and gzip for whatever
// shrinks by it. It also answers a stand-in network time at /time
// ({"data":{"t":"<milliseconds since 1970>"}}), which the page uses when
// opened as index.html?time=/time; POST /time/advance?seconds=N moves that
// clock forward, so a test can send the player away for hours.
//
// Imported, it gives startServer({root, port}) -> {url, close(), bytesSent}.

import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

export async function startServer({ root, port = 0, host = '127.0.0.1', log = () => {} }) {
  const base = path.resolve(root);
  const packed = new Map(); // path -> {mtimeMs, body} gzip copies, made once per file version
  let advanced = 0;
  const stats = { bytesSent: 0, requests: 0 };

  async function gzipped(file, stat) {
    const known = packed.get(file);
    if (known && known.mtimeMs === stat.mtimeMs)
      return known.body;
    const raw = await fs.readFile(file);
    const body = await new Promise((resolve, reject) =>
      zlib.gzip(raw, { level: 9 }, (error, out) => (error ? reject(error) : resolve(out))));
    // Only worth it when it saves a tenth or more.
    const entry = { mtimeMs: stat.mtimeMs, body: body.length < raw.length * 0.9 ? body : null };
    packed.set(file, entry);
    return entry.body;
  }

  function send(res, status, headers, body) {
    res.writeHead(status, headers);
    if (body) {
      stats.bytesSent += body.length;
      res.end(body);
    } else {
      res.end();
    }
  }

  const server = createServer(async (req, res) => {
    stats.requests++;
    try {
      const url = new URL(req.url, 'http://localhost');
      if (url.pathname === '/time' && req.method === 'GET') {
        const now = Date.now() + advanced * 1000;
        return send(res, 200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' },
          Buffer.from(JSON.stringify({ data: { t: String(now) } })));
      }
      if (url.pathname === '/time/advance' && req.method === 'POST') {
        const seconds = Number(url.searchParams.get('seconds'));
        if (!Number.isFinite(seconds) || seconds < 0 || seconds > 10 * 365 * 86400)
          return send(res, 400, { 'Content-Type': 'text/plain' }, Buffer.from('seconds: 0 to ten years\n'));
        advanced += seconds;
        return send(res, 200, { 'Content-Type': 'text/plain' }, Buffer.from(`advanced ${advanced} s\n`));
      }
      if (req.method !== 'GET' && req.method !== 'HEAD')
        return send(res, 405, { Allow: 'GET, HEAD' });

      // Inside the root only: the decoded path is resolved and must stay under it.
      let relative = decodeURIComponent(url.pathname);
      if (relative.endsWith('/'))
        relative += 'index.html';
      const file = path.resolve(base, '.' + path.posix.normalize('/' + relative));
      if (file !== base && !file.startsWith(base + path.sep))
        return send(res, 403, { 'Content-Type': 'text/plain' }, Buffer.from('outside the page\n'));
      let stat;
      try {
        stat = await fs.stat(file);
      } catch {
        return send(res, 404, { 'Content-Type': 'text/plain' }, Buffer.from('not found\n'));
      }
      if (!stat.isFile())
        return send(res, 404, { 'Content-Type': 'text/plain' }, Buffer.from('not found\n'));

      const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'Last-Modified': stat.mtime.toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (req.headers['if-none-match'] === etag)
        return send(res, 304, headers);
      const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      const small = wantsGzip ? await gzipped(file, stat) : null;
      if (small) {
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = small.length;
        log(`${req.method} ${url.pathname} 200 ${small.length} B gzip`);
        return send(res, 200, headers, req.method === 'HEAD' ? null : small);
      }
      headers['Content-Length'] = stat.size;
      log(`${req.method} ${url.pathname} 200 ${stat.size} B`);
      res.writeHead(200, headers);
      if (req.method === 'HEAD')
        return res.end();
      stats.bytesSent += stat.size;
      createReadStream(file).pipe(res);
    } catch (error) {
      send(res, 500, { 'Content-Type': 'text/plain' }, Buffer.from(String(error) + '\n'));
    }
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    stats,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
  };
  const here = path.dirname(fileURLToPath(import.meta.url));
  const root = option('--root', path.join(here, '..', 'build-web', 'page'));
  const port = Number(option('--port', '18080'));
  const quiet = args.includes('--quiet');
  startServer({ root, port, log: quiet ? () => {} : (line) => console.log(line) }).then((server) => {
    console.log(`the game's page: ${server.url}  (network time: ${server.url}?time=/time)`);
    console.log('Ctrl-C stops the server.');
  }, (error) => {
    console.error(`web-server: ${error.message}`);
    process.exit(1);
  });
}
