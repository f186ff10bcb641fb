// Figures of the web build, for docs/performance.md: the site's size as it
// travels (raw, gzip and brotli, per file and in all, and what a first visit
// really transferred), the time from navigation to the first frame on
// localhost (three first visits), and the time between animation frames
// over bot play on a phone at its full pixel ratio (412 x 915 at 2.625,
// where the game chooses its render scale) against the same page at ratio 1
// in the same run. Run after tools/web.sh:  node bench/web/site.mjs [SECONDS]
import { readdirSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { DIST, PHONE, inOneBrowser, openPhone, serveSite, waitForEvent } from '../../tests/web/phone.mjs';

const seconds = Number(process.argv[2] || 60);
const COMPRESSED = ['.br', '.gz'];

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}
const size = (file) => { try { return statSync(file).size; } catch { return null; } };
const kb = (bytes) => (bytes / 1000).toFixed(1).padStart(8);
const ms = (value) => value.toFixed(0);

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// What a server sends for each file: its .br or .gz copy, or the file
// itself where the copy is not smaller. The level editor's pages and
// program are the site's but not the game's: a first visit leaves them out
// (tools/web/assemble.py).
const isEditors = (file) => /^(editor|popshot-editor\.)/.test(path.basename(file));
console.log('file                          raw kB   gzip kB brotli kB');
const totals = { game: { raw: 0, gzip: 0, brotli: 0 }, editor: { raw: 0, gzip: 0, brotli: 0 } };
const line = (name, sizes) => console.log(`${name.padEnd(26)}${kb(sizes.raw)}  ${kb(sizes.gzip)}  ${kb(sizes.brotli)}`);
for (const file of files(DIST).filter((f) => !COMPRESSED.some((c) => f.endsWith(c))).sort()) {
  const raw = size(file);
  const sizes = { raw, gzip: Math.min(raw, size(file + '.gz') ?? raw), brotli: Math.min(raw, size(file + '.br') ?? raw) };
  const total = totals[isEditors(file) ? 'editor' : 'game'];
  for (const kind of ['raw', 'gzip', 'brotli']) total[kind] += sizes[kind];
  line(path.relative(DIST, file), sizes);
}
line('the game\'s files', totals.game);
line('the editor\'s files', totals.editor);
line('all', Object.fromEntries(['raw', 'gzip', 'brotli'].map((kind) => [kind, totals.game[kind] + totals.editor[kind]])));

// Watches the page for the game's first frame: the first animation frame in
// which the game's frames are running. In performance.now() time, whose
// zero is the navigation's start.
function watchFirstFrame() {
  const look = () => {
    if (window.popshotFramesRunning) window.firstFrameAt = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// The time between animation frames over `ms` milliseconds of play.
function frameIntervals(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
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
  }), ms);
}

// Counts the bytes the site server sends (status lines, headers and bodies
// as they travel), the service worker's requests included.
function countingProxy(siteUrl) {
  const target = new URL(siteUrl);
  const counter = { bytes: 0 };
  const server = http.createServer((request, response) => {
    const upstream = http.request({ host: target.hostname, port: target.port, path: request.url,
      method: request.method, headers: request.headers }, (answer) => {
      counter.bytes += answer.rawHeaders.reduce((sum, text) => sum + text.length + 2, 17);
      response.writeHead(answer.statusCode, answer.headers);
      answer.on('data', (chunk) => { counter.bytes += chunk.length; response.write(chunk); });
      answer.on('end', () => response.end());
    });
    request.pipe(upstream);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    counter.url = `http://localhost:${server.address().port}/`;
    counter.close = () => server.close();
    resolve(counter);
  }));
}

const site = await serveSite();
const proxy = await countingProxy(site.url);
try {
  // Three first visits, each in a new browser profile.
  const firstFrames = [];
  for (let visit = 0; visit < 3; visit++) {
    await inOneBrowser(async (browser) => {
      const page = await browser.newPage();
      const encodings = new Set();
      page.on('response', (response) => encodings.add(response.headers()['content-encoding'] || 'none'));
      proxy.bytes = 0;
      await page.evaluateOnNewDocument(watchFirstFrame);
      await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
      await page.goto(proxy.url + '?seed=1', { waitUntil: 'load' });
      await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 60000 });
      firstFrames.push(await page.evaluate(() => window.firstFrameAt));
      // The offline copy is part of the visit: the worker is active once
      // it has every file.
      await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null, { timeout: 60000 });
      if (visit === 0) {
        console.log(`first visit: ${kb(proxy.bytes).trim()} kB transferred, the offline copy included ` +
          `(encodings: ${[...encodings].join(', ')})`);
      }
    });
  }
  firstFrames.sort((a, b) => a - b);
  console.log(`navigation to first frame: min ${ms(firstFrames[0])} ms, median ${ms(firstFrames[1])} ms, ` +
    `max ${ms(firstFrames[2])} ms`);

  // The two sizes one after the other, each in a browser of its own.
  const medians = {};
  for (const ratio of [1, 2.625]) {
    await inOneBrowser(async (browser) => {
      const viewport = { ...PHONE, deviceScaleFactor: ratio };
      const phone = await openPhone(browser, site.url + '?seed=1&bot=1&trace=console', undefined, viewport);
      await waitForEvent(phone, (e) => e.event === 'game_started', 'the first level');
      const gaps = (await frameIntervals(phone.page, seconds * 1000)).sort((a, b) => a - b);
      medians[ratio] = percentile(gaps, 0.5);
      const scales = phone.events.filter((e) => e.event === 'log' && /^render scale/.test(e.text)).map((e) => e.text.slice(13));
      console.log(`ratio ${ratio} (${Math.round(412 * ratio)} x ${Math.round(915 * ratio)}), ${seconds} s of bot play, ` +
        `${gaps.length} frames: median ${percentile(gaps, 0.5).toFixed(1)} ms, 95th percentile ` +
        `${percentile(gaps, 0.95).toFixed(1)} ms, 99th ${percentile(gaps, 0.99).toFixed(1)} ms; ` +
        `render scale ${scales.length ? '1 then ' + scales.join(', ') : 'stayed 1'}`);
    });
  }
  console.log(`median frame time at ratio 2.625 over ratio 1: ${(medians[2.625] / medians[1]).toFixed(2)}`);
} finally {
  proxy.close();
  site.close();
}
