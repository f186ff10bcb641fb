// What the editor page works out itself (app/web/editor-plan.js): where the
// map draws the route, the judge's interval, which object a fault belongs
// to, the plan's text and the plan of the player's view.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { ROOT } from './phone.mjs';

const P = createRequire(import.meta.url)(path.join(ROOT, 'app/web/editor-plan.js'));
const content = (file) => JSON.parse(readFileSync(path.join(ROOT, 'content', file), 'utf8'));
const plans = readdirSync(path.join(ROOT, 'content/plans')).filter((f) => f !== 'order.json');

test('the map puts every stop and the end where the generated level has them', () => {
  for (const file of plans) {
    const plan = content('plans/' + file);
    const root = content('levels/' + file).objects[0];
    const waypoints = root.children.find((c) => c.name === 'PlayerPath').children;
    const flagged = (flag) => waypoints.filter((w) => w.components[0].fields && w.components[0].fields[flag])
      .map((w) => w.transform.position);
    const r = P.route(plan);
    const mapped = [...r.stops, r.end].map((s) => [s.x, s.z]);
    const made = [...flagged('isShooting'), ...flagged('isEnd')].map((p) => [p[0], p[2]]);
    assert.equal(mapped.length, made.length, file);
    mapped.forEach((p, i) => assert.ok(Math.hypot(p[0] - made[i][0], p[1] - made[i][1]) < 0.002, `${file}: ${p} vs ${made[i]}`));
  }
});

test('a place in a stop\'s frame goes to the world and back', () => {
  const stop = P.route(content('plans/Summit.json')).stops[2];
  for (const at of [[0, 0], [-1, 32], [6.5, -3]]) {
    const back = P.toStop(stop, P.toWorld(stop, at));
    assert.ok(Math.abs(back[0] - at[0]) < 1e-9 && Math.abs(back[1] - at[1]) < 1e-9, `${at} came back as ${back}`);
  }
});

test('the judge\'s interval is the curve tool\'s', () => {
  // Rows of the table in docs/level-design.md, made by tools/level_curve.py.
  for (const [wins, n, low, high] of [[100, 100, 96, 100], [98, 100, 93, 99], [90, 100, 83, 94], [76, 100, 67, 83]]) {
    const [a, b] = P.wilson(wins, n);
    assert.deepEqual([Math.round(100 * a), Math.round(100 * b)], [low, high], `${wins} of ${n}`);
  }
  const run = (outcome, seconds, taps, outOfReach) => ({ outcome, seconds, taps, outOfReach, ended: true });
  const v = P.verdict([run('win', 30, 10, 1), run('win', 50, 10, 0), run('loss', 20, 10, 0)], [run('win', 20, 0, 0)]);
  assert.deepEqual([v.personWins, v.medianWon, v.longestWon, v.bestWins, v.everyRunEnds], [2, 40, 50, 1, true]);
  assert.ok(Math.abs(v.outOfReach - 1 / 30) < 1e-12);
  assert.equal(P.verdict([{ ...run('loss', 600, 0, 0), ended: false }], []).everyRunEnds, false);
});

test('a fault belongs to the object whose path it starts with, and to no other', () => {
  const paths = ['waves[0].figures[1]', 'waves[0].figures[10]', 'waves[1].barrels[0]', 'scenery[2]'];
  for (const [fault, owner] of [['waves[0].figures[1].colours[2]', 'waves[0].figures[1]'],
    ['waves[0].figures[10].at[1]', 'waves[0].figures[10]'], ['waves[1].barrels[0]', 'waves[1].barrels[0]'],
    ['waves[1]', null], ['stops[0][1]', null], ['scenery[2].stop', 'scenery[2]']])
    assert.equal(P.faultOwner(fault, paths), owner, fault);
});

test('a plan\'s text reads back as the plan', () => {
  for (const file of plans) {
    const plan = content('plans/' + file);
    assert.deepEqual(JSON.parse(P.planText(plan)), plan, file);
  }
});

test('the view of a stop keeps its wave and the trees about it where the player sees them', () => {
  const plan = content('plans/Summit.json');
  const r = P.route(plan);
  const view = P.viewPlan(plan, 2);
  assert.deepEqual(view.waves, [plan.waves[2]]);
  const viewStop = P.route(view).stops[0];
  plan.scenery.forEach((piece, i) => {
    const seen = P.toStop(r.stops[2], P.toWorld(r.stops[piece.stop], piece.at));
    // In the view, the player stands at its one stop.
    const shown = P.toStop(viewStop, P.toWorld(P.route(view).stops[view.scenery[i].stop], view.scenery[i].at));
    assert.ok(Math.hypot(seen[0] - shown[0], seen[1] - shown[1]) < 1e-9, `${piece.name}: ${seen} vs ${shown}`);
  });
});
