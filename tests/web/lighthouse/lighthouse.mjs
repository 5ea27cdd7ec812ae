// Lighthouse (pinned in this folder's own lock file, apart from the browser tests') on the
// served site in Debian's Chromium, with its mobile defaults: a simulated slow 4G network and a
// CPU four times slower. Run by hand: (cd tests/web/lighthouse && npm ci) once, then
//   node tests/web/lighthouse/lighthouse.mjs [RUNS]   (KESTRUNE_SITE picks another built site)
// Prints each run's category scores, the page's timings and the audits it did not pass.
// The browser tests do not need it.
import fs from 'node:fs';
import path from 'node:path';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import {site, shots} from '../phone.mjs';

const runs = Number(process.argv[2] || 3);
// Another server module (an older build's) can be measured the same way.
const {serve} = await import(process.env.KESTRUNE_SERVER || '../../../web/serve.mjs');
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox'],
});
fs.mkdirSync(shots, {recursive: true});
const ms = (audit) => `${Math.round(audit.numericValue)} ms`;
try {
  for (let run = 1; run <= runs; ++run) {
    const {lhr} = await lighthouse(url, {port: chrome.port, output: 'json', logLevel: 'error'});
    const score = (id) => Math.round(lhr.categories[id].score * 100);
    const a = lhr.audits;
    console.log(`run ${run}: Performance ${score('performance')}, Accessibility ` +
                `${score('accessibility')}, Best Practices ${score('best-practices')}, ` +
                `SEO ${score('seo')}`);
    console.log(`  FCP ${ms(a['first-contentful-paint'])}, LCP ${ms(a['largest-contentful-paint'])}, ` +
                `TBT ${ms(a['total-blocking-time'])}, Speed Index ${ms(a['speed-index'])}, ` +
                `CLS ${a['cumulative-layout-shift'].numericValue.toFixed(3)}`);
    const failing = Object.values(lhr.categories).flatMap((c) => c.auditRefs)
        .map((r) => a[r.id])
        .filter((x) => x && x.score !== null && x.score < 0.9 &&
                       !['manual', 'notApplicable', 'informative'].includes(x.scoreDisplayMode));
    for (const x of new Map(failing.map((f) => [f.id, f])).values())
      console.log(`  not passed: ${x.id} (${x.score}) ${x.displayValue ?? ''}`);
    fs.writeFileSync(path.join(shots, `lighthouse-${run}.json`), JSON.stringify(lhr));
  }
} finally {
  await chrome.kill();
  server.close();
}
