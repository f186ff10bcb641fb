// The game, playing only the level the editor (the page around this frame)
// has open: its scene data replaces the content package's copy, and the
// main scene's level list holds that one level. Progress is not kept.
'use strict';

(function () {
  const editor = parent && parent.popshotEditor;
  const box = document.getElementById('message');
  if (!editor) {
    box.textContent = 'This page plays the level open in the editor (editor.html).';
    box.hidden = false;
    return;
  }
  const viewing = new URLSearchParams(location.search).get('view') === '1';
  const { name, level } = viewing ? editor.viewable() : editor.playable();
  // The editor's own address may ask, as the game's page does, for the bot
  // (bot=1) and for the trace on the console (trace=console).
  function commandLine() {
    const query = new URLSearchParams(parent.location.search);
    const args = ['--data-dir', '/data'];
    if (viewing) return args;
    if (/^[0-9]+$/.test(query.get('seed') || '')) args.push('--seed', query.get('seed'));
    if (query.get('bot') === '1') args.push('--bot', '--levels', '1');
    if (query.get('trace') === 'console') args.push('--trace', '-');
    return args;
  }
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: commandLine(),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    persistFiles: () => {},
    preRun: [() => {
      FS.mkdir('/data');
      const scene = JSON.parse(FS.readFile('/content/scenes/Main.json', { encoding: 'utf8' }));
      for (const object of scene.objects)
        for (const c of object.components || [])
          if (c.type === 'Game') c.fields.levels = ['levels/' + name];
      FS.writeFile('/content/scenes/Main.json', JSON.stringify(scene));
      FS.writeFile('/content/levels/' + name + '.json', level);
    }],
    onRuntimeInitialized: () => { document.getElementById('loading').hidden = true; },
    onAbort: (what) => {
      box.textContent = 'Popshot stopped: ' + what;
      box.hidden = false;
    },
  };
  loadProgram('popshot.js', (src) => {
    box.textContent = 'Popshot could not be loaded (' + src + ').';
    box.hidden = false;
  });
})();
