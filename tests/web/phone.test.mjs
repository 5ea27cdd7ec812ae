// The browser build on an emulated phone: every script draws, touch plays, a line clears, a
// hidden tab keeps its game, a second start needs no network, and the share buttons reach the
// phone's share sheet.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {decodePng} from './png.mjs';
import {start, openPage, load, query, driver, locate, setPrefs, touchDrag, centre, hide, phone,
        playedBefore, shots, touchTap, resumeGame} from './phone.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

const quiet = (page, ms) => page.waitForTimeout(ms);
// Waits until nothing moves: the game then draws no frames (animations last game time, and
// a busy machine draws fewer frames a second).
async function settle(page) {
  await page.waitForFunction(() => window.kestrune.idle(), null, {timeout: 30000, polling: 50});
}

// Ink: pixels that stand out from their row's usual colour (a plain or gradient background
// has none), at least a few dozen of them.
function inkIn(picture, rect, scale) {
  const x0 = Math.max(0, Math.floor(rect.x * scale)), y0 = Math.max(0, Math.floor(rect.y * scale));
  const x1 = Math.min(picture.width, Math.ceil((rect.x + rect.w) * scale));
  const y1 = Math.min(picture.height, Math.ceil((rect.y + rect.h) * scale));
  let ink = 0;
  for (let y = y0; y < y1; ++y) {
    const row = [];
    for (let x = x0; x < x1; ++x) {
      const o = (y * picture.width + x) * 4;
      row.push(0.3 * picture.pixels[o] + 0.59 * picture.pixels[o + 1] + 0.11 * picture.pixels[o + 2]);
    }
    const usual = [...row].sort((a, b) => a - b)[row.length >> 1];
    ink += row.filter((v) => Math.abs(v - usual) > 60).length;
  }
  return ink;
}

const languages = ['English', 'Arabic', 'Thai', 'Hindi', 'Japanese', 'Korean', 'Russian', 'Tamil'];
const pictured = new Set(['English', 'Arabic', 'Thai', 'Japanese']);

test('the menu draws every text with ink in eight languages, without page errors', async () => {
  for (const language of languages) {
    const context = await env.browser.newContext(phone);
    const page = await openPage(context);
    await load(page, `${env.base}?lang=${language}`);
    await settle(page);  // the menu's entrance animations are over
    const state = await query(page, 'state');
    assert.equal(state.language, language);
    assert.deepEqual(state.stack, ['MainScreen']);
    const texts = await query(page, 'texts');
    assert.ok(texts.length >= 5, `${language}: only ${texts.length} texts on the menu`);
    const shot = await page.screenshot(
        pictured.has(language) ? {path: path.join(shots, `menu-${language}.png`)} : {});
    const picture = decodePng(shot);
    for (const {path: nodePath, text} of texts) {
      const rect = await locate(page, nodePath);
      assert.ok(rect, `${language}: no place for ${nodePath}`);
      const ink = inkIn(picture, rect, phone.deviceScaleFactor);
      assert.ok(ink >= 30, `${language}: "${text}" at ${nodePath} shows ${ink} ink pixels`);
    }
    assert.deepEqual(page.errors, [], `${language}: page errors`);
    await context.close();
  }
});

// A classic game on a fresh phone, the tutorials already seen.
async function classicGame(context, seed) {
  const page = await openPage(context);
  await load(page, `${env.base}?seed=${seed}`);
  await setPrefs(page, playedBefore);
  assert.equal((await query(page, 'prefs')).Classic_playedBefore, 1);
  await settle(page);  // input opens once the start-up check has run
  assert.equal(await driver(page, 'click OnPlayClassicButtonPressed'), '');
  // The screen and its pieces slide in.
  await settle(page);
  return page;
}

test('a touch drag from the tray places a piece, the score rises, and a hidden tab keeps the game', async () => {
  const context = await env.browser.newContext(phone);
  let page = await classicGame(context, 7);
  const before = (await query(page, 'state')).play;
  assert.equal(before.moves, 0);
  const slot = await locate(page, 'objcontainer_0');
  const cell = await locate(page, 'Block_6_4');
  assert.ok(slot && cell);
  await touchDrag(page, centre(slot), centre(cell));
  await settle(page);
  const after = (await query(page, 'state')).play;
  assert.equal(after.moves, 1, 'the piece was not placed');
  assert.ok(after.score > before.score, `score ${before.score} -> ${after.score}`);
  assert.equal(after.tray[0], '');

  // Hidden, as when the player switches apps; the prefs reach the browser's storage at once.
  await page.evaluate(() => { window.kestruneStored = 0; Module.onPrefsStored = () => ++window.kestruneStored; });
  await hide(page);
  // Stored once the syncs asked for by then (the move's and the hide's) are all done.
  await page.waitForFunction(() => window.kestruneStored > 0 && !Module.kestruneSyncing, null,
                             {timeout: 10000});
  assert.deepEqual(page.errors, []);
  await page.close();

  page = await openPage(context);
  await load(page, env.base);
  await settle(page);
  const resumed = await query(page, 'state');
  assert.deepEqual(resumed.stack, ['GamePlay']);
  assert.deepEqual(resumed.play.board, after.board);
  assert.equal(resumed.play.score, after.score);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Places pieces (through the driver, on the live page), filling the bottom row first, until a
// line clears. Returns the state once the clearing move has settled.
async function clearALine(page) {
  const catalogue = await query(page, 'catalogue');
  const shapes = Object.fromEntries(catalogue.pieces.map((p) => [p.name, p.cells]));
  for (let move = 0; move < 30; ++move) {
    const {play} = await query(page, 'state');
    const filled = play.board.join('').split('#').length - 1;
    let best = null;
    play.tray.forEach((name, slot) => {
      if (!name) return;
      for (let row = 0; row < 10; ++row)
        for (let col = 0; col < 10; ++col) {
          const cells = shapes[name].map(([r, c]) => [row + r, col + c]);
          if (!cells.every(([r, c]) => play.board[r]?.[c] === '.')) continue;
          // Most cells in the bottom row; the rest kept high, out of its way.
          const value = cells.filter(([r]) => r === 9).length * 100 - Math.max(...cells.map(([r]) => r));
          if (!best || value > best.value) best = {slot, row, col, value, size: cells.length};
        }
    });
    assert.ok(best, `no piece fits after ${move} moves`);
    assert.equal(await driver(page, `drag ${best.slot} ${best.row} ${best.col}`), '');
    const next = await query(page, 'state');
    const nowFilled = next.play.board.join('').split('#').length - 1;
    const clearing = nowFilled < filled + best.size;
    if (clearing) await page.screenshot({path: path.join(shots, 'play-clear.png')});
    await settle(page);  // the piece lands, lines clear, an emptied tray fills again
    const settled = await query(page, 'state');
    assert.equal(settled.play.moves, play.moves + 1, `${play.tray[best.slot]} not placed at ${best.row} ${best.col}`);
    if (clearing) return settled;
  }
  assert.fail('no line cleared in 30 moves');
}

test('filling a row clears it on the phone', async () => {
  const context = await env.browser.newContext(phone);
  const page = await classicGame(context, 11);
  const before = (await query(page, 'state')).play.score;
  const cleared = await clearALine(page);
  const after = cleared.play;
  assert.ok(after.score > before + 10, `score ${before} -> ${after.score} after a clear`);
  // The full line is gone from the board, the game goes on.
  assert.ok(after.board.every((row) => !row.startsWith('#'.repeat(10))), after.board.join('|'));
  assert.equal(after.tray.some((name) => name), true);
  await page.screenshot({path: path.join(shots, 'play-after-clear.png')});
  assert.deepEqual(page.errors, []);
  await context.close();
});

// Hexa from the menu by touch: its first press shows the three line directions, then the game
// is on the hexagonal board and a touch drag places a hexagonal piece there.
test('hexa opens its introduction and plays on the hexagon by touch', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, `${env.base}?seed=5`);
  await settle(page);  // input opens once the start-up check has run
  await touchTap(page, centre(await locate(page, 'BtnHexa')));
  await settle(page);
  assert.deepEqual((await query(page, 'state')).stack, ['MainScreen', 'HexaModeIntroScreen']);
  await page.screenshot({path: path.join(shots, 'hexa-intro.png')});
  await touchTap(page, centre(await locate(page, 'HexaModeIntroScreen/Panel/BtnPlay')));
  await settle(page);
  const before = await query(page, 'state');
  assert.equal(before.mode, 'hexa');
  assert.equal(before.play.board[0], '    .....  ');
  assert.equal(before.play.board[8], '.....      ');
  const slot = await locate(page, 'objcontainer_1');
  const cell = await locate(page, 'Block_7_3');
  assert.ok(slot && cell);
  await touchDrag(page, centre(slot), centre(cell));
  await settle(page);
  const after = (await query(page, 'state')).play;
  assert.equal(after.moves, 1, 'the piece was not placed');
  assert.equal(after.tray[1], '');
  assert.ok(after.score > 0);
  // Only cells of the hexagon can hold it.
  after.board.forEach((row, r) => [...row].forEach((ch, c) =>
    assert.equal(ch === ' ', before.play.board[r][c] === ' ', `cell ${r},${c}`)));
  await page.screenshot({path: path.join(shots, 'hexa-touch.png')});
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a second start is served by the offline copy with the network cut off', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  // The worker has installed once every file is in its cache.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const cache = await caches.open('kestrune-v1');
    return reg.active && (await cache.keys()).length >= 10;
  }, null, {timeout: 30000});
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.kestruneFirstFrameMs > 0, null, {timeout: 30000});
  assert.deepEqual((await query(page, 'state')).stack, ['MainScreen']);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('stored prefs that do not parse are kept aside and the game starts afresh', async () => {
  const context = await env.browser.newContext(phone);
  const page = await openPage(context);
  await load(page, env.base);
  await setPrefs(page, '{"LaunchCount": 3, "GameData": "<?xml');
  await settle(page);
  assert.deepEqual((await query(page, 'state')).stack, ['MainScreen']);
  const kept = await page.evaluate(() => Module.FS.readdir('/prefs'));
  assert.ok(kept.some((name) => name.startsWith('prefs.json.corrupt-')), kept.join(' '));
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The phone's share sheet: what navigator.share was handed, and whether the tap that asked
// for it still counted as the player's gesture (a phone refuses the sheet otherwise).
function stubShareSheet() {
  window.shared = [];
  window.copied = [];
  Object.defineProperty(navigator, 'canShare', {configurable: true, value: () => true});
  Object.defineProperty(navigator, 'share', {
    configurable: true,
    value: (data) => {
      window.shared.push({data, gesture: navigator.userActivation.isActive});
      return Promise.resolve();
    },
  });
  Object.defineProperty(navigator.clipboard, 'writeText', {
    configurable: true,
    value: (text) => { window.copied.push(text); return Promise.resolve(); },
  });
}

// Every other cell filled, (0, 0) free: once a dot goes there, no piece of the tray fits.
const chessboard = Array.from({length: 10}, (_, r) =>
  Array.from({length: 10}, (_, c) => ((r + c) % 2 ? '#' : '.')).join(''));

// Brings the game to its game-over screen: the last fitting piece placed, and the card the first
// game over of a run shows closed as soon as its close button wakes.
async function playToGameOver(page, reason) {
  assert.equal(await driver(page, 'drag 0 0 0'), '');
  await page.waitForFunction(() => window.kestrune.query('ads').card === 'interstitial', null,
                             {timeout: 30000, polling: 100});
  await page.waitForFunction(() => window.kestrune.driver('click OnAdCloseButtonPressed') === '' &&
                                   window.kestrune.query('ads').card === null,
                             null, {timeout: 10000, polling: 250});
  await settle(page);
  const state = await query(page, 'state');
  assert.deepEqual(state.stack, ['GamePlay', 'GameOver']);
  assert.equal(state.gameover.reason, reason);
}

// The toast over every screen shows `message` (on its own line, as the picture's adds the name).
async function toastSays(page, message) {
  await page.waitForFunction((m) => window.kestrune.query('texts').some(
      ({text}) => text === m || text.startsWith(m + '\n')), message, {timeout: 10000, polling: 100});
}

// The shared files as bytes (the page's File objects read back).
const sharedFiles = (page) => page.evaluate(() => Promise.all(window.shared.map(({data, gesture}) =>
  Promise.all((data.files || []).map((file) => new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve({name: file.name, type: file.type,
                                   base64: reader.result.split(',')[1]});
    reader.readAsDataURL(file);
  }))).then((files) => ({text: data.text, files, gesture})))));

const data = (name) => JSON.parse(fs.readFileSync(new URL(`../../data/${name}`, import.meta.url)));
const deployment = data('Settings/Deployment.json');
const russian = data('localization/Russian.json').strings;

// The game's screen in its own units (the picture it shares is drawn at that size).
const screenRect = (page, name) => page.evaluate(
    (n) => JSON.parse(Module.ccall('kestrune_locate', 'string', ['string'], [n])), name);
const brightness = (picture, x, y) => {
  const o = (Math.round(y) * picture.width + Math.round(x)) * 4;
  return (picture.pixels[o] + picture.pixels[o + 1] + picture.pixels[o + 2]) / 3;
};

test('after a game over the share sheet gets the game\'s card and the link; without one they download and copy', async () => {
  const context = await env.browser.newContext(phone);
  await context.addInitScript(stubShareSheet);
  // In Russian: the texts cross from the game to the page in UTF-8.
  const page = await resumeGame(`${env.base}?lang=Russian`, context, chessboard,
                                ['Dot', 'Square3', 'Line5H']);
  await playToGameOver(page, russian.TipsNoPlace);
  await page.screenshot({path: path.join(shots, 'game-over.png')});

  await touchTap(page, centre(await locate(page, 'BtnShare')));
  await page.waitForFunction(() => window.shared.length === 1, null, {timeout: 10000});
  await quiet(page, 600);  // the buttons take one tap per half second
  await touchTap(page, centre(await locate(page, 'BtnShareText')));
  await page.waitForFunction(() => window.shared.length === 2, null, {timeout: 10000});
  const [picture, text] = await sharedFiles(page);

  assert.equal(picture.gesture, true, 'the picture was shared outside the tap');
  assert.equal(picture.files.length, 1);
  assert.equal(picture.files[0].type, 'image/png');
  assert.match(picture.files[0].name, /\.png$/);
  const png = decodePng(Buffer.from(picture.files[0].base64, 'base64'));
  // The game's whole screen, at the size the game draws it (not the canvas's device pixels);
  // on this 390 x 844 phone the screen has the page's shape, so no bars were drawn.
  const screen = await page.evaluate(() => window.kestruneScreen);
  assert.deepEqual(screen, [720, Math.round((720 * 844) / 390)]);
  assert.deepEqual([png.width, png.height], screen);
  // It is the game's card, composed off screen (its board, score and mode are checked against
  // the game headless, in the share scene test), not a blank or a flat fill: over a grid of
  // points its brightness ranges from dark backdrop to bright cells and text.
  const lights = [];
  for (let y = 0.05; y < 1; y += 0.05)
    for (let x = 0.05; x < 1; x += 0.05)
      lights.push(brightness(png, Math.floor(x * png.width), Math.floor(y * png.height)));
  assert.ok(Math.max(...lights) - Math.min(...lights) > 100,
            `a flat picture: brightness ${Math.min(...lights)} to ${Math.max(...lights)}`);

  assert.equal(text.gesture, true, 'the text was shared outside the tap');
  assert.deepEqual(text.files, []);
  // The page shares its own address (without the sharer's ?lang=) and the score just made.
  const score = (await query(page, 'state')).play.score;
  assert.ok(score > 0);
  assert.equal(text.text, `${russian.ShareScore.replace('{0}', score)}  ${env.base}`);
  assert.ok(!text.text.includes(deployment.shareUrl));

  // A browser without a share sheet: the picture downloads, the text goes to the clipboard.
  await page.evaluate(() => {
    for (const name of ['share', 'canShare'])
      Object.defineProperty(navigator, name, {configurable: true, value: undefined});
  });
  await quiet(page, 600);
  const [download] = await Promise.all([
    page.waitForEvent('download', {timeout: 10000}),
    touchTap(page, centre(await locate(page, 'BtnShare'))),
  ]);
  assert.equal(download.suggestedFilename(), 'kestrune.png');
  await toastSays(page, russian.TxtPictureSaved);
  const saved = decodePng(fs.readFileSync(await download.path()));
  assert.deepEqual([saved.width, saved.height], screen);
  await quiet(page, 600);
  await touchTap(page, centre(await locate(page, 'BtnShareText')));
  await page.waitForFunction(() => window.copied.length === 1, null, {timeout: 10000});
  assert.equal(await page.evaluate(() => window.copied[0]), text.text);
  await toastSays(page, russian.TxtTextCopied);
  assert.equal(await page.evaluate(() => window.shared.length), 2);

  // Plain http: no clipboard either. The page shows the text, selected for copying, and the
  // back gesture closes it.
  await page.evaluate(() =>
    Object.defineProperty(navigator, 'clipboard', {configurable: true, value: undefined}));
  await quiet(page, 600);
  await touchTap(page, centre(await locate(page, 'BtnShareText')));
  await page.waitForSelector('#copy.open', {timeout: 10000});
  const shown = await page.evaluate(() => {
    const box = document.getElementById('copy-text');
    return {text: box.value, selected: box.value.slice(box.selectionStart, box.selectionEnd),
            title: document.getElementById('copy-title').textContent,
            close: document.getElementById('copy-close').textContent};
  });
  assert.deepEqual(shown, {text: text.text, selected: text.text, title: russian.TxtCopyThis,
                           close: russian.BtnClose});
  await page.screenshot({path: path.join(shots, 'share-text-shown.png')});
  await page.tap('#copy-close');
  await page.waitForSelector('#copy:not(.open)', {state: 'attached', timeout: 5000});
  assert.deepEqual((await query(page, 'state')).stack, ['GamePlay', 'GameOver']);
  assert.deepEqual(page.errors, []);
  await context.close();
});
