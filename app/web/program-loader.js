// Starts one of the site's programs (the game's popshot.js, the level
// editor's popshot-editor.js) over the content package: the package's
// loader first, since it asks the program to wait for the package. Set up
// `Module` before calling; `failed(src)` hears of a file that did not load.
'use strict';

function loadProgram(program, failed) {
  const load = (src, then) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = then || null;
    script.onerror = () => failed(src);
    document.body.appendChild(script);
  };
  load('popshot.data.js', () => load(program));
}
