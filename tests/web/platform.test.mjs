// The browser build as a phone's own app: what travels compressed, the back gesture, a phone
// held sideways and a tablet, the licences on the About page, the settings' web-only rows, the
// page in the theme's colours, one playing tab, and the screen kept on against the clock.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {start, openPage, load, query, driver, locate, setPrefs, touchDrag, touchTap, centre,
        phone, playedBefore, shots, storedGame} from './phone.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

const settle = (page) =>
  page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});
const stack = async (page) => (await query(page, 'state')).stack;
const settingsOpen = async (page) =>
  (await query(page, 'texts')).some((t) => t.path.includes('Settings-Screen-Main/Content'));

test('the big files travel brotli-compressed and hashed names are kept for a year', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await load(page, env.base);
  await settle(page);
  let travelled = 0, decoded = 0;
  const big = [];
  for (const response of responses) {
    const name = new URL(response.url()).pathname.slice(1) || 'index.html';
    const sizes = await response.request().sizes();
    const bytes = await response.body().catch(() => null);  // none for a redirect
    if (!bytes) continue;
    const body = bytes.length;
    travelled += sizes.responseBodySize;
    decoded += body;
    const headers = await response.allHeaders();
    if (/^kestrune\.[0-9a-f]{12}\.(js|wasm|data)$/.test(name)) {
      big.push(name);
      assert.equal(headers['content-encoding'], 'br', name);
      assert.equal(headers['cache-control'], 'public, max-age=31536000, immutable', name);
      assert.ok(sizes.responseBodySize < body / 2, `${name}: ${sizes.responseBodySize} of ${body}`);
    } else if (name === 'index.html') {
      assert.equal(headers['cache-control'], 'no-cache');
    }
  }
  assert.deepEqual(big.map((n) => n.split('.').pop()).sort(), ['data', 'js', 'wasm']);
  // Well over 3 MB of game, not much more than a megabyte on the wire.
  assert.ok(decoded > 3e6 && travelled < 1.3e6, `${travelled} bytes for ${decoded}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the back gesture closes the dialog on top and leaves only from a confirmed quit', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  // The page the player came from.
  await page.goto(`${env.base}licences/libsdl2-2.0-0/copyright`);
  await load(page, env.base);
  await setPrefs(page, playedBefore);
  await settle(page);
  await touchTap(page, {x: 20, y: 420});  // the menu's empty background: the page is touched
  await settle(page);
  assert.deepEqual(await stack(page), ['MainScreen']);

  // Settings open: back closes them, the page stays.
  assert.equal(await driver(page, 'click OnMenuButtonPressed'), '');
  await settle(page);
  assert.ok(await settingsOpen(page), 'the settings did not open');
  await page.goBack();
  await settle(page);
  assert.equal(new URL(page.url()).pathname, '/');
  assert.ok(!(await settingsOpen(page)), 'back left the settings open');
  assert.deepEqual(await stack(page), ['MainScreen']);

  // On the menu, back asks whether to quit; back again keeps playing.
  await page.goBack();
  await settle(page);
  assert.equal(new URL(page.url()).pathname, '/');
  assert.equal((await stack(page)).at(-1), 'Quit-Confirm-Game');
  await page.screenshot({path: path.join(shots, 'back-quit-question.png')});
  await page.goBack();
  await settle(page);
  assert.deepEqual(await stack(page), ['MainScreen']);

  // Asked again and confirmed: the page goes back where the player came from.
  await page.goBack();
  await settle(page);
  assert.equal((await stack(page)).at(-1), 'Quit-Confirm-Game');
  await Promise.all([page.waitForURL(/copyright$/, {timeout: 10000}),
                     driver(page, 'click OnOkButtonPressed')]);
  await context.close();
});

// Four rows full but for their first cell, and a four-cell column that fills them all.
const fourRows = Array.from({length: 10},
                            (_, r) => (r >= 5 && r <= 8 ? '.#########' : '..........'));

// Drags tray slot `slot` by touch until the board's preview shows it on `cells`, and lifts the
// finger there. The piece rides above the finger: the first move finds by how much.
async function fingerDrop(page, slot, cells) {
  const cdp = await page.context().newCDPSession(page);
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: p ? [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}] : []});
  const cell = async (r, c) => centre(await locate(page, `Block_${r}_${c}`));
  const [r0, c0] = cells[0];
  const a = await cell(r0, c0), b = await cell(r0 + 1, c0 + 1);
  const step = {x: b.x - a.x, y: b.y - a.y};
  let at = centre(await locate(page, `objcontainer_${slot}`));
  await touch('touchStart', at);
  let goal = await cell(r0, c0);
  for (let tries = 0; tries < 3; ++tries) {
    for (let i = 1; i <= 10; ++i) {
      await frame();
      await touch('touchMove', {x: at.x + (goal.x - at.x) * i / 10, y: at.y + (goal.y - at.y) * i / 10});
    }
    at = goal;
    await frame();
    await frame();
    const hint = (await query(page, 'state')).play.hint ?? [];
    if (JSON.stringify([...hint].sort()) === JSON.stringify([...cells].sort())) break;
    // Off by whole cells: the top-left cell of the preview against the one wanted.
    const [hr, hc] = hint.length ? hint.reduce((m, x) => (x[0] + x[1] < m[0] + m[1] ? x : m))
                                 : [r0 - 4, c0];
    goal = {x: at.x + (c0 - hc) * step.x, y: at.y + (r0 - hr) * step.y};
  }
  await frame();
  await touch('touchEnd');
  await cdp.detach();
}

test('held sideways and on a tablet the screen takes the page\'s shape and plays by touch', async () => {
  const shapes = [
    ['landscape', {width: 844, height: 390}],
    ['tablet', {width: 820, height: 1180}],
  ];
  for (const [name, viewport] of shapes) {
    const context = await env.browser.newContext({...phone, viewport});
    const page = await openPage(context);
    await load(page, env.base);
    await setPrefs(page, {...playedBefore, GameData: storedGame(fourRows, ['Line4V', 'Dot', 'Square2'])});
    await settle(page);
    // No bars: the game's screen has the page's shape.
    const [w, h] = await page.evaluate(() => window.kestruneScreen);
    assert.ok(Math.abs(w / h - viewport.width / viewport.height) < 0.01, `${name}: ${w} x ${h}`);
    const sideways = viewport.width > viewport.height;
    // Sideways the tray stands beside the board, both grown to the screen's height.
    const board = await locate(page, 'BoardFrame'), tray = await locate(page, 'TrayPlate');
    const cell = await locate(page, 'Block_0_0');
    if (sideways) {
      assert.ok(tray.x > board.x + board.w, `${name}: tray ${JSON.stringify(tray)} board ${JSON.stringify(board)}`);
      assert.ok(board.y >= 0 && board.y + board.h <= viewport.height, `${name}: board off the page`);
      assert.ok(cell.w >= 24, `${name}: cells of ${cell.w} px`);  // 18 px before
    } else {
      assert.ok(tray.y > board.y + board.h, `${name}: the tray is not under the board`);
    }
    const before = (await query(page, 'state')).play.score;
    // The vertical four from the tray into the empty first column: four rows clear.
    await fingerDrop(page, 0, [[5, 0], [6, 0], [7, 0], [8, 0]]);
    await settle(page);
    const after = (await query(page, 'state')).play;
    await page.screenshot({path: path.join(shots, `${name}-cleared.png`)});
    assert.ok(after.score > before, `${name}: score ${before} -> ${after.score}`);
    assert.ok(after.board.every((row) => !row.includes('#')), `${name}: ${after.board.join('|')}`);
    assert.deepEqual(page.errors, [], name);
    await context.close();
  }
});

test('the About page lists the bundled libraries and the icon font, their notices in the site', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  await setPrefs(page, playedBefore);
  await settle(page);
  assert.equal(await driver(page, 'click OnMenuButtonPressed'), '');
  await settle(page);
  assert.equal(await driver(page, 'click OnAboutButtonPressed'), '');
  await settle(page);
  const texts = (await query(page, 'texts')).map((t) => t.text);
  await page.screenshot({path: path.join(shots, 'about.png')});
  for (const [name, package_] of [['SDL2', 'libsdl2-2.0-0'], ['SDL2_image', 'libsdl2-image-2.0-0'],
                                  ['Cairo', 'libcairo2'], ['pixman', 'libpixman-1-0'],
                                  ['pugixml', 'libpugixml1v5'], ['Font Awesome', 'fonts-font-awesome']]) {
    assert.ok(texts.includes(name), `${name} is not listed: ${texts.join(' | ')}`);
    const notice = await page.evaluate(async (p) => {
      const r = await fetch(`licences/${p}/copyright`);
      return {status: r.status, text: await r.text()};
    }, package_);
    assert.equal(notice.status, 200, package_);
    assert.match(notice.text, /Copyright|License/i, package_);
  }
  // Only what the site ships: no desktop fonts or libraries.
  for (const absent of ['Pango', 'SDL2_mixer', 'Noto fonts'])
    assert.ok(!texts.includes(absent), `${absent} is listed`);
  assert.ok(!texts.some((t) => /not installed/i.test(t)), texts.join(' | '));
  // The prefs live in the browser's storage, not in a file the player could look for.
  assert.ok(!texts.includes('/prefs/prefs.json'), texts.join(' | '));
  await context.close();
});

test('the settings offer no reminders, and the page wears the theme\'s colours', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  for (const [look, prefs] of [['dark', {isDarkTheme: 0}], ['light', {isDarkTheme: 1}]]) {
    await setPrefs(page, {...playedBefore, ...prefs});
    await settle(page);
    assert.equal((await query(page, 'state')).theme, look);
    const page_ = await page.evaluate(() => ({
      light: document.documentElement.classList.contains('light'),
      colour: document.querySelector('meta[name="theme-color"]').content,
    }));
    assert.equal(page_.light, look === 'light', look);
    assert.equal(page_.colour, look === 'light' ? '#f4efe6' : '#14162b');
  }
  assert.equal(await driver(page, 'click OnMenuButtonPressed'), '');
  await settle(page);
  assert.ok(await locate(page, 'Extras'), 'no extras panel');
  assert.equal(await locate(page, 'Reminders'), null, 'the reminders switch shows');
  await page.screenshot({path: path.join(shots, 'settings-light.png')});
  await context.close();
});

test('a second tab of the site waits, says so, and plays once the first is closed', async () => {
  const context = await env.browser.newContext(phone);
  const first = await openPage(context);
  await load(first, `${env.base}?lang=German`);
  const second = await openPage(context);
  await second.goto(`${env.base}?lang=German`);
  await second.waitForFunction(() => window.kestruneOtherTab === true, null, {timeout: 10000});
  const german = fs.readFileSync(new URL('../../data/localization/German.json', import.meta.url));
  assert.equal(await second.textContent('#message'), JSON.parse(german).strings.TxtOtherTab);
  await second.waitForTimeout(1000);
  assert.equal(await second.evaluate(() => window.kestruneFirstFrameMs), undefined);
  await second.screenshot({path: path.join(shots, 'other-tab.png')});
  await first.close();
  await second.waitForFunction(() => window.kestruneFirstFrameMs > 0, null, {timeout: 30000});
  assert.equal(await second.textContent('#message'), '');
  assert.deepEqual(second.errors, []);
  await context.close();
});

test('the screen stays on while the clock of a timer game runs', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  await setPrefs(page, playedBefore);
  await settle(page);
  assert.equal(await page.evaluate(() => window.kestruneScreenHeld()), false);
  assert.equal(await driver(page, 'click OnPlayTimerButtonPressed'), '');
  await page.waitForFunction(() => window.kestrune.query('state').play?.timer?.running === true,
                             null, {timeout: 30000, polling: 100});
  assert.equal(await page.evaluate(() => window.kestruneScreenHeld()), true);
  // The settings pause the clock: the phone may dim again.
  // (The screen takes taps once it has slid in.)
  await page.waitForFunction(() => window.kestrune.driver('click OnMenuButtonPressed') === '' &&
                                   window.kestrune.query('state').play.timer.paused === true,
                             null, {timeout: 10000, polling: 500});
  assert.equal(await page.evaluate(() => window.kestruneScreenHeld()), false);
  await context.close();
});

test('the settings offer Install while the browser does, and a tap opens the browser\'s own dialog', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, `${env.base}?lang=German`);
  await setPrefs(page, playedBefore);
  await settle(page);
  const german = JSON.parse(fs.readFileSync(new URL('../../data/localization/German.json',
                                                    import.meta.url))).strings;
  const installShown = async () => {
    assert.equal(await driver(page, 'click OnMenuButtonPressed'), '');
    await settle(page);
    const shown = (await query(page, 'texts')).some((t) => t.text === german.BtnInstall);
    await page.goBack();  // the back gesture closes the settings again
    await settle(page);
    return shown;
  };
  await touchTap(page, {x: 20, y: 420});  // the page is touched: the back gesture is ours
  assert.equal(await installShown(), false, 'Install shows with no offer');
  // The browser's offer, as Chromium makes it to an installable page.
  await page.evaluate(() => {
    const offer = new Event('beforeinstallprompt', {cancelable: true});
    offer.prompt = () => { window.prompted = (window.prompted ?? 0) + 1; return Promise.resolve(); };
    window.dispatchEvent(offer);
  });
  assert.equal(await driver(page, 'click OnMenuButtonPressed'), '');
  await settle(page);
  await page.screenshot({path: path.join(shots, 'settings-install.png')});
  const row = await locate(page, 'Install');
  assert.ok(row, 'no Install row');
  await touchTap(page, centre(row));
  await page.waitForFunction(() => window.prompted === 1, null, {timeout: 10000});
  await settle(page);
  assert.equal(await locate(page, 'Install'), null, 'the row stays after the offer was used');
  assert.deepEqual(page.errors, []);
  await context.close();
});
