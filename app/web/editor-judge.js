// A judge of the editor: a Web Worker that plays the level being edited
// headless in the editor's program, as `popshot --headless --bot` does, one
// run a message:
//   {id, name, level, seed, skill} -> {id, lines, status, ended, broken}
// The level's scene data goes into the content package's folder, and the
// main scene is given that one level to play.
'use strict';

let lines = [];
let ready = null;
self.Module = {
  noInitialRun: true,
  print: (line) => lines.push(line),
  printErr: (line) => lines.push(line),
};
ready = new Promise((resolve) => { self.Module.onRuntimeInitialized = resolve; });
importScripts('popshot.data.js', 'popshot-editor.js');

let mainScene = null;
let runs = 0;

function playOnly(name, level) {
  const FS = self.Module.FS || self.FS;
  if (!mainScene) mainScene = JSON.parse(FS.readFile('/content/scenes/Main.json', { encoding: 'utf8' }));
  const scene = JSON.parse(JSON.stringify(mainScene));
  for (const object of scene.objects)
    for (const c of object.components || [])
      if (c.type === 'Game') c.fields.levels = ['levels/' + name];
  FS.writeFile('/content/scenes/Main.json', JSON.stringify(scene));
  FS.writeFile('/content/levels/' + name + '.json', level);
  const data = '/judge' + (++runs);
  FS.mkdir(data);
  return data;
}

self.onmessage = async ({ data: job }) => {
  await ready;
  lines = [];
  let status = null;
  let ended = true;
  let broken = false;
  try {
    const dataDir = playOnly(job.name, job.level);
    status = self.Module.callMain(['--headless', '--bot', '--bot-skill', job.skill, '--levels', '1',
      '--seed', String(job.seed), '--data-dir', dataDir, '--content', '/content']);
  } catch (e) {
    // An exit the program asked for arrives as an exception carrying its status.
    if (e && typeof e.status === 'number') status = e.status;
    else {
      // An abort leaves the program unusable: this judge is replaced.
      ended = false;
      broken = true;
      lines.push('the run stopped: ' + e);
    }
  }
  self.postMessage({ id: job.id, lines, status, ended: ended && status === 0, broken });
};
