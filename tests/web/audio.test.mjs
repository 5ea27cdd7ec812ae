// The browser's sound on an emulated phone: after a touch the page's own audio context runs and
// plays the clips and the looping music; a hidden tab suspends it and the tab shown again
// resumes it.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {start, openPage, load, locate, centre, hide, phone} from './phone.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

// Watches the page's Web Audio without standing in for it: each context it makes, and each
// buffer source it starts (with the loudest sample of the buffer, so silence does not pass).
function watchAudio() {
  const seen = {contexts: [], started: []};
  window.kestruneSeen = seen;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      seen.contexts.push(this);
    }
  };
  const realStart = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    let peak = 0;
    const samples = this.buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
    seen.started.push({duration: this.buffer.duration, loop: this.loop,
                       loopStart: this.loopStart, loopEnd: this.loopEnd, peak});
    return realStart.apply(this, args);
  };
}

const contextStates = (page) =>
  page.evaluate(() => window.kestruneSeen.contexts.map((c) => c.state));

async function tap(page, point) {
  const cdp = await page.context().newCDPSession(page);
  const touch = [{x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: touch});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function show(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
    Object.defineProperty(document, 'hidden', {value: false, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('a touch plays its click, the music loops after its opening, and a hidden tab is silent', async () => {
  const context = await env.browser.newContext(phone);
  await context.addInitScript(watchAudio);
  const page = await openPage(context);
  await load(page, env.base);
  // Headless Chromium lets a page sound before any touch, so the gate itself cannot be seen
  // here: only that the first touch leaves one context running.
  await page.waitForFunction(() => window.kestruneSeen.contexts.length > 0, null, {timeout: 10000});

  const button = await locate(page, 'MainScreen/Modes/BtnClassic');
  assert.ok(button);
  await tap(page, centre(button));
  await page.waitForFunction(() => window.kestruneSeen.contexts[0].state === 'running', null,
                             {timeout: 10000});
  assert.deepEqual(await contextStates(page), ['running']);
  // The button's click: a short clip with sound in it.
  await page.waitForFunction(() => window.kestruneSeen.started.some((s) => !s.loop), null,
                             {timeout: 10000});
  const clip = (await page.evaluate(() => window.kestruneSeen.started)).find((s) => !s.loop);
  assert.ok(clip.duration > 0 && clip.duration < 5 && clip.peak > 0.01, JSON.stringify(clip));

  // The music, synthesized in its worker: the opening once, then the rest of the buffer loops.
  await page.waitForFunction(() => window.kestruneSeen.started.some((s) => s.loop), null,
                             {timeout: 60000});
  const music = (await page.evaluate(() => window.kestruneSeen.started)).find((s) => s.loop);
  assert.ok(music.duration > 20 && music.peak > 0.01, JSON.stringify(music));
  assert.ok(music.loopStart > 0 && music.loopStart < music.loopEnd, JSON.stringify(music));
  assert.ok(Math.abs(music.loopEnd - music.duration) < 1e-6, JSON.stringify(music));

  await hide(page);
  await page.waitForFunction(() => window.kestruneSeen.contexts[0].state === 'suspended', null,
                             {timeout: 10000});
  await show(page);
  await page.waitForFunction(() => window.kestruneSeen.contexts[0].state === 'running', null,
                             {timeout: 10000});
  assert.deepEqual(page.errors, []);
  await context.close();
});
