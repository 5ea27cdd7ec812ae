// Measures the browser build on the emulated phone (run by hand: `node tests/web/measure.mjs`):
// the download (gzip and brotli of everything served), the first frame after the page starts
// and the main thread's long tasks until then, the frames of the play screen while four lines
// clear, and the main thread's busy time on the idle menu over 10 s with the music on and off,
// while the banner turns its tips and after. Medians of a few runs.
// KESTRUNE_CPU=4 slows the page's CPU four times (Chromium's throttling, the stand-in for a
// mid-range phone); KESTRUNE_PARTS=startup,clear,idle picks what is measured (all by default).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {start, openPage, load, query, phone, resumeGame, setPrefs, site, touchTap} from './phone.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

const rate = Number(process.env.KESTRUNE_CPU || 1);
const parts = (process.env.KESTRUNE_PARTS || 'startup,clear,idle').split(',');
console.log(`CPU: ${rate}x slower`);
// What the page loads: the site's files, not the compressed copies the build writes beside them.
let raw = 0, gz = 0, br = 0;
for (const name of fs.readdirSync(site)) {
  if (/\.(br|gz)$/.test(name) || !fs.statSync(path.join(site, name)).isFile()) continue;
  const body = fs.readFileSync(path.join(site, name));
  raw += body.length;
  gz += zlib.gzipSync(body, {level: 9}).length;
  br += zlib.brotliCompressSync(body, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
}
console.log(`download: ${kb(raw)} raw, ${kb(gz)} gzip, ${kb(br)} brotli`);

const env = await start();
const settle = (page) =>
  page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});

// A page on the emulated phone with its CPU slowed `rate` times, recording its long tasks.
async function slowPage(context) {
  await context.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push({start: e.startTime, ms: e.duration});
    }).observe({type: 'longtask', buffered: true});
  });
  const page = await openPage(context);
  if (rate !== 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  }
  return page;
}

if (parts.includes('startup')) {
  const firstFrames = [], blocking = [], longest = [], travelled = [];
  for (let i = 0; i < 5; ++i) {
    const context = await env.browser.newContext(phone);
    const page = await slowPage(context);
    let bytes = 0;
    page.on('requestfinished', async (r) => { bytes += (await r.sizes()).responseBodySize; });
    await load(page, env.base);
    firstFrames.push(await page.evaluate(() => window.kestruneFirstFrameMs));
    // Total blocking time as Lighthouse counts it: each long task's time over 50 ms, up to
    // the page's first frame and the two seconds after (the menu's entrance).
    await page.waitForTimeout(2000 * rate);
    const tasks = await page.evaluate(() => window.longTasks);
    blocking.push(tasks.reduce((sum, t) => sum + Math.max(0, t.ms - 50), 0));
    longest.push(tasks.reduce((m, t) => Math.max(m, t.ms), 0));
    travelled.push(bytes);
    await context.close();
  }
  const list = (xs) => xs.map((t) => t.toFixed(0)).join(', ');
  console.log(`first frame: median ${median(firstFrames).toFixed(0)} ms after navigation ` +
              `(${list(firstFrames)})`);
  console.log(`total blocking time: median ${median(blocking).toFixed(0)} ms (${list(blocking)}), ` +
              `longest task median ${median(longest).toFixed(0)} ms (${list(longest)})`);
  console.log(`bytes that travelled: median ${kb(median(travelled))}`);
}

// Four rows full but for their first cell, and the four-cell column that fills them all.
const fourRows = Array.from({length: 10},
                            (_, r) => (r >= 5 && r <= 8 ? '.#########' : '..........'));
const clears = [];
let renderer = '';
for (let run = 0; run < (parts.includes('clear') ? 5 : 0); ++run) {
  const context = await env.browser.newContext(phone);
  // The page's own frame timing: each animation frame's start and the time its callbacks took.
  await context.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.frameLog = null;
    window.requestAnimationFrame = (callback) => request((t) => {
      const begin = performance.now();
      callback(t);
      window.frameLog?.push({t, work: performance.now() - begin});
    });
  });
  const page = await resumeGame(env.base, context, fourRows, ['Line4V', 'Dot', 'Square2']);
  if (rate !== 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  }
  renderer ||= await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl?.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  const before = (await query(page, 'state')).play.score;
  // The drop, then every frame until the clear's animations are over and the game sleeps.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    window.frameLog = [];
    window.kestrune.driver('drag 0 6 0');
    const poll = () => (window.kestrune.idle() ? resolve(window.frameLog) : setTimeout(poll, 20));
    poll();
  }));
  const after = (await query(page, 'state')).play;
  if (after.board.some((row) => row.includes('#')) || after.score <= before)
    throw new Error(`the four rows did not clear: ${after.board.join('|')}`);
  // One entry per animation frame: callbacks that share a frame add up.
  const byFrame = new Map();
  for (const f of frames) byFrame.set(f.t, (byFrame.get(f.t) ?? 0) + f.work);
  const starts = [...byFrame.keys()].sort((a, b) => a - b);
  const intervals = starts.slice(1).map((t, k) => t - starts[k]);
  clears.push({intervals, work: [...byFrame.values()], ms: starts.at(-1) - starts[0]});
  await context.close();
}
const all = (key) => clears.map((c) => c[key]);
if (clears.length) {
  // Headless Chromium draws WebGL in software (SwiftShader): the intervals are this machine's CPU
  // filling the 3x canvas, the work per frame is the game's own.
  console.log(`WebGL: ${renderer}`);
  console.log(`4-line clear (${clears.length} runs, ${median(all('ms')).toFixed(0)} ms of ` +
              `animation, ${median(clears.map((c) => c.work.length))} frames):`);
  console.log(`  frame interval: median ${median(all('intervals').map(median)).toFixed(1)} ms, ` +
              `worst ${median(all('intervals').map((xs) => Math.max(...xs))).toFixed(1)} ms ` +
              `(medians of the runs' medians and worsts)`);
  console.log(`  work per frame: median ${median(all('work').map(median)).toFixed(2)} ms, ` +
              `worst ${median(all('work').map((xs) => Math.max(...xs))).toFixed(2)} ms`);
}
if (parts.includes('idle')) {
  // With the music on (the default) and off. A touch on the menu's empty background lets the
  // sound start (browsers hold it until one), and the music starts after the first frame.
  // Two windows of 10 s: while the house banner brings up its five tips (one every 8 s, each
  // fading in over 0.4 s) and after it rests on the last one, 45 s after the start.
  for (const [label, prefs] of [['music on', null], ['music off', {isMusicEnabled: 1}]]) {
    const turning = [], resting = [];
    for (let run = 0; run < 3; ++run) {
      const context = await env.browser.newContext(phone);
      const page = await openPage(context);
      await load(page, env.base);
      if (prefs) await setPrefs(page, prefs);
      const started = Date.now();
      await settle(page);
      await touchTap(page, {x: 20, y: 420});
      await page.waitForTimeout(3000);
      const cdp = await context.newCDPSession(page);
      await cdp.send('Performance.enable');
      const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
          .find((m) => m.name === 'TaskDuration').value;
      const t0 = await busy();
      await page.waitForTimeout(10000);
      turning.push(((await busy()) - t0) * 10);
      await page.waitForTimeout(Math.max(0, 45000 - (Date.now() - started)));
      const t1 = await busy();
      await page.waitForTimeout(10000);
      resting.push(((await busy()) - t1) * 10);
      await context.close();
    }
    const show = (xs) => `${median(xs).toFixed(2)} % (${xs.map((x) => x.toFixed(2)).join(', ')})`;
    console.log(`idle menu, ${label}: main thread busy in 10 s, banner turning its tips ` +
                `${show(turning)}, banner at rest ${show(resting)}`);
}
}
await env.stop();
