// Serves the built game (build/web/site) over HTTP: `node web/serve.mjs [DIR] [PORT] [HOST]`.
// Only files inside DIR are served; nothing else on the machine is reachable through it, not
// even through a link planted inside DIR. A bad request gets its error status and the server
// goes on serving.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.woff2': 'font/woff2',
  '.json': 'application/json', '': 'text/plain; charset=utf-8',
};

// A name with its content's hash (kestrune.0123456789ab.wasm) never changes its bytes: the
// browser may keep it. Everything else is asked again each time it is used.
const immutable = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

// The encodings the client accepts, best first; q=0 refuses one.
function accepted(header = '') {
  const ok = new Set();
  for (const part of String(header).split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)/.exec(p)).find(Boolean);
    if (!q || Number(q[1]) > 0) ok.add(name);
  }
  return ['br', 'gzip'].filter((e) => ok.has(e));
}

// The file a path names below `root` (its real path), or a status when there is none.
async function locate(root, pathname) {
  let name;
  try {
    name = decodeURIComponent(pathname);
  } catch {
    return 400;
  }
  if (name.includes('\0')) return 400;
  let file = path.resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + path.sep)) return 403;
  let real;
  try {
    real = await fs.promises.realpath(file);
    if ((await fs.promises.stat(real)).isDirectory()) {
      file = path.join(real, 'index.html');
      real = await fs.promises.realpath(file);
    }
  } catch {
    return 404;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return 403;
  return real;
}

async function readable(file) {
  try {
    return (await fs.promises.stat(file)).isFile();
  } catch {
    return false;
  }
}

async function answer(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let pathname;
  try {
    pathname = new URL(req.url, 'http://localhost').pathname;
  } catch {
    res.writeHead(400).end();
    return;
  }
  const file = await locate(root, pathname);
  if (typeof file === 'number') {
    res.writeHead(file).end();
    return;
  }
  const headers = {
    'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': immutable.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  // The build wrote the compressed copies beside the file.
  let body = file;
  for (const encoding of accepted(req.headers['accept-encoding'])) {
    const copy = `${file}.${encoding === 'br' ? 'br' : 'gz'}`;
    if (await readable(copy)) {
      body = copy;
      headers['Content-Encoding'] = encoding;
      break;
    }
  }
  const bytes = await fs.promises.readFile(body);
  headers['Content-Length'] = bytes.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : bytes);
}

export function serve(dir, port = 8080, host = '127.0.0.1') {
  const root = fs.realpathSync(path.resolve(dir));
  const server = http.createServer((req, res) => {
    answer(root, req, res).catch((err) => {
      console.warn(`serve: ${req.method} ${JSON.stringify(req.url)}: ${err.message}`);
      if (!res.headersSent) res.writeHead(500);
      res.end();
    });
  });
  // A client that sends garbage gets a 400 from Node itself; its socket must not stop us.
  server.on('clientError', (err, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir = 'build/web/site', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(dir, Number(port), host);
  const {port: bound} = server.address();
  console.log(`Kestrune is served at http://${host === '0.0.0.0' ? 'localhost' : host}:${bound}/`);
}
