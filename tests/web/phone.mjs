// Shared setup of the web tests: the built site served on a free local
// port, and headless Chromium emulating a touch phone that records the
// game's trace lines and the console's errors.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export { ROOT };
export const DIST = process.env.DIST || path.join(ROOT, 'build/web/dist');
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Software WebGL 2, as these machines have no GPU.
export const SOFTWARE_GPU = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

// `content`: the folder the editor's saves go to (default: the checkout's).
export async function serveSite(dir = DIST, content = undefined) {
  const args = [path.join(ROOT, 'tools/web/serve.py'), dir, '127.0.0.1', '0', ...(content ? [content] : [])];
  const server = spawn('python3', args, {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // The stream stays open (and read) for as long as the server runs.
  return new Promise((resolve, reject) => {
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const m = /http:\/\/localhost:(\d+)\//.exec(output);
      if (m) resolve({ url: `http://localhost:${m[1]}/`, close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the site server stopped (${code}): ${output}`)));
  });
}

// One browser profile for a test: reloads and later pages share its
// IndexedDB and service worker, as a phone's browser does.
// `gpu` are the flags that choose how Chromium draws.
export async function openBrowser(gpu = SOFTWARE_GPU) {
  const profile = mkdtempSync(path.join(tmpdir(), 'popshot-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', ...gpu, '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Runs a test's steps in a browser profile of its own, closed afterwards.
export async function inOneBrowser(steps, gpu) {
  const { browser, close } = await openBrowser(gpu);
  try {
    await steps(browser);
  } finally {
    await close();
  }
}

// A phone page that collects trace events, console errors and warnings.
// `beforeLoad` runs in the page before its scripts; `viewport` is the
// phone's screen.
export async function openPhone(browser, url, beforeLoad, viewport = PHONE) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const phone = { page, events: [], errors: [], warnings: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('trace ')) phone.events.push(JSON.parse(text.slice(6)));
    else if (message.type() === 'error') phone.errors.push(text);
    else if (message.type() === 'warn') phone.warnings.push(text);
  });
  page.on('pageerror', (error) => phone.errors.push(String(error)));
  await page.goto(url, { waitUntil: 'load' });
  return phone;
}

// Waits until an event matching the test has been traced; returns it.
export async function waitForEvent(phone, test, what, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const hit = phone.events.find(test);
    if (hit) return hit;
    if (Date.now() - start > timeoutMs) {
      const last = phone.events.slice(-5).map((e) => JSON.stringify(e)).join('\n');
      throw new Error(`no ${what} within ${timeoutMs / 1000} s; last events:\n${last}\nerrors: ${phone.errors.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

export async function tap(phone, x, y) {
  await phone.page.touchscreen.tap(x, y);
}

// The text of the page's message in place of the game, once it shows.
export async function shownMessage(phone, timeoutMs = 30000) {
  await phone.page.waitForSelector('#message:not([hidden])', { timeout: timeoutMs });
  return phone.page.$eval('#message-text', (element) => element.textContent);
}

// How many different colours a screenshot of the page has (a blank or lost
// canvas has one or two; the game's scene has hundreds). Counted in a page
// of its own, at 4 bits a channel.
export async function screenColours(phone) {
  const png = await phone.page.screenshot({ encoding: 'base64' });
  const counter = await phone.page.browser().newPage();
  try {
    return await counter.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4) seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
      return seen.size;
    }, png);
  } finally {
    await counter.close();
  }
}
