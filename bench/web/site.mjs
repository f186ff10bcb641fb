// Figures of the web build, for docs/performance.md: the site's size as it
// travels (gzip), the time from navigation to the first frame on localhost,
// and the time between animation frames over a minute of bot play at phone
// size. Run after tools/web.sh:  node bench/web/site.mjs [SECONDS]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { DIST, openBrowser, openPhone, serveSite, waitForEvent } from '../../tests/web/phone.mjs';

const seconds = Number(process.argv[2] || 60);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

let raw = 0;
let compressed = 0;
for (const file of files(DIST)) {
  const bytes = readFileSync(file);
  raw += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}
console.log(`site: ${(raw / 1e6).toFixed(2)} MB, ${(compressed / 1e6).toFixed(2)} MB gzip-compressed`);

const site = await serveSite();
const { browser, close } = await openBrowser();
try {
  const start = Date.now();
  const phone = await openPhone(browser, site.url + '?seed=1&bot=1&trace=console');
  await waitForEvent(phone, (e) => e.event === 'game_started', 'the first frame');
  console.log(`navigation to first frame: ${Date.now() - start} ms`);

  const intervals = await phone.page.evaluate((ms) => new Promise((resolve) => {
    const gaps = [];
    let last = performance.now();
    const end = last + ms;
    function tick(now) {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(tick);
      else resolve(gaps);
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
  intervals.sort((a, b) => a - b);
  console.log(`frame time over ${seconds} s of bot play (${intervals.length} frames): ` +
    `median ${percentile(intervals, 0.5).toFixed(1)} ms, 99th percentile ${percentile(intervals, 0.99).toFixed(1)} ms`);
} finally {
  await close();
  site.close();
}
