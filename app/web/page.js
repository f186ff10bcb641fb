// The page around the game: checks that the browser can run it, turns the
// address's query into the game's command line, shows the loading bar while
// the content package downloads, keeps the store in IndexedDB, lets one tab
// at a time own the progress, says on the page why the game stopped, and
// makes the site installable, playable offline and up to date.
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
    // The game checks the range and says what is wrong with a bad value.
    if (query.has('render_scale')) args.push('--render-scale', query.get('render_scale'));
    return args;
  }

  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const text = document.getElementById('loading-text');
  let messageShown = false;
  let gameStarted;
  const gameRuns = new Promise((resolve) => { gameStarted = resolve; });
  // A message in place of the game; the reload button starts it again.
  function showMessage(message) {
    messageShown = true;
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    document.getElementById('message-text').textContent = message;
    document.getElementById('message').hidden = false;
  }
  document.getElementById('message-reload').addEventListener('click', () => location.reload());

  function showNote(note) {
    const box = document.getElementById('note');
    box.textContent = note;
    box.hidden = false;
    setTimeout(() => { box.hidden = true; }, 4000);
  }

  // Why the program stopped: the last lines it wrote to standard error say
  // it best (the game's own errors read "popshot: ...").
  const errorLines = [];
  function stopped(reason) {
    if (messageShown) return;
    const why = reason || errorLines.slice(-3).join('\n') || 'the game ended.';
    showMessage('Popshot stopped: ' + why);
  }

  // WebGL 2 is what the game draws with; without it the page says so
  // instead of loading a program that cannot start.
  function webgl2Missing() {
    const probe = document.createElement('canvas');
    let gl = null;
    try {
      gl = probe.getContext('webgl2');
    } catch (error) {
      gl = null;
    }
    if (!gl) return true;
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();  // the probe's context is not needed any more
    return false;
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

  // A record of the kept folder that cannot be a file or a folder (written
  // by an older or broken browser, or edited by hand) would stop the whole
  // folder from loading. Such records are dropped, with one warning; the
  // game starts as if the file were new, and its next save writes it again.
  function isReadable(record) {
    if (!record || !(record.timestamp instanceof Date) || typeof record.mode !== 'number') return false;
    if (FS.isDir(record.mode)) return true;
    return FS.isFile(record.mode) && ArrayBuffer.isView(record.contents);
  }
  function dropUnreadableRecords(done) {
    IDBFS.getDB(DATA_DIR, (error, db) => {
      if (error) {
        done();
        return;
      }
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      const dropped = [];
      store.openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        if (!isReadable(cursor.value)) {
          dropped.push(String(cursor.key));
          cursor.delete();
        }
        cursor.continue();
      };
      transaction.oncomplete = () => {
        if (dropped.length) {
          console.warn('popshot: dropped kept files the browser could not read (' + dropped.join(', ') +
            '); they are written again on the next save');
        }
        done();
      };
      transaction.onerror = (event) => {
        event.preventDefault();
        done();
      };
    });
  }

  function start() {
    window.Module = {
      canvas: document.getElementById('canvas'),
      arguments: commandLine(),
      print: (line) => console.log(line),
      printErr: (line) => {
        errorLines.push(line);
        if (errorLines.length > 10) errorLines.shift();
        console.warn(line);
      },
      persistFiles: persist,
      setStatus: (status) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status);
        if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
        if (status) text.textContent = status.replace(/\(.*\)/, '').trim() || 'Loading…';
      },
      preRun: [() => {
        // The standard streams first, on descriptors 0 to 2, before any file
        // of the kept folder is opened.
        FS.init();
        FS.mkdir(DATA_DIR);
        FS.mount(IDBFS, {}, DATA_DIR);
        addRunDependency('popshot-store');
        dropUnreadableRecords(() => {
          FS.syncfs(true, (error) => {
            if (error) console.warn('popshot: the kept progress could not be read: ' + error);
            removeRunDependency('popshot-store');
          });
        });
      }],
      onRuntimeInitialized: () => { loading.hidden = true; },
      // The game's frames run after main() has returned; a main() that
      // returns without starting them has failed.
      postRun: [() => { if (!window.popshotFramesRunning) stopped(''); }],
      onFramesStarted: () => {
        window.popshotFramesRunning = true;
        gameStarted();
      },
      onFramesEnded: (reason) => {
        window.popshotFramesRunning = false;
        stopped(reason);
      },
      onExit: (status) => stopped(status ? '' : 'the game ended.'),
      onAbort: (what) => stopped(String(what || '')),
    };
    // An error the program does not catch ends it as an abort does.
    window.addEventListener('error', (event) => { if (window.Module.calledRun) stopped(String(event.message)); });
    watchGraphics(window.Module.canvas);
    loadProgram('popshot.js',
      (src) => showMessage('Popshot could not be loaded (' + src + '). Check the connection and reload.'));
  }

  // The game pauses on a lost context and makes its graphics again when the
  // browser gives the context back. A visible page whose context stays lost
  // says so, instead of a blank canvas.
  const RESTORE_WAIT_MS = 10000;
  function watchGraphics(canvas) {
    let lost = false;
    let timer = null;
    const wait = () => {
      clearTimeout(timer);
      timer = null;
      if (lost && !document.hidden) {
        timer = setTimeout(() => {
          if (lost) showMessage('Popshot lost its graphics and the browser did not give them back. Reload to go on.');
        }, RESTORE_WAIT_MS);
      }
    };
    canvas.addEventListener('webglcontextlost', () => { lost = true; wait(); });
    canvas.addEventListener('webglcontextrestored', () => { lost = false; wait(); });
    canvas.addEventListener('webglcontextcreationerror', (event) => {
      showMessage('Popshot cannot draw in this browser: ' + (event.statusMessage || 'WebGL 2 is not available.'));
    });
    document.addEventListener('visibilitychange', wait);
  }

  // The page going to the background saves the store at once.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden && window.FS) persist();
  });

  // The running version, as the cache (or the server) has it.
  fetch('version.txt', { cache: 'no-store' })
    .then((response) => (response.ok ? response.text() : ''))
    .then((version) => { if (version.trim()) document.documentElement.dataset.version = version.trim(); })
    .catch(() => {});
  if (sessionStorage.getItem('popshot-updated')) {
    sessionStorage.removeItem('popshot-updated');
    showNote('Updated');
  }

  // The site is kept by a service worker. Every start asks the server for a
  // new version; one that has been fetched is taken at the next start, or
  // at once while the player has not touched the game yet (the start panel).
  let touched = query.get('bot') === '1';
  document.addEventListener('pointerdown', () => { touched = true; }, { capture: true });
  function takeUpdate(worker) {
    sessionStorage.setItem('popshot-updated', '1');
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    worker.postMessage('take-update');
  }
  // Resolves true when the page is about to reload into a new version.
  function keepUpToDate() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve(false);
    if (!navigator.serviceWorker.controller) {
      // A first visit keeps the site once the game runs: the offline copy is
      // then made from what the browser has just downloaded (the server says
      // "not modified"), not by downloading the whole site a second time.
      gameRuns.then(register);
      return Promise.resolve(false);
    }
    return register();
  }
  function register() {
    return navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' }).then((registration) => {
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        if (!worker || !navigator.serviceWorker.controller) return;  // the first visit's own install
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && !touched && !messageShown) takeUpdate(worker);
        });
      });
      if (registration.waiting && navigator.serviceWorker.controller) {
        takeUpdate(registration.waiting);
        // The reload comes first; should the new version never take over,
        // the kept one plays.
        return new Promise((resolve) => setTimeout(() => resolve(false), 5000));
      }
      registration.update().catch(() => {});  // offline: the kept version plays
      return false;
    }, (error) => {
      console.warn('popshot: offline play is not available: ' + error);
      return false;
    });
  }

  // One tab owns the progress; a second one says so instead of racing it.
  function startOnce() {
    if (webgl2Missing()) {
      showMessage('This browser cannot run Popshot: it has no WebGL 2, which the game draws with. ' +
        'Turn on hardware acceleration in the browser\'s settings, or open the game in another browser.');
      return;
    }
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request('popshot-data', { ifAvailable: true }, (lock) => {
      if (!lock) {
        showMessage('Popshot is already open in another tab of this browser. Close it, then reload this page.');
        return undefined;
      }
      start();
      return new Promise(() => {});  // held until the tab closes
    });
  }

  keepUpToDate().then((reloading) => { if (!reloading) startOnce(); });
})();
