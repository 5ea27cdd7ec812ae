// Draws the home-screen icon (a dark tile with four glossy cells) as icon.svg and as PNGs of
// the sizes given: `node web/make-icons.mjs OUTDIR 192 512`. One description serves both.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const tile = {radius: 96, top: [0x23, 0x26, 0x5a], bottom: [0x14, 0x16, 0x2b]};
const cells = [
  {x: 112, y: 112, top: [0x9a, 0xa6, 0xff], bottom: [0x5a, 0x66, 0xe8]},
  {x: 264, y: 112, top: [0x9a, 0xa6, 0xff], bottom: [0x5a, 0x66, 0xe8]},
  {x: 112, y: 264, top: [0xff, 0xb3, 0x6c], bottom: [0xf0, 0x74, 0x2e]},
  {x: 264, y: 264, top: [0x8d, 0xf0, 0xb4], bottom: [0x2f, 0xbf, 0x72]},
];
const cellSize = 136, cellRadius = 24, rim = 6;

const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
function svg() {
  const grad = (id, g) => `<linearGradient id="${id}" x1="0" y1="0" x2="0" y2="1">` +
      `<stop offset="0" stop-color="${hex(g.top)}"/><stop offset="1" stop-color="${hex(g.bottom)}"/></linearGradient>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">\n<defs>${grad('bg', tile)}` +
      cells.map((c, i) => grad('c' + i, c)).join('') + `</defs>\n` +
      `<rect width="512" height="512" rx="${tile.radius}" fill="url(#bg)"/>\n` +
      cells.map((c, i) => `<rect x="${c.x}" y="${c.y}" width="${cellSize}" height="${cellSize}" ` +
          `rx="${cellRadius}" fill="url(#c${i})" stroke="#fff" stroke-opacity="0.35" stroke-width="${rim}"/>`)
          .join('\n') + '\n</svg>\n';
}

// Signed distance to a rounded rectangle (negative inside).
function roundedDistance(px, py, x, y, w, h, r) {
  const qx = Math.abs(px - (x + w / 2)) - (w / 2 - r), qy = Math.abs(py - (y + h / 2)) - (h / 2 - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}
const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
function over(dst, src, alpha) {
  const a = alpha + dst[3] * (1 - alpha);
  if (a === 0) return [0, 0, 0, 0];
  const rgb = [0, 1, 2].map((i) => (src[i] * alpha + dst[i] * dst[3] * (1 - alpha)) / a);
  return [...rgb, a];
}

// One sample of the icon at 512-unit coordinates.
function sample(x, y) {
  let px = [0, 0, 0, 0];
  if (roundedDistance(x, y, 0, 0, 512, 512, tile.radius) <= 0) px = [...mix(tile.top, tile.bottom, y / 512), 1];
  for (const c of cells) {
    const d = roundedDistance(x, y, c.x, c.y, cellSize, cellSize, cellRadius);
    if (d <= 0) px = over(px, mix(c.top, c.bottom, (y - c.y) / cellSize), 1);
    if (Math.abs(d) <= rim / 2) px = over(px, [255, 255, 255], 0.35);
  }
  return px;
}

function png(size) {
  const ss = 4;  // 4 x 4 samples a pixel: smooth edges
  const raw = Buffer.alloc((size * 4 + 1) * size);
  for (let j = 0; j < size; ++j) {
    raw[j * (size * 4 + 1)] = 0;
    for (let i = 0; i < size; ++i) {
      const acc = [0, 0, 0, 0];
      for (let sy = 0; sy < ss; ++sy)
        for (let sx = 0; sx < ss; ++sx) {
          const p = sample(((i + (sx + 0.5) / ss) * 512) / size, ((j + (sy + 0.5) / ss) * 512) / size);
          for (let k = 0; k < 3; ++k) acc[k] += p[k] * p[3];
          acc[3] += p[3];
        }
      const o = j * (size * 4 + 1) + 1 + i * 4;
      for (let k = 0; k < 3; ++k) raw[o + k] = acc[3] ? Math.round(acc[k] / acc[3]) : 0;
      raw[o + 3] = Math.round((255 * acc[3]) / (ss * ss));
    }
  }
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const len = Buffer.alloc(4), sum = Buffer.alloc(4), body = Buffer.concat([Buffer.from(type), data]);
    len.writeUInt32BE(data.length);
    sum.writeUInt32BE(crc(body));
    return Buffer.concat([len, body, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw, {level: 9})), chunk('IEND', Buffer.alloc(0))]);
}

const [out = '.', ...sizes] = process.argv.slice(2);
fs.mkdirSync(out, {recursive: true});
fs.writeFileSync(path.join(out, 'icon.svg'), svg());
for (const s of sizes) fs.writeFileSync(path.join(out, `icon-${s}.png`), png(Number(s)));
