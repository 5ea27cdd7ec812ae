// Playing with the keyboard alone in the browser: the same keys as the desktop, the page's
// polite live region says what happened, the browser's reduced-motion wish is taken, and the
// phone buzzes on a drop where it can.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {start, openPage, load, query, driver, setPrefs, phone, playedBefore} from './phone.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

async function settle(page) {
  await page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});
}

// A key, and the frames it sets off: a query right after a bare press could still see the
// game as it was before the key, so a loop that steers by the answers would overshoot.
async function press(page, key) {
  await page.keyboard.press(key);
  await settle(page);
}

// The first cell where a piece of these cells fits on the board rows, in reading order.
function firstFit(board, cells) {
  for (let r = 0; r < 10; ++r)
    for (let c = 0; c < 10; ++c)
      if (cells.every(([dr, dc]) => (board[r + dr] || '')[c + dc] === '.')) return [r, c];
  return null;
}

test('a keyboard game in the browser, told through the live region', async () => {
  const context = await env.browser.newContext({...phone, isMobile: false, hasTouch: false,
                                                reducedMotion: 'reduce'});
  await context.addInitScript(() => {
    window.kestruneBuzzes = [];
    navigator.vibrate = (ms) => { window.kestruneBuzzes.push(ms); return true; };
  });
  const page = await openPage(context);
  await load(page, `${env.base}?seed=11`);
  await setPrefs(page, playedBefore);
  await settle(page);
  const settings = (await query(page, 'state')).settings;
  assert.equal(settings.reducedMotion, true, 'prefers-reduced-motion turns reduced motion on');
  assert.equal(settings.canVibrate, true);
  assert.equal(settings.vibration, true, 'vibration is on where the phone has it');

  // From the menu by keyboard: Tab to Classic, Enter.
  for (let i = 0; i < 8 && !/BtnClassic$/.test((await query(page, 'state')).focus || ''); ++i)
    await press(page, 'Tab');
  assert.match((await query(page, 'state')).focus, /BtnClassic$/);
  await press(page, 'Enter');
  await settle(page);
  assert.deepEqual((await query(page, 'state')).stack, ['GamePlay']);

  const catalogue = await query(page, 'catalogue');
  const shape = (name) => catalogue.pieces.find((p) => p.name === name).cells;
  let placed = 0;
  for (let move = 0; move < 6; ++move) {
    const play = (await query(page, 'state')).play;
    const slot = play.tray.findIndex((n) => n && firstFit(play.board, shape(n)));
    if (slot < 0) break;
    const target = firstFit(play.board, shape(play.tray[slot]));
    await press(page, String(slot + 1));
    if (!(await query(page, 'state')).play.cursor) await press(page, 'ArrowRight');
    for (let guard = 0; guard < 30; ++guard) {
      const [r, c] = (await query(page, 'state')).play.cursor;
      if (r === target[0] && c === target[1]) break;
      await press(page, r < target[0] ? 'ArrowDown' : r > target[0] ? 'ArrowUp'
                                : c < target[1] ? 'ArrowRight' : 'ArrowLeft');
    }
    assert.deepEqual((await query(page, 'state')).play.cursor, target);
    await press(page, 'Enter');
    await settle(page);
    const after = (await query(page, 'state')).play;
    assert.equal(after.moves, play.moves + 1, `move ${move} was not placed at ${target}`);
    ++placed;
    const said = await page.evaluate(() => document.getElementById('announcer').textContent);
    assert.match(said, new RegExp(`^Score ${after.score}`), 'the score after the move is read out');
  }
  assert.ok(placed >= 3, `only ${placed} moves`);
  assert.ok((await page.evaluate(() => window.kestruneBuzzes.length)) >= placed, 'a buzz per drop');
  const region = await page.evaluate(() => {
    const r = document.getElementById('announcer');
    return {live: r.getAttribute('aria-live'), role: r.getAttribute('role')};
  });
  assert.deepEqual(region, {live: 'polite', role: 'status'});
  assert.deepEqual(page.errors, []);
  await context.close();
});
