// The level editor: a map of the plan from above, the plan's stops and
// waves, the selected object's fields, the program's own checks of the plan
// on every change, a judge that plays the level headless in Web Workers,
// play in the page, and saves. The editor's program (popshot-editor.js, the
// game with the plan generator) starts without its main: the editor asks it
// for the level's scene data. Play in the page is the game's own program.
'use strict';

(() => {
  const P = EditorPlan;
  const $ = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);
  const JUDGES = 4;
  const PERSON_SEEDS = Array.from({ length: 20 }, (_, i) => 1 + i);
  const BEST_SEEDS = [1, 2, 3, 4];
  // In the file ahead of the stop, as the shipped templates stand them.
  const FILE_SPOTS = [[-1, 32], [2, 40], [-1.5, 48], [1.5, 56], [-2, 64]];
  const SIZES = { Runner: 1.2, Walker: 1.5, Brute: 1.9, Boss: 2.6 };
  const PAINT = { Blue: '#2973f5', Green: '#2ec752', Red: '#ed3338', Yellow: '#ffd41f' };

  const state = {
    plan: null, history: [], at: -1, selected: null, wave: 0, errors: [], level: '', kinds: [], templates: [],
    judge: { generation: 0, runs: [], pending: 0, done: false }, saves: [],
  };
  window.popshotEditor = state;

  // ------------------------------------------------------------ the program
  function startProgram() {
    window.Module = {
      noInitialRun: true,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onRuntimeInitialized: programReady,
      onAbort: (what) => setStatus('the program stopped: ' + what, true),
    };
    loadProgram('popshot-editor.js', (src) => setStatus('the program could not be loaded (' + src + ')', true));
  }

  function readContent(path) { return Module.FS.readFile('/content/' + path, { encoding: 'utf8' }); }

  function programReady() {
    state.templates = JSON.parse(readContent('plans/order.json')).levels;
    state.kinds = Module.FS.readdir('/content/prefabs/enemies').filter((f) => f.endsWith('.json'))
      .map((f) => f.slice(0, -5)).sort();
    fillTemplates();
    const first = state.templates.includes(query.get('template')) ? query.get('template') : state.templates[0];
    openTemplate(first);
  }

  function fillTemplates(extra) {
    const select = $('template');
    select.innerHTML = '';
    for (const name of extra && !state.templates.includes(extra) ? [...state.templates, extra] : state.templates) {
      const option = document.createElement('option');
      option.value = option.textContent = name;
      select.appendChild(option);
    }
  }

  function openTemplate(name) {
    state.history = [];
    state.at = -1;
    state.selected = null;
    state.wave = 0;
    $('template').value = name;
    setPlan(JSON.parse(readContent('plans/' + name + '.json')), true);
    fitView();
    refresh();
  }

  // The program's checks and the scene data, for the plan as it is now.
  function make() {
    const file = 'plans/' + state.plan.name + '.json';
    const answer = JSON.parse(Module.ccall('popshot_make_level', 'string', ['string', 'string'],
      [JSON.stringify(state.plan), file]));
    state.errors = answer.errors;
    state.level = answer.level;
  }

  // ------------------------------------------------------------ changes
  function setPlan(plan, record) {
    state.plan = plan;
    if (record) {
      state.history.splice(state.at + 1);
      state.history.push(JSON.stringify(plan));
      state.at = state.history.length - 1;
    }
  }

  // Every edit: the plan copied, changed, kept for undo, shown at once.
  function change(edit) {
    const next = JSON.parse(JSON.stringify(state.plan));
    edit(next);
    setPlan(next, true);
    refresh();
  }

  function undo() {
    if (state.at <= 0) return;
    state.at -= 1;
    state.plan = JSON.parse(state.history[state.at]);
    keepSelection();
    refresh();
  }

  function redo() {
    if (state.at >= state.history.length - 1) return;
    state.at += 1;
    state.plan = JSON.parse(state.history[state.at]);
    keepSelection();
    refresh();
  }

  function keepSelection() {
    if (state.selected && !find(state.selected)) state.selected = null;
    state.wave = Math.min(state.wave, state.plan.waves.length - 1);
  }

  function refresh(judge = true) {
    make();
    drawMap();
    renderStops();
    renderInspector();
    renderProblems();
    $('undo').disabled = state.at <= 0;
    $('redo').disabled = state.at >= state.history.length - 1;
    if (judge) scheduleJudge();
    scheduleView();
  }

  // The object a selection names, or null.
  function find(sel) { return P.objects(state.plan).find((o) => o.path === sel) || null; }

  function listOf(plan, o) {
    if (o.kind === 'scenery') return plan.scenery;
    if (o.kind === 'flowers') return plan.finish.flowers;
    return plan.waves[o.wave][o.kind];
  }

  // ------------------------------------------------------------ the map
  const map = $('map');
  const ctx = map.getContext('2d');
  const view = { scale: 4, x: 0, z: 0 };

  function fitView() {
    const r = P.route(state.plan);
    const points = [[0, 0], [r.end.x, r.end.z], ...r.stops.map((s) => [s.x, s.z]),
      ...P.objects(state.plan).map((o) => P.toWorld(o.stop, o.item.at))];
    const xs = points.map((p) => p[0]);
    const zs = points.map((p) => p[1]);
    const [x0, x1, z0, z1] = [Math.min(...xs) - 14, Math.max(...xs) + 14, Math.min(...zs) - 14, Math.max(...zs) + 14];
    sizeCanvas();
    view.scale = Math.min(map.width / (x1 - x0), map.height / (z1 - z0));
    view.x = (x0 + x1) / 2;
    view.z = (z0 + z1) / 2;
  }

  function sizeCanvas() {
    const box = map.parentElement.getBoundingClientRect();
    map.width = Math.max(200, Math.round(box.width));
    map.height = Math.max(200, Math.round(box.height));
  }

  const screen = ([x, z]) => [map.width / 2 + (x - view.x) * view.scale, map.height / 2 - (z - view.z) * view.scale];
  const world = (sx, sy) => [view.x + (sx - map.width / 2) / view.scale, view.z - (sy - map.height / 2) / view.scale];

  // A box `w` by `d` world units centred on `at`, its width along `axis`.
  function box(at, w, d, axis, fill, stroke) {
    const [ax, az] = axis;
    const corners = [[-1, -1], [1, -1], [1, 1], [-1, 1]].map(([u, v]) =>
      screen([at[0] + u * w / 2 * ax - v * d / 2 * az, at[1] + u * w / 2 * az + v * d / 2 * ax]));
    ctx.beginPath();
    corners.forEach((c, i) => (i ? ctx.lineTo(...c) : ctx.moveTo(...c)));
    ctx.closePath();
    ctx.fillStyle = fill;
    ctx.fill();
    if (stroke) {
      ctx.strokeStyle = stroke;
      ctx.stroke();
    }
  }

  function circle(at, r, fill, stroke, dash) {
    const [sx, sy] = screen(at);
    ctx.beginPath();
    ctx.arc(sx, sy, r * view.scale, 0, 2 * Math.PI);
    ctx.setLineDash(dash || []);
    if (fill) {
      ctx.fillStyle = fill;
      ctx.fill();
    }
    if (stroke) {
      ctx.strokeStyle = stroke;
      ctx.stroke();
    }
    ctx.setLineDash([]);
  }

  function label(at, text, colour, size = 12) {
    const [sx, sy] = screen(at);
    ctx.fillStyle = colour;
    ctx.font = `bold ${size}px sans-serif`;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(text, sx, sy);
  }

  function drawRoute(r) {
    const points = [r.start, ...r.stops, r.end];
    const last = points[points.length - 1];
    const before = points[points.length - 2];
    const len = Math.hypot(last.x - before.x, last.z - before.z) || 1;
    const beyond = { x: last.x + (last.x - before.x) / len * 40, z: last.z + (last.z - before.z) / len * 40 };
    ctx.lineCap = 'square';
    ctx.strokeStyle = '#d2b88c';
    ctx.lineWidth = 10 * view.scale;
    ctx.beginPath();
    [...points, beyond].forEach((p, i) => (i ? ctx.lineTo(...screen([p.x, p.z])) : ctx.moveTo(...screen([p.x, p.z]))));
    ctx.stroke();
    ctx.lineWidth = 1;
    label([r.start.x, r.start.z], 'start', '#24324a');
    r.stops.forEach((s, i) => {
      circle([s.x, s.z], 2.2, i === state.wave ? '#24324a' : '#fff', '#24324a');
      label([s.x, s.z], String(i + 1), i === state.wave ? '#fff' : '#24324a');
    });
    label([r.end.x, r.end.z], 'end', '#24324a');
  }

  function drawObject(o, faulty, selected) {
    const at = P.toWorld(o.stop, o.item.at);
    const heading = o.stop.heading * Math.PI / 180;
    const right = [Math.cos(heading), -Math.sin(heading)];
    const forward = [Math.sin(heading), Math.cos(heading)];
    let r = 1.5;
    if (o.kind === 'figures') {
      const f = o.item;
      r = SIZES[f.kind] || 1.5;
      const colours = Array.isArray(f.colours) ? f.colours : [];
      // Its way: straight ahead of it, then to the stop.
      const end = P.toWorld(o.stop, [(f.at ? f.at[0] : 0) * 0.08, 1.5]);
      ctx.setLineDash([4, 4]);
      ctx.strokeStyle = '#0004';
      ctx.beginPath();
      ctx.moveTo(...screen(at));
      ctx.lineTo(...screen(end));
      ctx.stroke();
      ctx.setLineDash([]);
      circle(at, r, PAINT[colours[0]] || '#888', '#111');
      circle(at, r * 0.45, PAINT[colours[1] || colours[0]] || '#888', '#111');
      label([at[0], at[1] - r - 1.2], (f.kind || '?')[0] === 'B' && f.kind === 'Boss' ? 'X' : (f.kind || '?')[0], '#111');
    } else if (o.kind === 'barrels') {
      circle(at, 9, null, '#7a0d12', [6, 4]);
      box(at, 1.6, 1.6, right, '#7f0f14', '#ffd41f');
      r = 1.2;
    } else if (o.kind === 'walls') {
      box(at, o.item.width || 1, 1, right, '#9d94a8', '#444');
      r = Math.max(1, (o.item.width || 1) / 2);
    } else if (o.kind === 'scenery') {
      const k = o.item.kind;
      if (k === 'tree') {
        circle(at, 3, '#33803d', '#1d4d24');
        r = 3;
      } else if (k === 'crate') {
        box(at, 2.2, 2.2, right, '#b8804a', '#5a3a1a');
      } else if (k === 'wall') {
        box(at, o.item.width || 1, 1, forward, '#9d94a8', '#444');
        r = Math.max(1, (o.item.width || 1) / 2);
      } else {
        box(at, 2, 2, right, '#9a9a9e', '#555');
      }
    } else if (o.kind === 'flowers') {
      circle(at, 1.2, '#f273b3', '#7a2050');
    }
    if (faulty) circle(at, r + 1.2, null, '#e0201a');
    if (selected) circle(at, r + 0.7, null, '#fff');
    o.radius = r;
    o.world = at;
  }

  function faultyPaths() {
    const paths = P.objects(state.plan).map((o) => o.path);
    return new Set(state.errors.map((e) => P.faultOwner(e.path, paths)).filter(Boolean));
  }

  function drawMap() {
    if (!state.plan) return;
    if (map.width !== Math.round(map.parentElement.getBoundingClientRect().width)) sizeCanvas();
    ctx.fillStyle = '#8cc47e';
    ctx.fillRect(0, 0, map.width, map.height);
    let r;
    try {
      r = P.route(state.plan);
    } catch (e) {
      return;
    }
    drawRoute(r);
    const faulty = faultyPaths();
    state.drawn = P.objects(state.plan);
    for (const o of state.drawn) {
      try {
        drawObject(o, faulty.has(o.path), o.path === state.selected);
      } catch (e) {
        o.radius = 0;  // a place the checks already name
      }
    }
  }

  function objectAt(sx, sy) {
    const [x, z] = world(sx, sy);
    const hits = (state.drawn || []).filter((o) => o.world && Math.hypot(o.world[0] - x, o.world[1] - z) <= o.radius + 0.5);
    return hits.length ? hits[hits.length - 1] : null;
  }

  let drag = null;
  function stopAt(sx, sy) {
    const [x, z] = world(sx, sy);
    return P.route(state.plan).stops.findIndex((s) => Math.hypot(s.x - x, s.z - z) <= 2.5);
  }

  map.addEventListener('mousedown', (event) => {
    const o = objectAt(event.offsetX, event.offsetY);
    const stop = o ? -1 : stopAt(event.offsetX, event.offsetY);
    if (stop >= 0) state.wave = stop;
    state.selected = o ? o.path : null;
    if (o && o.wave !== undefined) state.wave = o.wave;
    drag = o ? { path: o.path, moved: false } : null;
    refresh(false);
  });
  map.addEventListener('mousemove', (event) => {
    if (!drag) return;
    const o = find(drag.path);
    if (!o) return;
    const local = P.toStop(o.stop, world(event.offsetX, event.offsetY)).map((v) => Math.round(v * 2) / 2);
    if (o.item.at && local[0] === o.item.at[0] && local[1] === o.item.at[1]) return;
    // The map and the checks follow the drag; one undo step for the whole of it.
    o.item.at = local;
    drag.moved = true;
    refresh(false);
    scheduleJudge(250);
  });
  window.addEventListener('mouseup', () => {
    if (drag && drag.moved) {
      setPlan(state.plan, true);
      refresh();
    }
    drag = null;
  });
  window.addEventListener('resize', () => { sizeCanvas(); drawMap(); });

  // ------------------------------------------------------------ the side panel
  function element(tag, props = {}, children = []) {
    const e = document.createElement(tag);
    Object.assign(e, props);
    for (const c of children) e.append(c);
    return e;
  }

  function numberInput(value, onChange, step = 0.5) {
    const input = element('input', { type: 'number', step: String(step), value: String(value ?? '') });
    input.addEventListener('change', () => onChange(Number(input.value)));
    return input;
  }

  function renderStops() {
    const list = $('stops');
    list.innerHTML = '';
    state.plan.stops.forEach((stop, i) => {
      const wave = state.plan.waves[i] || {};
      const li = element('li', { className: i === state.wave ? 'current' : '' }, [
        'turn ', numberInput(stop[0], (v) => change((p) => { p.stops[i][0] = v; }), 1),
        ' length ', numberInput(stop[1], (v) => change((p) => { p.stops[i][1] = v; }), 1),
        element('br'),
        element('button', { textContent: `wave: ${(wave.figures || []).length} figures`, title: 'Add to this wave',
          onclick: () => { state.wave = i; refresh(false); } }),
        element('button', { textContent: '↑', title: 'Earlier', disabled: i === 0, onclick: () => moveStop(i, -1) }),
        element('button', { textContent: '↓', title: 'Later', disabled: i === state.plan.stops.length - 1,
          onclick: () => moveStop(i, 1) }),
        element('button', { textContent: '✕', title: 'Remove the stop and its wave',
          disabled: state.plan.stops.length === 1, onclick: () => removeStop(i) }),
      ]);
      list.appendChild(li);
    });
    $('pace').value = state.plan.pace;
    $('wave-number').textContent = String(state.wave + 1);
  }

  // A stop and its wave go together; scenery keeps standing at its stop.
  function moveStop(i, by) {
    const j = i + by;
    change((p) => {
      [p.stops[i], p.stops[j]] = [p.stops[j], p.stops[i]];
      [p.waves[i], p.waves[j]] = [p.waves[j], p.waves[i]];
      for (const s of p.scenery || []) s.stop = s.stop === i ? j : s.stop === j ? i : s.stop;
    });
    state.wave = j;
    state.selected = null;
    refresh(false);
  }

  function removeStop(i) {
    state.selected = null;
    change((p) => {
      p.stops.splice(i, 1);
      p.waves.splice(i, 1);
      p.scenery = (p.scenery || []).filter((s) => s.stop !== i).map((s) => (s.stop > i ? { ...s, stop: s.stop - 1 } : s));
    });
    state.wave = Math.min(state.wave, state.plan.waves.length - 1);
    refresh(false);
  }

  function addStop() {
    change((p) => {
      p.stops.push([90, 24]);
      p.waves.push({ figures: [newFigure(0), newFigure(1)] });
    });
    state.wave = state.plan.waves.length - 1;
    refresh(false);
  }

  function newFigure(n) {
    const body = P.COLOURS[(2 * n) % 4];
    const head = P.COLOURS[(2 * n + 1) % 4];
    return { kind: 'Walker', at: FILE_SPOTS[n] || [0, 32 + 8 * n], colours: [body, head, body, body, body, body], speed: 2 };
  }

  function add(kind) {
    const w = state.wave;
    let index = 0;
    change((p) => {
      const wave = p.waves[w];
      wave[kind] = wave[kind] || [];
      index = wave[kind].length;
      if (kind === 'figures') wave.figures.push(newFigure(index));
      if (kind === 'barrels') wave.barrels.push({ at: [0, 22 + 2 * index] });
      if (kind === 'walls') wave.walls.push({ at: [6, 20 + 2 * index], width: 3 });
    });
    state.selected = `waves[${w}].${kind}[${index}]`;
    refresh(false);
  }

  function copySelected() {
    const o = state.selected && find(state.selected);
    if (!o) return;
    let index = 0;
    change((p) => {
      const list = listOf(p, o);
      const copy = JSON.parse(JSON.stringify(o.item));
      copy.at = [copy.at[0] + 2, copy.at[1] + 2];
      list.push(copy);
      index = list.length - 1;
    });
    state.selected = o.path.replace(/\[\d+\]$/, `[${index}]`);
    refresh(false);
  }

  function deleteSelected() {
    const o = state.selected && find(state.selected);
    if (!o) return;
    state.selected = null;
    change((p) => { listOf(p, o).splice(o.index, 1); });
  }

  // Sets field `key` of the selected object.
  function setField(key, value) {
    const o = find(state.selected);
    change((p) => { listOf(p, o)[o.index][key] = value; });
  }

  function renderInspector() {
    const box = $('inspector');
    box.innerHTML = '';
    const o = state.selected && find(state.selected);
    if (!o) {
      box.appendChild(element('p', { className: 'hint', textContent: 'Click a mark on the map; drag it to move it.' }));
      return;
    }
    const item = o.item;
    const at = item.at || [0, 0];
    box.append(element('p', { textContent: describe(o) }));
    box.append(element('label', {}, ['x (right) ', numberInput(at[0], (v) => setField('at', [v, at[1]]))]));
    box.append(element('label', {}, ['z (ahead) ', numberInput(at[1], (v) => setField('at', [at[0], v]))]));
    if (o.kind === 'figures') {
      const kind = element('select', { id: 'figure-kind' });
      for (const k of state.kinds) kind.append(element('option', { value: k, textContent: k, selected: k === item.kind }));
      kind.addEventListener('change', () => setField('kind', kind.value));
      box.append(element('label', {}, ['kind ', kind]));
      box.append(element('label', {}, ['speed ', numberInput(item.speed, (v) => setField('speed', v), 0.1)]));
      P.PARTS.forEach((part, i) => {
        const colours = Array.isArray(item.colours) ? item.colours : [];
        const select = element('select', { className: 'part-colour' });
        for (const c of P.COLOURS)
          select.append(element('option', { value: c, textContent: c, selected: c === (colours[i] || colours[0]) }));
        select.addEventListener('change', () => {
          const next = P.PARTS.map((_, k) => colours[k] || colours[0] || 'Blue');
          next[i] = select.value;
          setField('colours', next);
        });
        box.append(element('label', {}, [part + ' ', select]));
      });
    }
    if (o.kind === 'barrels') {
      const mono = element('input', { type: 'checkbox', checked: !!item.mono });
      mono.addEventListener('change', () => setField('mono', mono.checked));
      box.append(element('label', {}, [mono, ' one colour']));
    }
    if (o.kind === 'walls' || (o.kind === 'scenery' && item.kind === 'wall'))
      box.append(element('label', {}, ['width ', numberInput(item.width, (v) => setField('width', v))]));
    if (o.kind === 'flowers')
      box.append(element('label', {}, ['points a ball ', numberInput(item.multiplier, (v) => setField('multiplier', v), 1)]));
    box.append(element('div', { className: 'row' }, [
      element('button', { textContent: 'Copy', id: 'copy', onclick: copySelected }),
      element('button', { textContent: 'Delete', id: 'delete', onclick: deleteSelected }),
    ]));
  }

  function describe(o) {
    const names = { figures: 'figure', barrels: 'barrel', walls: 'wall', flowers: 'flower' };
    if (o.kind === 'scenery') return `${o.item.kind} of stop ${o.item.stop + 1} (${o.path})`;
    if (o.kind === 'flowers') return `flower of the finish (${o.path})`;
    return `${o.item.kind || names[o.kind]} of wave ${o.wave + 1} (${o.path})`;
  }

  function renderProblems() {
    const list = $('problems');
    list.innerHTML = '';
    for (const e of state.errors) list.append(element('li', { textContent: e.text }));
  }

  // ------------------------------------------------------------ the judge
  const judges = [];
  let queue = [];
  let judgeTimer = null;

  function makeJudge() {
    const worker = new Worker('editor-judge.js');
    worker.busy = false;
    worker.onmessage = ({ data }) => {
      worker.busy = false;
      const job = worker.job;
      if (job.generation === state.judge.generation) {
        state.judge.runs.push({ ...job, ...P.parseRun(data.lines), lines: data.lines, ended: data.ended });
        state.judge.pending -= 1;
        state.judge.done = state.judge.pending === 0;
        renderJudge();
      }
      if (data.broken) {
        worker.terminate();
        judges[judges.indexOf(worker)] = makeJudge();
      }
      dispatch();
    };
    return worker;
  }

  function startJudges() {
    for (let i = 0; i < JUDGES; i++) judges.push(makeJudge());
  }

  function scheduleJudge(delay = 0) {
    clearTimeout(judgeTimer);
    judgeTimer = setTimeout(startJudging, delay);
  }

  function startJudging() {
    const j = state.judge;
    j.generation += 1;
    j.runs = [];
    j.done = false;
    queue = [];
    if (state.errors.length) {
      j.pending = 0;
      renderJudge();
      return;
    }
    const base = { generation: j.generation, name: state.plan.name, level: state.level };
    queue = [...PERSON_SEEDS.map((seed) => ({ ...base, seed, skill: 'person' })),
      ...BEST_SEEDS.map((seed) => ({ ...base, seed, skill: 'best' }))];
    j.pending = queue.length;
    renderJudge();
    dispatch();
  }

  function dispatch() {
    for (const worker of judges) {
      if (worker.busy || !queue.length) continue;
      worker.job = queue.shift();
      worker.busy = true;
      worker.postMessage({ id: worker.job.seed, name: worker.job.name, level: worker.job.level, seed: worker.job.seed,
        skill: worker.job.skill });
    }
  }

  const pct = (v) => (100 * v).toFixed(0) + ' %';
  const secs = (v) => (v === null ? '–' : v.toFixed(1) + ' s');

  function renderJudge() {
    const box = $('judge');
    const j = state.judge;
    if (state.errors.length) {
      box.innerHTML = '<p class="bad">The plan has problems; the level is played once they are fixed.</p>';
      return;
    }
    const person = j.runs.filter((r) => r.skill === 'person');
    const best = j.runs.filter((r) => r.skill === 'best');
    const v = P.verdict(person, best);
    const rows = [
      ['Person wins', `${v.personWins} of ${v.personRuns}` + (v.personRuns ? ` (${pct(v.personWins / v.personRuns)})` : ''), 'person-wins'],
      ['95 % interval', v.personRuns ? `${pct(v.interval[0])} – ${pct(v.interval[1])}` : '–', 'interval'],
      ['Won level, median', secs(v.medianWon), 'median'],
      ['Won level, longest', secs(v.longestWon), 'longest'],
      ['Taps out of reach', pct(v.outOfReach), 'reach'],
      ['Best bot wins', `${v.bestWins} of ${v.bestRuns}` + (v.bestRuns && v.bestWins === v.bestRuns ? ': yes' : v.bestRuns ? ': no' : ''), 'best'],
      ['Every run ends', j.runs.length ? (v.everyRunEnds ? 'yes' : 'no') : '–', 'ends'],
    ];
    box.innerHTML = '';
    box.append(element('p', { className: j.done ? '' : 'busy', id: 'judge-progress',
      textContent: j.done ? `All ${j.runs.length} runs played (person: seeds 1–20, best bot: 1–4).`
        : `Playing… ${j.runs.length} of ${j.runs.length + j.pending} runs.` }));
    const table = element('table');
    for (const [name, value, id] of rows)
      table.append(element('tr', {}, [element('td', { textContent: name }), element('td', { textContent: value, id: 'judge-' + id })]));
    box.append(table);
  }

  // ------------------------------------------------------------ play and save
  // The play page asks for the level it plays.
  state.playable = () => ({ name: state.plan.name, level: state.level });
  // The view page, for the scene data of what the player sees at the chosen stop.
  state.viewable = () => ({ name: state.plan.name, level: state.viewLevel });

  // The game draws the chosen stop again once the edits pause.
  let viewTimer = null;
  let viewShown = null;
  function scheduleView() {
    clearTimeout(viewTimer);
    viewTimer = setTimeout(showView, 400);
  }
  function showView() {
    $('view-stop').textContent = String(state.wave + 1);
    if (state.errors.length) return;
    const plan = P.viewPlan(state.plan, state.wave);
    const answer = JSON.parse(Module.ccall('popshot_make_level', 'string', ['string', 'string'],
      [JSON.stringify(plan), 'plans/' + plan.name + '.json']));
    if (answer.errors.length || answer.level === viewShown) return;
    state.viewLevel = viewShown = answer.level;
    $('view-frame').src = 'editor-play.html?view=1&t=' + Date.now();
  }
  state.pixelsPerUnit = () => view.scale * map.getBoundingClientRect().width / map.width;
  // Where an object's mark is on the page, for a test's mouse.
  state.markOf = (path) => {
    const o = (state.drawn || []).find((d) => d.path === path);
    if (!o || !o.world) return null;
    const [sx, sy] = screen(o.world);
    const box = map.getBoundingClientRect();
    return { x: box.left + sx * box.width / map.width, y: box.top + sy * box.height / map.height };
  };

  function play() {
    if (state.errors.length) {
      setStatus('fix the problems before playing', true);
      return;
    }
    $('play-frame').src = 'editor-play.html';
    $('play-layer').hidden = false;
  }

  function back() {
    $('play-frame').src = 'about:blank';
    $('play-layer').hidden = true;
    map.focus();
  }

  function download(name, text) {
    const a = element('a', { href: URL.createObjectURL(new Blob([text], { type: 'application/json' })), download: name });
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  async function save() {
    if (state.errors.length) {
      setStatus('fix the problems before saving', true);
      return;
    }
    const name = state.plan.name;
    const planText = P.planText(state.plan) + '\n';
    download(name + '.plan.json', planText);
    download(name + '.json', state.level);
    // Served by tools/web.sh serve, the files go into the checkout's content/.
    const sent = [];
    for (const [path, text] of [[`plans/${name}.json`, planText], [`levels/${name}.json`, state.level]]) {
      try {
        const response = await fetch('content/' + path, { method: 'PUT', body: text,
          headers: { 'Content-Type': 'application/json' } });
        const answer = response.headers.get('Content-Type') === 'application/json' ? (await response.json()).message
          : `this server does not take saves (${response.status})`;
        sent.push({ path, status: response.status, message: answer });
      } catch (e) {
        sent.push({ path, status: 0, message: String(e) });
      }
    }
    state.saves.push(sent);
    const ok = sent.every((s) => s.status === 200);
    setStatus(ok ? `saved content/plans/${name}.json and content/levels/${name}.json`
      : `downloaded; ${sent.map((s) => s.message).join('; ')}`, !ok);
  }

  function newTemplate() {
    const name = query.get('new') || prompt('Name of the new template (a capital letter, then letters and digits):', 'Fresh');
    if (!name) return;
    if (!/^[A-Z][A-Za-z0-9]*$/.test(name)) {
      setStatus(`'${name}' cannot name a template: a capital letter, then letters and digits`, true);
      return;
    }
    state.selected = null;
    state.wave = 0;
    setPlan(P.emptyPlan(name), true);
    fillTemplates(name);
    $('template').value = name;
    fitView();
    refresh();
  }

  function setStatus(text, bad) {
    $('status').textContent = text;
    $('status').className = bad ? 'bad' : '';
  }

  // ------------------------------------------------------------ wiring
  $('template').addEventListener('change', () => {
    if (state.templates.includes($('template').value)) openTemplate($('template').value);
  });
  $('new').addEventListener('click', newTemplate);
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('play').addEventListener('click', play);
  $('back').addEventListener('click', back);
  $('save').addEventListener('click', save);
  $('add-stop').addEventListener('click', addStop);
  $('add-figure').addEventListener('click', () => add('figures'));
  $('add-barrel').addEventListener('click', () => add('barrels'));
  $('add-wall').addEventListener('click', () => add('walls'));
  $('pace').addEventListener('change', () => change((p) => { p.pace = Number($('pace').value); }));
  window.addEventListener('keydown', (event) => {
    if (event.target.tagName === 'INPUT' || event.target.tagName === 'SELECT') return;
    const key = event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && key === 'z') undo();
    else if ((event.ctrlKey || event.metaKey) && key === 'y') redo();
    else if ((event.ctrlKey || event.metaKey) && key === 'd') copySelected();
    else if (key === 'delete' || key === 'backspace') deleteSelected();
    else if (key === 'escape' && !$('play-layer').hidden) back();
    else return;
    event.preventDefault();
  });

  startJudges();
  startProgram();
})();
