// What the editor knows of a level plan besides what the program tells it:
// where things stand in the world (for the map; the program makes the
// level itself), the plan's text as the committed plans are laid out, the
// place of a fault in the plan, and the judge's figures.
'use strict';

const EditorPlan = (() => {
  const COLOURS = ['Blue', 'Green', 'Red', 'Yellow'];
  const PARTS = ['Body', 'Head', 'Left arm', 'Right arm', 'Left leg', 'Right leg'];
  const ROUTE_TAIL = 12;

  function frame(heading) {
    const a = heading * Math.PI / 180;
    return { forward: [Math.sin(a), Math.cos(a)], right: [Math.cos(a), -Math.sin(a)] };
  }

  // The start, every stop and the end as {x, z, heading}, as the program
  // lays the route: each stop turns at the one before and walks on.
  function route(plan) {
    let heading = 0;
    let here = [0, 0];
    const stops = [];
    for (const [turn, length] of plan.stops) {
      heading = (((heading + turn) % 360) + 360) % 360;
      const f = frame(heading).forward;
      here = [here[0] + f[0] * length, here[1] + f[1] * length];
      stops.push({ x: here[0], z: here[1], heading });
    }
    const last = stops[stops.length - 1] || { x: 0, z: 0, heading: 0 };
    const f = frame(last.heading).forward;
    return { start: { x: 0, z: 0, heading: 0 }, stops,
      end: { x: last.x + f[0] * ROUTE_TAIL, z: last.z + f[1] * ROUTE_TAIL, heading: last.heading } };
  }

  // The world point `at` = [x, z] names in the frame of `stop`, and back.
  function toWorld(stop, at) {
    const { forward, right } = frame(stop.heading);
    return [stop.x + at[0] * right[0] + at[1] * forward[0], stop.z + at[0] * right[1] + at[1] * forward[1]];
  }
  function toStop(stop, world) {
    const { forward, right } = frame(stop.heading);
    const dx = world[0] - stop.x;
    const dz = world[1] - stop.z;
    return [dx * right[0] + dz * right[1], dx * forward[0] + dz * forward[1]];
  }

  // Every object of the plan the map draws and the designer can pick, with
  // the path the program's messages name it by.
  function objects(plan) {
    const r = route(plan);
    const out = [];
    plan.waves.forEach((wave, w) => {
      const stop = r.stops[w];
      if (!stop) return;
      for (const kind of ['figures', 'barrels', 'walls'])
        (wave[kind] || []).forEach((item, i) => out.push({ kind, wave: w, index: i, item, stop,
          path: `waves[${w}].${kind}[${i}]` }));
    });
    (plan.scenery || []).forEach((item, i) => {
      const stop = r.stops[item.stop];
      if (stop) out.push({ kind: 'scenery', index: i, item, stop, path: `scenery[${i}]` });
    });
    ((plan.finish || {}).flowers || []).forEach((item, i) =>
      out.push({ kind: 'flowers', index: i, item, stop: r.end, path: `finish.flowers[${i}]` }));
    return out;
  }

  // The object a fault's path names: the longest object path it starts with.
  function faultOwner(path, objectPaths) {
    let best = null;
    for (const p of objectPaths)
      if ((path === p || path.startsWith(p + '.') || path.startsWith(p + '[')) && (!best || p.length > best.length))
        best = p;
    return best;
  }

  // The layout of the committed plans: one space of indent, arrays of
  // plain values on one line.
  function planText(value, depth = 0) {
    const pad = ' '.repeat(depth);
    if (Array.isArray(value)) {
      if (value.every((v) => v === null || typeof v !== 'object'))
        return '[' + value.map((v) => JSON.stringify(v)).join(', ') + ']';
      return '[\n' + value.map((v) => pad + ' ' + planText(v, depth + 1)).join(',\n') + '\n' + pad + ']';
    }
    if (value !== null && typeof value === 'object') {
      const keys = Object.keys(value);
      if (!keys.length) return '{}';
      return '{\n' + keys.map((k) => pad + ' ' + JSON.stringify(k) + ': ' + planText(value[k], depth + 1))
        .join(',\n') + '\n' + pad + '}';
    }
    return JSON.stringify(value);
  }

  // A plan to start from: one stop straight ahead, one wave of four figures,
  // one of each colour, so every shot the gun deals has a target.
  function emptyPlan(name) {
    const figure = (at, body, head) => ({ kind: 'Walker', at, colours: [body, head, body, body, body, body], speed: 2 });
    return { name, pace: 1, stops: [[0, 12]],
      waves: [{ figures: [figure([-1, 32], 'Blue', 'Red'), figure([2, 40], 'Green', 'Yellow')] }], scenery: [] };
  }

  // A plan that shows what the player sees at stop `k`: the player stands
  // at once at a first stop facing as stop `k` does, with that stop's wave
  // and scenery in the same places about it (walls and crates of other
  // stops are left out: they would stand turned).
  const VIEW_STEP = 0.01;
  function viewPlan(plan, k) {
    const r = route(plan);
    const stop = r.stops[k];
    const view = { name: plan.name, pace: plan.pace, stops: [[0, VIEW_STEP]],
      waves: [JSON.parse(JSON.stringify(plan.waves[k]))], scenery: [] };
    for (const piece of plan.scenery || []) {
      if (piece.stop !== k && piece.kind !== 'tree' && piece.kind !== 'glider') continue;
      const at = toStop(stop, toWorld(r.stops[piece.stop], piece.at));
      view.scenery.push({ ...JSON.parse(JSON.stringify(piece)), stop: 0, at });
    }
    return view;
  }

  // The run's line of the level and the person's tally, as popshot prints them.
  const LEVEL_LINE = /^level \S+\s+template (\S+)\s+(win|loss)\s+shots\s+(\d+)\s+seconds\s+([\d.]+)$/;
  const TALLY_LINE = /^person taps (\d+)  out of reach (\d+)  under the finger (\d+)  met (\d+)$/;
  function parseRun(lines) {
    const out = { outcome: null, seconds: null, line: null, taps: 0, outOfReach: 0 };
    for (const line of lines) {
      let m = LEVEL_LINE.exec(line);
      if (m && !out.line) Object.assign(out, { line, outcome: m[2], seconds: Number(m[4]) });
      m = TALLY_LINE.exec(line);
      if (m) Object.assign(out, { taps: Number(m[1]), outOfReach: Number(m[2]) });
    }
    return out;
  }

  // Wilson's 95 % interval of `wins` in `n`.
  function wilson(wins, n) {
    if (!n) return [0, 1];
    const z = 1.96;  // as tools/level_curve.py has it
    const p = wins / n;
    const centre = p + z * z / (2 * n);
    const spread = z * Math.sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const d = 1 + z * z / n;
    return [Math.max(0, (centre - spread) / d), Math.min(1, (centre + spread) / d)];
  }

  function median(values) {
    if (!values.length) return null;
    const s = [...values].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
  }

  // The judge's figures from the person's runs and the best bot's.
  function verdict(personRuns, bestRuns) {
    const won = personRuns.filter((r) => r.outcome === 'win');
    const taps = personRuns.reduce((s, r) => s + r.taps, 0);
    const reach = personRuns.reduce((s, r) => s + r.outOfReach, 0);
    const all = personRuns.concat(bestRuns);
    return {
      personWins: won.length, personRuns: personRuns.length, interval: wilson(won.length, personRuns.length),
      medianWon: median(won.map((r) => r.seconds)), longestWon: won.length ? Math.max(...won.map((r) => r.seconds)) : null,
      outOfReach: taps ? reach / taps : 0, bestWins: bestRuns.filter((r) => r.outcome === 'win').length,
      bestRuns: bestRuns.length, everyRunEnds: all.every((r) => r.ended && r.outcome !== null),
    };
  }

  return { COLOURS, PARTS, route, viewPlan, toWorld, toStop, objects, faultOwner, planText, emptyPlan, parseRun, wilson,
    median, verdict };
})();

if (typeof module !== 'undefined') module.exports = EditorPlan;
