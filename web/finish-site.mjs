// Assembles the served site from the linked game and the page:
//   node web/finish-site.mjs OUT SITE PAGE_FILE...
// The big files get their content's hash in their names, so a server may let browsers keep them
// for a year while a new build is still picked up at once (the page names the new files). Every
// file that shrinks is also written as brotli (.br) and gzip (.gz) for the server to send.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [out, site, ...pageFiles] = process.argv.slice(2);
if (!out || !site) {
  console.error('usage: finish-site.mjs OUT SITE PAGE_FILE...');
  process.exit(2);
}

fs.rmSync(site, {recursive: true, force: true});
fs.mkdirSync(site, {recursive: true});

// Old name -> served name, filled as each file is written.
const names = {};
const quoted = (name) => new RegExp(`(["'(])${name.replace(/[.]/g, '\\.')}(["')])`, 'g');
const rename = (text) =>
  Object.entries(names).reduce((t, [from, to]) => t.replace(quoted(from), `$1${to}$2`), text);

function hashed(name, body) {
  const hash = crypto.createHash('sha256').update(body).digest('hex').slice(0, 12);
  const dot = name.indexOf('.');
  const served = `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
  fs.writeFileSync(path.join(site, served), body);
  names[name] = served;
}

// Leaves first, then the scripts that name them.
const read = (name) => fs.readFileSync(path.join(out, name));
for (const name of ['kestrune.wasm', 'kestrune.data', 'kestrune-music.wasm']) hashed(name, read(name));
hashed('kestrune-music.js', rename(read('kestrune-music.js').toString()));
const woff = pageFiles.find((f) => f.endsWith('.woff2'));
if (woff) hashed(path.basename(woff), fs.readFileSync(woff));
hashed('kestrune.js', rename(read('kestrune.js').toString()));

// The page says in the player's language that another tab plays: each language's text and
// the language of each browser language code, from the game's own tables.
const localization = path.join(path.dirname(pageFiles.find((f) => f.endsWith('index.html'))),
                               '../../data/localization');
const otherTab = {codes: {}};
for (const entry of JSON.parse(fs.readFileSync(path.join(localization, 'languages.json')))) {
  const table = JSON.parse(fs.readFileSync(path.join(localization, entry.file)));
  if (table.strings?.TxtOtherTab) otherTab[entry.language] = table.strings.TxtOtherTab;
  for (const code of [entry.code, entry.pango])
    otherTab.codes[code.toLowerCase().split(/[-_]/)[0]] ??= entry.language;
}
const withTexts = (html) => html.replace('{/* each language\'s text, put here by the build */}',
                                         () => JSON.stringify(otherTab));

// The page, its service worker and the rest keep their names: they are asked for by name.
for (const file of pageFiles) {
  const name = path.basename(file);
  if (names[name]) continue;
  const body = fs.readFileSync(file);
  fs.writeFileSync(path.join(site, name),
                   name === 'index.html' ? withTexts(rename(body.toString()))
                   : name.endsWith('.js') ? rename(body.toString()) : body);
}
fs.writeFileSync(path.join(site, 'files.json'), JSON.stringify(names, null, 1) + '\n');

// The licence notices of what the site bundles, readable as plain text.
const licences = path.join(out, 'licences');
if (fs.existsSync(licences)) fs.cpSync(licences, path.join(site, 'licences'), {recursive: true});

const walk = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap(
    (e) => (e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]));
for (const file of walk(site)) {
  if (/\.(png|woff2|br|gz)$/.test(file)) continue;  // already compressed
  const body = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(body, {
    params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
             [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length},
  });
  const gz = zlib.gzipSync(body, {level: 9});
  if (br.length < body.length) fs.writeFileSync(file + '.br', br);
  if (gz.length < body.length) fs.writeFileSync(file + '.gz', gz);
}
