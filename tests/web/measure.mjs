// Measures the browser build on the emulated phone (run by hand: `node tests/web/measure.mjs`):
// the download (gzip and brotli of everything served), the first frame after the page starts,
// the frames of the play screen while a line clears, and the main thread's busy time on the
// idle menu over 10 s with the music on and off. Medians of a few runs.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {start, openPage, load, query, driver, setPrefs, phone, playedBefore, site} from './phone.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

let raw = 0, gz = 0, br = 0;
for (const name of fs.readdirSync(site)) {
  const body = fs.readFileSync(path.join(site, name));
  raw += body.length;
  gz += zlib.gzipSync(body, {level: 9}).length;
  br += zlib.brotliCompressSync(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
}
console.log(`download: ${kb(raw)} raw, ${kb(gz)} gzip, ${kb(br)} brotli`);

const env = await start();
const settle = (page) =>
  page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});

const firstFrames = [];
for (let i = 0; i < 5; ++i) {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  firstFrames.push(await page.evaluate(() => window.kestruneFirstFrameMs));
  await context.close();
}
console.log(`first frame: median ${median(firstFrames).toFixed(0)} ms after navigation ` +
            `(${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);

// With the music on (the default) and off; the music starts after the first frame, so the
// menu is given time for it to be rendered and started before the 10 s begin.
for (const [label, prefs] of [['music on', null], ['music off', {isMusicEnabled: 1}]]) {
  const shares = [];
  for (let run = 0; run < 3; ++run) {
    const context = await env.browser.newContext(phone);
    const page = await openPage(context);
    await load(page, env.base);
    if (prefs) await setPrefs(page, prefs);
    await settle(page);
    await page.waitForTimeout(3000);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
    const t0 = await busy();
    await page.waitForTimeout(10000);
    shares.push(((await busy()) - t0) * 10);
    await context.close();
  }
  console.log(`idle menu, ${label}: main thread busy median ${median(shares).toFixed(2)} % of 10 s ` +
              `(${shares.map((s) => s.toFixed(2)).join(', ')})`);
}

{
  // A four-line clear needs a planned board; a single line's clear animates the same way.
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, `${env.base}?seed=11`);
  await setPrefs(page, playedBefore);
  await settle(page);
  await driver(page, 'click OnPlayClassicButtonPressed');
  await settle(page);
  const shapes = Object.fromEntries((await query(page, 'catalogue')).pieces.map((p) => [p.name, p.cells]));
  const frameTimes = [];
  for (let move = 0; move < 30 && !frameTimes.length; ++move) {
    const {play} = await query(page, 'state');
    const filled = play.board.join('').split('#').length - 1;
    let best = null;
    play.tray.forEach((name, slot) => {
      if (!name) return;
      for (let row = 0; row < 10; ++row)
        for (let col = 0; col < 10; ++col) {
          const cells = shapes[name].map(([r, c]) => [row + r, col + c]);
          if (!cells.every(([r, c]) => play.board[r]?.[c] === '.')) continue;
          const value = cells.filter(([r]) => r === 9).length * 100 - Math.max(...cells.map(([r]) => r));
          if (!best || value > best.value) best = {slot, row, col, value, size: cells.length};
        }
    });
    if (!best) break;
    await driver(page, `drag ${best.slot} ${best.row} ${best.col}`);
    const now = (await query(page, 'state')).play.board.join('').split('#').length - 1;
    if (now < filled + best.size) {
      // The page's own frame timing while the clear animates: time between animation frames.
      frameTimes.push(...await page.evaluate(() => new Promise((resolve) => {
        const times = [];
        let last = performance.now();
        const tick = (t) => {
          times.push(t - last);
          last = t;
          if (times.length < 60) requestAnimationFrame(tick); else resolve(times);
        };
        requestAnimationFrame(tick);
      })));
    }
    await settle(page);
  }
  if (frameTimes.length)
    console.log(`line clear: frame interval median ${median(frameTimes).toFixed(1)} ms, ` +
                `worst ${Math.max(...frameTimes).toFixed(1)} ms over ${frameTimes.length} frames`);
  else
    console.log('line clear: no clear reached');
  await context.close();
}
await env.stop();
