// The level editor (editor.html) as a designer uses it: open the first
// template, drag a figure and see the judge's figures change, play the
// level to its result panel and come back, save into a content folder; the
// saved files pass `popshot validate`, and the headless game plays the
// saved level as the editor's judge did, seed for seed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { DIST, inOneBrowser, ROOT, serveSite } from './phone.mjs';

const POPSHOT = process.env.POPSHOT || path.join(ROOT, 'build/release/app/popshot');
const DESKTOP = { width: 1400, height: 860 };

let work;
let site;
before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'popshot-editor-'));
  cpSync(path.join(ROOT, 'content'), path.join(work, 'content'), { recursive: true });
  site = await serveSite(DIST, path.join(work, 'content'));
});
after(() => {
  site.close();
  rmSync(work, { recursive: true, force: true });
});

async function openEditor(browser, query = '') {
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  const errors = [];
  const events = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('trace ')) events.push(JSON.parse(text.slice(6)));
    else if (message.type() === 'error') errors.push(text);
  });
  await page.goto(site.url + 'editor.html' + query, { waitUntil: 'load' });
  return { page, errors, events };
}

// The judge done with a round it started after round `after`: an edit starts
// a new one on a timer, and until then the last round still reads as done.
const judged = (page, after = 0) => page.waitForFunction((round) => {
  const { judge } = window.popshotEditor;
  return judge.generation > round && judge.done;
}, { timeout: 120000 }, after);
const judgeRound = (page) => page.evaluate(() => window.popshotEditor.judge.generation);
const judgeFigures = (page) => page.$$eval('#judge td[id^=judge-]', (cells) => cells.map((c) => `${c.id} ${c.textContent}`));

// The headless game's line for one level at `seed`, from a fresh data folder.
function headlessLine(content, skill, seed) {
  const data = mkdtempSync(path.join(tmpdir(), 'popshot-editor-run-'));
  try {
    writeFileSync(path.join(data, 'store.txt'), 'popshot-int-store 1\nfake_level_index=0\n');
    const out = execFileSync(POPSHOT, ['--headless', '--bot', '--bot-skill', skill, '--levels', '1', '--seed', String(seed),
      '--data-dir', data, '--content', content], { encoding: 'utf8', cwd: ROOT });
    return out.split('\n').find((line) => line.startsWith('level '));
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

test('a dragged figure changes the judge, plays in the page and saves a level that plays the same headless', async () => {
  await inOneBrowser(async (browser) => {
    const { page, errors, events } = await openEditor(browser, '?bot=1&trace=console&seed=5');
    await judged(page);
    assert.equal(await page.$eval('#template', (s) => s.value), 'Meadow', 'the first template opens');
    const before = await judgeFigures(page);
    assert.match(before.join('\n'), /judge-person-wins \d+ of 20/);
    const roundBefore = await judgeRound(page);

    // Drag the first figure of the first wave from 32 units ahead to 16.
    const path0 = 'waves[0].figures[0]';
    const mark = await page.evaluate((p) => window.popshotEditor.markOf(p), path0);
    assert.ok(mark, 'the figure has a mark on the map');
    await page.mouse.move(mark.x, mark.y);
    await page.mouse.down();
    // Down the map is towards the player: 4 units a step, in the page's pixels.
    const pixelsPerUnit = await page.evaluate(() => window.popshotEditor.pixelsPerUnit());
    for (let step = 1; step <= 4; step++) await page.mouse.move(mark.x, mark.y + step * 4 * pixelsPerUnit);
    await page.mouse.up();
    const at = await page.evaluate(() => window.popshotEditor.plan.waves[0].figures[0].at);
    assert.deepEqual(at, [-1, 16], 'the figure came 16 units nearer');
    assert.equal(await page.$$eval('#problems li', (items) => items.length), 0);
    await judged(page, roundBefore);
    const afterDrag = await judgeFigures(page);
    assert.notDeepEqual(afterDrag, before, 'the judge\'s figures change with the figure');

    // Play: the bot plays the edited level to its result panel; back in the editor, nothing is lost.
    await page.click('#play');
    const frame = await (await page.waitForSelector('#play-frame')).contentFrame();
    await frame.waitForSelector('#canvas');
    const start = Date.now();
    while (!events.some((e) => e.event === 'panel_shown' && (e.panel === 'success' || e.panel === 'failure'))) {
      assert.ok(Date.now() - start < 120000, 'a result panel within two minutes; events: ' +
        events.slice(-3).map((e) => JSON.stringify(e)).join(' '));
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await page.click('#back');
    assert.equal(await page.$eval('#play-layer', (l) => l.hidden), true);
    assert.deepEqual(await page.evaluate(() => window.popshotEditor.plan.waves[0].figures[0].at), at);

    // Save into the served content folder.
    await page.click('#save');
    await page.waitForFunction(() => window.popshotEditor.saves.length === 1);
    const saves = await page.evaluate(() => window.popshotEditor.saves[0]);
    assert.deepEqual(saves.map((s) => s.status), [200, 200], JSON.stringify(saves));
    const content = path.join(work, 'content');
    const plan = JSON.parse(readFileSync(path.join(content, 'plans/Meadow.json'), 'utf8'));
    assert.deepEqual(plan.waves[0].figures[0].at, at);
    execFileSync(POPSHOT, ['validate', content], { encoding: 'utf8' });

    // The saved level, headless, as the editor's judge played it.
    const runs = await page.evaluate(() => window.popshotEditor.judge.runs.map((r) => ({ skill: r.skill, seed: r.seed, line: r.line })));
    const seedThree = runs.filter((r) => r.seed === 3);
    assert.deepEqual(seedThree.map((r) => r.skill).sort(), ['best', 'person']);
    for (const run of seedThree) {
      assert.match(run.line, /^level 0  template Meadow /);
      assert.equal(headlessLine(content, run.skill, run.seed), run.line);
    }

    // What the editor saved is what the program's own generator makes of the saved plan.
    const regenerated = mkdtempSync(path.join(tmpdir(), 'popshot-editor-gen-'));
    execFileSync(POPSHOT, ['generate', content, '--out', regenerated]);
    assert.equal(readFileSync(path.join(regenerated, 'levels/Meadow.json'), 'utf8'),
      readFileSync(path.join(content, 'levels/Meadow.json'), 'utf8'));
    rmSync(regenerated, { recursive: true, force: true });
    assert.deepEqual(errors, []);
  });
});

test('every shipped plan makes, in the browser, the committed scene data', async () => {
  await inOneBrowser(async (browser) => {
    const { page, errors } = await openEditor(browser);
    await page.waitForFunction(() => window.popshotEditor.plan !== null, { timeout: 60000 });
    const differing = await page.evaluate(() => {
      const FS = window.Module.FS;
      const out = [];
      for (const name of window.popshotEditor.templates) {
        const plan = FS.readFile(`/content/plans/${name}.json`, { encoding: 'utf8' });
        const made = JSON.parse(window.Module.ccall('popshot_make_level', 'string', ['string', 'string'], [plan, `plans/${name}.json`]));
        if (made.level !== FS.readFile(`/content/levels/${name}.json`, { encoding: 'utf8' })) out.push(name);
      }
      return out;
    });
    assert.deepEqual(differing, []);
    assert.deepEqual(errors, []);
  });
});

test('a fault is marked on its object with the words of popshot validate', async () => {
  await inOneBrowser(async (browser) => {
    const { page } = await openEditor(browser);
    await judged(page);
    const mark = await page.evaluate(() => window.popshotEditor.markOf('waves[0].figures[1]'));
    await page.mouse.click(mark.x, mark.y);
    await page.select('#figure-kind', 'Walker');
    // A speed of nothing: the program's check names the figure.
    await page.$$eval('#inspector input[type=number]', (inputs) => {
      const speed = inputs[2];
      speed.value = '0';
      speed.dispatchEvent(new Event('change'));
    });
    const problems = await page.$$eval('#problems li', (items) => items.map((i) => i.textContent));
    assert.deepEqual(problems, ['plans/Meadow.json: waves[0].figures[1].speed: expected a number above 0 and at most 50, found the number 0']);
    const content = mkdtempSync(path.join(tmpdir(), 'popshot-editor-bad-'));
    cpSync(path.join(ROOT, 'content'), content, { recursive: true });
    writeFileSync(path.join(content, 'plans/Meadow.json'), JSON.stringify(await page.evaluate(() => window.popshotEditor.plan)));
    let said = '';
    try {
      execFileSync(POPSHOT, ['validate', content], { encoding: 'utf8', stdio: 'pipe' });
    } catch (e) {
      said = e.stderr;
    }
    rmSync(content, { recursive: true, force: true });
    assert.ok(said.includes(problems[0]), said);
    assert.match(await page.$eval('#judge', (j) => j.textContent), /problems/);
    await page.click('#undo');
    assert.equal(await page.$$eval('#problems li', (items) => items.length), 0);
  });
});
