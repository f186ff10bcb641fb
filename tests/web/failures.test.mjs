// What the page shows when the game cannot run or stops: a plain message
// and a reload button, never a blank canvas.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { SOFTWARE_GPU, inOneBrowser, openPhone, serveSite, shownMessage, waitForEvent } from './phone.mjs';

let site;
before(async () => { site = await serveSite(); });
after(() => site.close());

const started = (e) => e.event === 'game_started';

for (const [browserKind, gpu] of [
  ['WebGL 2 turned off', [...SOFTWARE_GPU, '--disable-webgl2']],
  ['no GPU and no software rasteriser', ['--disable-gpu', '--disable-software-rasterizer']],
]) {
  test(`a browser with ${browserKind} is told it cannot run the game, before anything loads`, async () => {
    await inOneBrowser(async (browser) => {
      const phone = await openPhone(browser, site.url + '?trace=console');
      const text = await shownMessage(phone);
      assert.match(text, /This browser cannot run Popshot: it has no WebGL 2/);
      assert.equal(await phone.page.$eval('#message-reload', (button) => button.hidden), false);
      assert.equal(await phone.page.evaluate(() => typeof window.Module), 'undefined', 'the program was loaded');
      assert.equal(phone.events.length, 0);
    }, gpu);
  });
}

test('a program that exits at once says why on the page', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?render_scale=2');
    const text = await shownMessage(phone);
    assert.match(text, /Popshot stopped: popshot: --render-scale must be at most 1, got '2'/);
  });
});

test('an abort shows its reason, and the reload button starts the game again', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?trace=console');
    await waitForEvent(phone, started, 'the game');
    await phone.page.evaluate(() => setTimeout(() => window.abort('the memory ran out'), 0));
    const text = await shownMessage(phone);
    assert.match(text, /Popshot stopped: .*the memory ran out/);
    assert.equal(await phone.page.$eval('#canvas', (canvas) => canvas.hidden), true);

    phone.events.length = 0;
    phone.errors.length = 0;
    await Promise.all([phone.page.waitForNavigation({ waitUntil: 'load' }), phone.page.click('#message-reload')]);
    await waitForEvent(phone, started, 'the game after the reload');
    assert.equal(await phone.page.$eval('#message', (box) => box.hidden), true);
    assert.deepEqual(phone.errors, []);
  });
});

test('graphics that the browser does not give back are said to be lost, with the reload button', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?trace=console');
    await waitForEvent(phone, started, 'the game');
    await phone.page.evaluate(() => {
      document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext();
    });
    await waitForEvent(phone, (e) => e.event === 'paused', 'the pause');
    const text = await shownMessage(phone, 20000);
    assert.match(text, /lost its graphics and the browser did not give them back/);
    assert.equal(await phone.page.$eval('#message-reload', (button) => button.hidden), false);
  });
});
