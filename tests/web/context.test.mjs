// A lost WebGL context (a phone takes it from a page in the background, or
// when short of memory) pauses the game; once the browser gives it back the
// game draws again and goes on from the same moment of the same level.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { PHONE, inOneBrowser, openPhone, screenColours, serveSite, tap, waitForEvent } from './phone.mjs';

let site;
before(async () => { site = await serveSite(); });
after(() => site.close());

// What the browser does when it drops and restores the page's context.
function loseContext(phone) {
  return phone.page.evaluate(() => {
    window.contextLoss = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.contextLoss.loseContext();
  });
}
function restoreContext(phone) {
  return phone.page.evaluate(() => window.contextLoss.restoreContext());
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Loses the context, checks the game paused and the canvas went blank,
// restores it and checks the scene is drawn again; then a tap resumes.
async function loseAndRestore(phone) {
  const drawn = await screenColours(phone);
  assert.ok(drawn >= 40, `the game's picture has only ${drawn} colours`);
  await loseContext(phone);
  await waitForEvent(phone, (e) => e.event === 'paused', 'the pause on the lost context');
  await pause(500);
  assert.ok(await screenColours(phone) < 8, 'a lost context still shows a picture');
  await restoreContext(phone);
  // The pause notice is drawn over the dimmed scene once the GPU objects
  // are back (a dimmed scene has fewer colours, still far more than a
  // blank canvas).
  let colours = 0;
  for (let i = 0; i < 50 && colours < 40; i++) {
    await pause(200);
    colours = await screenColours(phone);
  }
  assert.ok(colours >= 40, `the restored context draws ${colours} colours, ${drawn} before the loss`);
  await tap(phone, PHONE.width / 2, PHONE.height / 2);
  await waitForEvent(phone, (e) => e.event === 'resumed', 'the resume');
}

test('touches fire again after the context comes back, in the same wave', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?seed=1&trace=console');
    await waitForEvent(phone, (e) => e.event === 'panel_shown' && e.panel === 'play', 'start panel');
    await tap(phone, PHONE.width / 2, PHONE.height / 2);
    await waitForEvent(phone, (e) => e.event === 'wave_started', 'first wave');
    await tap(phone, PHONE.width / 2, PHONE.height * 0.3);
    await waitForEvent(phone, (e) => e.event === 'shot', 'a shot before the loss');
    const shotsBefore = phone.events.filter((e) => e.event === 'shot').length;

    await loseAndRestore(phone);
    for (let i = 0; i < 10 && phone.events.filter((e) => e.event === 'shot').length === shotsBefore; i++) {
      await tap(phone, PHONE.width * (0.3 + 0.1 * (i % 5)), PHONE.height * 0.3);
      await pause(400);
    }
    const shots = phone.events.filter((e) => e.event === 'shot');
    assert.ok(shots.length > shotsBefore, 'no tap fired after the context came back');
    // The same level, not a new one.
    assert.equal(phone.events.filter((e) => e.event === 'game_started').length, 1);
    assert.equal(phone.events.filter((e) => e.event === 'wave_started' && e.index === 0).length, 1);
    assert.deepEqual(phone.errors, []);
  });
});

test('the bot finishes a level whose context was lost mid-wave, its progress kept through the loss', async () => {
  await inOneBrowser(async (browser) => {
    const phone = await openPhone(browser, site.url + '?seed=1&bot=1&levels=1&trace=console');
    await waitForEvent(phone, (e) => e.event === 'progress' && e.fraction > 0, 'progress before the loss', 120000);
    const lostAt = phone.events.length;
    await loseAndRestore(phone);
    const finished = await waitForEvent(phone, (e) => e.event === 'game_finished', 'the outcome', 240000);
    assert.equal(finished.completed, true);
    assert.equal(finished.score, 100);
    // Progress and waves go on from where they were: nothing starts again.
    const fractions = phone.events.filter((e) => e.event === 'progress').map((e) => e.fraction);
    assert.deepEqual(fractions, [...fractions].sort((a, b) => a - b), 'the progress went back');
    const waves = phone.events.filter((e) => e.event === 'wave_started').map((e) => e.index);
    assert.deepEqual(waves, waves.map((_, i) => i), 'a wave started again');
    assert.ok(phone.events.slice(lostAt).some((e) => e.event === 'ball_popped'), 'nothing was hit after the loss');
    assert.equal(phone.events.filter((e) => e.event === 'game_started').length, 1);
    assert.deepEqual(phone.errors, []);
  });
});
