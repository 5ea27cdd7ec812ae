// The site's server on a small site of its own: hostile paths, links out of the site, the
// compressed copies by Accept-Encoding and the cache lifetimes. No browser needed.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before, test} from 'node:test';
import {serve} from '../../web/serve.mjs';

let dir, server, port;
before(async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrune-serve-'));
  dir = path.join(top, 'site');
  fs.mkdirSync(path.join(dir, 'licences', 'libsdl2-2.0-0'), {recursive: true});
  fs.writeFileSync(path.join(top, 'secret.txt'), 'not for the network');
  fs.writeFileSync(path.join(dir, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync('<p>page</p>'));
  fs.writeFileSync(path.join(dir, 'kestrune.0123456789ab.wasm'), 'wasm bytes');
  fs.writeFileSync(path.join(dir, 'kestrune.0123456789ab.wasm.br'),
                   zlib.brotliCompressSync('wasm bytes'));
  fs.writeFileSync(path.join(dir, 'licences', 'libsdl2-2.0-0', 'copyright'), 'zlib');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(dir, 'planted.txt'));
  fs.symlinkSync(top, path.join(dir, 'up'));
  server = await serve(dir, 0);
  port = server.address().port;
});
after(() => server.close());

// One request with the path exactly as written (no client-side normalising), as raw bytes.
function raw(requestLine, headers = '') {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () =>
      socket.write(`${requestLine}\r\nHost: x\r\nConnection: close\r\n${headers}\r\n`));
    const chunks = [];
    socket.on('data', (c) => chunks.push(c));
    socket.on('end', () => {
      const text = Buffer.concat(chunks);
      const split = text.indexOf('\r\n\r\n');
      const head = text.subarray(0, split).toString();
      resolve({status: Number(head.split(' ')[1]), head: head.toLowerCase(),
               body: text.subarray(split + 4)});
    });
    socket.on('error', reject);
  });
}

test('hostile paths get an error and the server keeps serving', async () => {
  const cases = [
    ['GET /%00 HTTP/1.1', 400],
    ['GET /index.html%00.png HTTP/1.1', 400],
    ['GET /%E0%A4%A HTTP/1.1', 400],
    ['GET /%2e%2e/secret.txt HTTP/1.1', 404],  // the URL parser takes the dots
    ['GET /..%2fsecret.txt HTTP/1.1', 403],
    ['GET /planted.txt HTTP/1.1', 403],
    ['GET /up/secret.txt HTTP/1.1', 403],
    ['GET /no-such-file HTTP/1.1', 404],
    ['GET //etc/passwd HTTP/1.1', 404],
    ['POST / HTTP/1.1', 405],
    ['GET http://[ HTTP/1.1', 400],
  ];
  for (const [line, status] of cases) {
    const reply = await raw(line);
    assert.equal(reply.status, status, line);
    assert.ok(!reply.body.toString().includes('not for the network'), line);
  }
  assert.equal((await raw('NOT HTTP AT ALL')).status, 400);
  assert.equal((await raw('GET / HTTP/1.1')).body.toString(), '<p>page</p>');
});

test('the compressed copy the client accepts, else the file itself', async () => {
  const wasm = 'GET /kestrune.0123456789ab.wasm HTTP/1.1';
  const cases = [
    // [request line, Accept-Encoding, encoding sent]
    [wasm, 'gzip, deflate, br', 'br'],
    [wasm, 'gzip', null],  // no gzip copy of this one: sent as it is
    [wasm, 'br;q=0, gzip', null],
    [wasm, '', null],
    ['GET /index.html HTTP/1.1', 'gzip, br', 'gzip'],
    ['GET /index.html HTTP/1.1', 'identity', null],
  ];
  for (const [line, accept, encoding] of cases) {
    const reply = await raw(line, accept ? `Accept-Encoding: ${accept}\r\n` : '');
    assert.equal(reply.status, 200, `${line} ${accept}`);
    const sent = /content-encoding: (\S+)/.exec(reply.head)?.[1] ?? null;
    assert.equal(sent, encoding, `${line} ${accept}`);
    const body = sent === 'br' ? zlib.brotliDecompressSync(reply.body)
               : sent === 'gzip' ? zlib.gunzipSync(reply.body) : reply.body;
    assert.equal(body.toString(), line.includes('wasm') ? 'wasm bytes' : '<p>page</p>');
    assert.match(reply.head, /vary: accept-encoding/);
  }
});

test('hashed names are kept for a year, the page is asked again', async () => {
  const hashed = await raw('GET /kestrune.0123456789ab.wasm HTTP/1.1');
  assert.match(hashed.head, /cache-control: public, max-age=31536000, immutable/);
  assert.match(hashed.head, /content-type: application\/wasm/);
  for (const line of ['GET / HTTP/1.1', 'GET /licences/libsdl2-2.0-0/copyright HTTP/1.1'])
    assert.match((await raw(line)).head, /cache-control: no-cache/, line);
  const head = await raw('HEAD /index.html HTTP/1.1');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
});
