// A new version put on the server over the old one reaches the phone by its
// second load at the latest: the service worker looks for it at every start.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { DIST, PHONE, ROOT, inOneBrowser, openPhone, serveSite, tap, waitForEvent } from './phone.mjs';

let work;
let versionA;
let versionB;
const NEXT_PACKAGE = '\n// the next content package\n';
before(() => {
  work = mkdtempSync(path.join(tmpdir(), 'popshot-update-'));
  versionA = readFileSync(path.join(DIST, 'version.txt'), 'utf8').trim();
  // Version B: the same site with one file changed, stamped again.
  cpSync(DIST, path.join(work, 'b'), { recursive: true });
  appendFileSync(path.join(work, 'b', 'page.css'), '\n/* the next version */\n');
  execFileSync('python3', [path.join(ROOT, 'tools/web/assemble.py'), '--restamp', path.join(work, 'b')]);
  versionB = readFileSync(path.join(work, 'b', 'version.txt'), 'utf8').trim();
  // Version C: a new content package's loader.
  cpSync(DIST, path.join(work, 'c'), { recursive: true });
  appendFileSync(path.join(work, 'c', 'popshot.data.js'), NEXT_PACKAGE);
  execFileSync('python3', [path.join(ROOT, 'tools/web/assemble.py'), '--restamp', path.join(work, 'c')]);
});
after(() => rmSync(work, { recursive: true, force: true }));

// The server's folder, its files replaced in place as a deploy does.
function putOnServer(site, from) {
  mkdirSync(site, { recursive: true });
  for (const name of readdirSync(site)) rmSync(path.join(site, name), { recursive: true, force: true });
  cpSync(from, site, { recursive: true });
}

const running = (phone) => phone.page.evaluate(() => document.documentElement.dataset.version);
const started = (e) => e.event === 'game_started';

// Version A on a server of its own (folder `name`), played on a phone until
// its service worker controls the page; then `body` goes on from there.
async function onFirstVersion(name, body) {
  const siteDir = path.join(work, name);
  putOnServer(siteDir, DIST);
  const site = await serveSite(siteDir);
  try {
    await inOneBrowser(async (browser) => {
      const phone = await openPhone(browser, site.url + '?trace=console');
      await waitForEvent(phone, started, 'the first version');
      await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      await body({ browser, phone, site, siteDir });
    });
  } finally {
    site.close();
  }
}

for (const [when, playFirst] of [['on the start panel', false], ['after the player has started a level', true]]) {
  test(`a new version on the server is running by the second load (${when})`, async () => {
    assert.notEqual(versionA, versionB);
    await onFirstVersion(playFirst ? 'site-played' : 'site-start', async ({ phone, siteDir }) => {
      assert.equal(await running(phone), versionA);
      if (playFirst) {
        await tap(phone, PHONE.width / 2, PHONE.height / 2);
        await waitForEvent(phone, (e) => e.event === 'wave_started', 'the first wave');
        putOnServer(siteDir, path.join(work, 'b'));
        // Found while the level is played: it waits, the level goes on.
        await phone.page.evaluate(async () => (await navigator.serviceWorker.ready).update());
        await phone.page.waitForFunction(async () => (await navigator.serviceWorker.ready).waiting !== null,
          { timeout: 30000 });
        assert.equal(await running(phone), versionA);
      } else {
        putOnServer(siteDir, path.join(work, 'b'));
      }

      let loads = 0;
      for (; loads < 2 && (await running(phone)) !== versionB; loads++) {
        phone.events.length = 0;
        await phone.page.reload({ waitUntil: 'load' });
        await waitForEvent(phone, started, `the game after load ${loads + 1}`);
        // A version taken at once reloads the page by itself.
        await phone.page.waitForFunction((b) => document.documentElement.dataset.version === b, { timeout: 15000 },
          versionB).catch(() => {});
      }
      assert.equal(await running(phone), versionB, `still the old version after ${loads} loads`);
      await waitForEvent(phone, started, 'the new version\'s game');
      const note = await phone.page.$eval('#note', (box) => (box.hidden ? '' : box.textContent));
      assert.equal(note, 'Updated');
      assert.deepEqual(phone.errors, []);
    });
  });
}

// The editor's program is never kept: what the editor loads comes from the
// server, so that its content package matches it, though the game's kept
// copy holds an older one.
test('the level editor opened after a new version went on the server loads the new content package', async () => {
  await onFirstVersion('site-editor', async ({ browser, site, siteDir }) => {
    putOnServer(siteDir, path.join(work, 'c'));

    const editor = await browser.newPage();
    const loaders = [];
    editor.on('response', (response) => {
      if (response.url().endsWith('/popshot.data.js')) loaders.push(response.text());
    });
    await editor.goto(site.url + 'editor.html', { waitUntil: 'load' });
    await editor.waitForFunction(() => window.popshotEditor.templates.length > 0, { timeout: 60000 });
    assert.equal(await editor.evaluate(() => navigator.serviceWorker.controller !== null), true);
    // The page's, its view's and its judges' loads.
    const texts = await Promise.all(loaders);
    assert.ok(texts.length > 0);
    assert.deepEqual(texts.filter((text) => !text.endsWith(NEXT_PACKAGE)), [], 'the kept content package was loaded');
  });
});
