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
export const DIST = process.env.DIST || path.join(ROOT, 'build/web/dist');
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function serveSite() {
  const server = spawn('python3', [path.join(ROOT, 'tools/web/serve.py'), DIST, '127.0.0.1', '0'], {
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
export async function openBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'popshot-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A phone page that collects trace events and console errors.
export async function openPhone(browser, url) {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  const phone = { page, events: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('trace ')) phone.events.push(JSON.parse(text.slice(6)));
    else if (message.type() === 'error') phone.errors.push(text);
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
