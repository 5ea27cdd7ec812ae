// The served game in Debian's Chromium, emulating a 390 x 844 phone with touch at 3x pixels.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {serve} from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.KESTRUNE_SITE || path.resolve(here, '../../build/web/site');
export const shots = process.env.KESTRUNE_SHOTS || path.resolve(here, '../../build/web/shots');
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
                      hasTouch: true};
// The tutorials stay out of the way of the games the tests play.
export const playedBefore = {Classic_playedBefore: 1, Timer_playedBefore: 1, Bomb_playedbefore: 1,
                             Hexa_playedBefore: 1};

export async function start() {
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // As root Chromium runs only without its sandbox; the pages are our own.
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
  });
  fs.mkdirSync(shots, {recursive: true});
  return {server, browser, base, async stop() { await browser.close(); server.close(); }};
}

// A page that records its errors: uncaught exceptions, console errors and aborts.
export async function openPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') page.errors.push(m.text());
  });
  return page;
}

export async function load(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.kestruneFirstFrameMs > 0, null, {timeout: 30000});
}

export const query = (page, line) => page.evaluate((l) => window.kestrune.query(l), line);
export const driver = (page, line) => page.evaluate((l) => window.kestrune.driver(l), line);
export const locate = (page, name) => page.evaluate((n) => window.kestrune.locate(n), name);

// Replaces the stored prefs (the browser's storage behind /prefs) and reloads the game.
// A text is stored as it is.
export async function setPrefs(page, prefs) {
  await page.evaluate((text) => new Promise((resolve, reject) => {
    Module.FS.writeFile('/prefs/prefs.json', text);
    Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), typeof prefs === 'string' ? prefs : JSON.stringify(prefs));
  await page.reload();
  await page.waitForFunction(() => window.kestruneFirstFrameMs > 0, null, {timeout: 30000});
}

// A finger pressed at `from`, moved in steps an animation frame apart, lifted at `to`
// (page pixels).
export async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const k = i / steps;
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove',
      touchPoints: point({x: from.x + (to.x - from.x) * k, y: from.y + (to.y - from.y) * k}),
    });
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

export const centre = (r) => ({x: r.x + r.w / 2, y: r.y + r.h / 2});

// The tab goes to the background as a phone's does when the player switches away.
export async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// A finger put down and lifted at one point (page pixels), an animation frame apart.
export async function touchTap(page, at) {
  const cdp = await page.context().newCDPSession(page);
  const point = [{x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// The saved-game document the game writes when it loses focus: a classic game on the 10 x 10
// board, where '#' in `rows` is a filled cell, with `tray` in its three slots.
export function storedGame(rows, tray, score = 120) {
  const cell = (filled) => filled
      ? '<color r="1" g="0.5" b="0" />\n    <sprite sn="2" />'
      : '<color r="0.07843138" g="0.1098039" b="0.2784314" />\n    <sprite sn="10" />';
  const lines = ['<?xml version="1.0" encoding="UTF-16" standalone="no"?>', '<resources>',
    '  <trashNum trashNum="0" />', `  <totalScore score="${score}" />`,
    `  <currentScore score="${score}" />`, '  <timerValue time="180" />',
    '  <currentMode modeId="0" />'];
  tray.forEach((name, k) => lines.push(`  <suggestedObject${k + 1} objectName="${name}" />`));
  for (let r = 0; r < 10; ++r)
    for (let c = 0; c < 10; ++c)
      lines.push(`  <block row="${r}" col="${c}">`, `    ${cell(rows[r][c] === '#')}`,
                 '  </block>');
  lines.push('</resources>', '');
  return lines.join('\n');
}

// A phone that left a classic game on this board and tray: the page opens straight into it,
// the tutorials already seen.
export async function resumeGame(base, context, rows, tray) {
  const page = await openPage(context);
  await load(page, base);
  await setPrefs(page, {...playedBefore, GameData: storedGame(rows, tray)});
  await page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});
  return page;
}
