// The web build played as a phone player would, in headless Chromium.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { DIST, PHONE, inOneBrowser, openPhone, serveSite, tap, waitForEvent } from './phone.mjs';

let site;
before(async () => { site = await serveSite(); });
after(() => site.close());

const started = (e) => e.event === 'game_started';

// What the browser does when a phone locks or the tab is switched: headless
// Chromium has no other tab to show, so the page is told it is hidden.
async function setHidden(phone, hidden) {
  await phone.page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the page loads without errors, a touch starts the level, touches fire shots and hits vibrate', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?seed=1&trace=console', () => {
      // Counts the pulses the game asks the phone for.
      window.vibrations = 0;
      navigator.vibrate = () => { window.vibrations += 1; return true; };
    });
    await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'start panel');
    await tap(phone, PHONE.width / 2, PHONE.height / 2);
    await waitForEvent(phone, (e) => e.event === 'panel_hidden' && e.panel === 'play', 'start panel hidden');
    await waitForEvent(phone, (e) => e.event === 'wave_started', 'first wave');
    // The first wave walks in along the road ahead: tap across it until a
    // ball sticks to a figure, which vibrates the phone (the vibration
    // setting is on by default).
    const vibrated = () => phone.page.evaluate(() => window.vibrations > 0);
    for (let i = 0; i < 60 && !(await vibrated()); i++) {
      await tap(phone, PHONE.width * (0.3 + 0.1 * (i % 5)), PHONE.height * (0.3 + 0.03 * (i % 3)));
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    await waitForEvent(phone, (e) => e.event === 'shot', 'a shot');
    assert.ok(await vibrated(), 'no hit vibrated the phone');
    // The picture of a wave at phone size (docs/screenshots/web_wave.png is made from it).
    const shots = path.join(DIST, '../screenshots');
    mkdirSync(shots, { recursive: true });
    await phone.page.screenshot({ path: path.join(shots, 'web_wave.png') });
    assert.deepEqual(phone.errors, []);
  });
});

test('the bot wins the first level and a reload resumes at the second', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?seed=1&bot=1&levels=1&trace=console');
    const first = await waitForEvent(phone, started, 'first level', 30000);
    assert.equal(first.level, '0');
    const finished = await waitForEvent(phone, (e) => e.event === 'game_finished', 'the outcome', 240000);
    assert.equal(finished.completed, true);
    await waitForEvent(phone, (e) => e.event === 'store_write', 'the kept level');
    await phone.page.waitForFunction(() => window.popshotStoreSaved === true, { timeout: 10000 });

    phone.events.length = 0;
    await phone.page.reload({ waitUntil: 'load' });
    const resumed = await waitForEvent(phone, started, 'the level after the reload', 30000);
    assert.equal(resumed.level, '1');
    assert.deepEqual(phone.errors, []);
  });
});

test('a hidden page pauses the game and saves the store', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?seed=1&trace=console');
    await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'start panel');
    await phone.page.evaluate(() => { window.popshotStoreSaved = false; });
    await setHidden(phone, true);
    await waitForEvent(phone, (e) => e.event === 'paused', 'the pause');
    await phone.page.waitForFunction(() => window.popshotStoreSaved === true, { timeout: 10000 });
    // Back on the page, a tap goes on.
    await setHidden(phone, false);
    await tap(phone, PHONE.width / 2, PHONE.height / 2);
    await waitForEvent(phone, (e) => e.event === 'resumed', 'the resume');
    assert.deepEqual(phone.errors, []);
  });
});

test('after a first visit the game starts offline, kept without the level editor', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?trace=console');
    await phone.page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active !== null;
    }, { timeout: 30000 });
    await waitForEvent(phone, started, 'first start');
    const kept = await phone.page.evaluate(async () => {
      const cache = await caches.open((await caches.keys()).find((name) => name.startsWith('popshot-')));
      return (await cache.keys()).map((request) => new URL(request.url).pathname.split('/').pop());
    });
    assert.ok(kept.includes('popshot.wasm') && kept.includes('popshot.data'), kept.join(' '));
    assert.deepEqual(kept.filter((name) => name.includes('editor')), []);
    // The game's program carries nothing of the editor's.
    assert.equal(await phone.page.evaluate(() => typeof window.Module._popshot_make_level), 'undefined');
    await phone.page.setOfflineMode(true);
    phone.events.length = 0;
    await phone.page.reload({ waitUntil: 'load' });
    await waitForEvent(phone, started, 'the offline start', 30000);
    assert.deepEqual(phone.errors, []);
  });
});

test('a second tab of the game says the first one owns the progress', async () => {
  await inOneBrowser(async (browser) => {
    const first = await openPhone(browser, site.url + '?trace=console');
    await waitForEvent(first, started, 'the first tab\'s game');
    const second = await openPhone(browser, site.url + '?trace=console');
    await second.page.waitForSelector('#message:not([hidden])', { timeout: 10000 });
    const text = await second.page.$eval('#message', (element) => element.textContent);
    assert.match(text, /already open in another tab/);
    assert.equal(second.events.length, 0, 'the second tab starts no game');
    assert.deepEqual(first.errors, []);
  });
});
