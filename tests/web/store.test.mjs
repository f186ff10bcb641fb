// The store kept in IndexedDB: a record the browser cannot read back as a
// file is dropped with one warning, the game's output still reaches the
// console, and the next save writes the file again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { inOneBrowser, openPhone, serveSite, waitForEvent } from './phone.mjs';

let site;
before(async () => { site = await serveSite(); });
after(() => site.close());

const STORE = '/data/store.txt';
const FILE_MODE = 0o100644;

// Reads or writes one record of the store's database, as the page keeps it.
function withRecords(phone, action, key, record) {
  return phone.page.evaluate((action, key, record) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      let result;
      if (action === 'put') store.put({ ...record, timestamp: new Date() }, key);
      else store.get(key).onsuccess = (event) => { result = event.target.result; };
      transaction.oncomplete = () => {
        db.close();
        resolve(result && {
          mode: result.mode,
          isBytes: ArrayBuffer.isView(result.contents),
          text: ArrayBuffer.isView(result.contents) ? new TextDecoder().decode(result.contents) : null,
        });
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), action, key, record);
}

for (const [damage, record] of [
  ['contents that are a number', { mode: FILE_MODE, contents: 42 }],
  ['no contents', { mode: FILE_MODE }],
  ['a mode that is no file or folder', { mode: 0o20666, contents: null }],
]) {
  test(`a kept store record with ${damage} is dropped once and written again by the next save`, async () => {
    await inOneBrowser(async (browser) => {
      let phone = await openPhone(browser, site.url + '?trace=console');
      await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'the first start panel');
      await phone.page.close();
      // Damaged while no game runs (a running game's next save would set
      // the record right), from a page of the site that is not the game.
      const other = await openPhone(browser, site.url + 'version.txt');
      await withRecords(other, 'put', STORE, record);
      await other.page.close();

      phone = await openPhone(browser, site.url + '?trace=console');
      // The trace reaches the console: the standard streams are where they belong.
      await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'the start panel');
      const dropped = phone.warnings.filter((w) => w.includes('could not read'));
      assert.equal(dropped.length, 1, phone.warnings.join('\n'));
      assert.match(dropped[0], new RegExp(STORE));
      assert.equal(await withRecords(phone, 'get', STORE), undefined, 'the damaged record is still there');

      // A setting toggled by its key is written and saved at once.
      await phone.page.evaluate(() => { window.popshotStoreSaved = false; });
      await phone.page.keyboard.press('m');
      await waitForEvent(phone, (e) => e.event === 'store_write', 'the saved setting');
      await phone.page.waitForFunction(() => window.popshotStoreSaved === true, { timeout: 10000 });
      const saved = await withRecords(phone, 'get', STORE);
      assert.equal(saved.isBytes, true);
      assert.match(saved.text, /sound/i);
      await phone.page.close();

      phone = await openPhone(browser, site.url + '?trace=console');
      await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'the start panel after the save');
      assert.deepEqual(phone.warnings.filter((w) => w.includes('could not read') || w.includes('could not be read')), []);
      assert.deepEqual(phone.errors, []);
    });
  });
}
