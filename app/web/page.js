// The page around the game: turns the address's query into the game's
// command line, shows the loading bar while the content package downloads,
// keeps the store in IndexedDB, lets one tab at a time own the progress,
// and makes the site installable and playable offline.
'use strict';

(function () {
  const DATA_DIR = '/data';
  const query = new URLSearchParams(location.search);

  // The query parameters the page understands, as the game's flags.
  function commandLine() {
    const args = ['--data-dir', DATA_DIR];
    const number = (name) => {
      const value = query.get(name);
      return value !== null && /^[0-9]+$/.test(value) ? value : null;
    };
    if (number('seed') !== null) args.push('--seed', number('seed'));
    if (query.get('bot') === '1') {
      args.push('--bot');
      const skill = query.get('bot_skill');
      if (['best', 'casual', 'spray', 'person'].includes(skill)) args.push('--bot-skill', skill);
      if (number('levels') !== null) args.push('--levels', number('levels'));
    }
    if (query.get('trace') === 'console') args.push('--trace', '-');
    return args;
  }

  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const text = document.getElementById('loading-text');
  function showMessage(message) {
    loading.hidden = true;
    const box = document.getElementById('message');
    box.textContent = message;
    box.hidden = false;
  }

  // The store's folder lives in IndexedDB. Syncs never overlap: a request
  // made while one runs is served by one more sync after it.
  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('popshot: the store could not be saved in the browser: ' + error);
      else window.popshotStoreSaved = true;
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  function start() {
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: commandLine(),
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      persistFiles: persist,
      setStatus: (status) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
        if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        if (status) text.textContent = status.replace(/\(.*\)/, '').trim() || 'Loading…';
      },
      preRun: [() => {
        FS.mkdir(DATA_DIR);
        FS.mount(IDBFS, {}, DATA_DIR);
        addRunDependency('popshot-store');
        FS.syncfs(true, (error) => {
          if (error) console.warn('popshot: the kept progress could not be read: ' + error);
          removeRunDependency('popshot-store');
        });
      }],
      onRuntimeInitialized: () => { loading.hidden = true; },
      onAbort: (what) => showMessage('Popshot stopped: ' + what),
    };
    const script = document.createElement('script');
    script.src = 'popshot.js';
    script.async = true;
    document.body.appendChild(script);
  }

  // The page going to the background saves the store at once.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && window.FS) persist();
  });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('popshot: offline play is not available: ' + error);
    });
  }

  // One tab owns the progress; a second one says so instead of racing it.
  if (navigator.locks) {
    navigator.locks.request('popshot-data', { ifAvailable: true }, (lock) => {
      if (!lock) {
        showMessage('Popshot is already open in another tab of this browser. Close it, then reload this page.');
        return undefined;
      }
      start();
      return new Promise(() => {});  // held until the tab closes
    });
  } else {
    start();
  }
})();
