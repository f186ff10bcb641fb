// The web build's font is cut to the glyphs the game draws. Every text the
// game can show comes from a string in its code (src, platform, app) or its
// content files; each of their characters must be in the cut font, or the
// phone would draw a box in its place.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { ROOT } from './phone.mjs';

const FONT = path.join(ROOT, 'build/web/cmake/app/font/DejaVuSans-Bold.ttf');

function filesUnder(dir, suffixes) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    if (statSync(full).isDirectory()) return filesUnder(full, suffixes);
    return suffixes.some((suffix) => name.endsWith(suffix)) ? [full] : [];
  });
}

// The string literals of a C++ file with their lines; comments and
// character literals are passed over.
export function cppStrings(source) {
  const strings = [];
  let line = 1;
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    if (c === '\n') line++;
    else if (c === '/' && source[i + 1] === '/') {
      while (i < source.length && source[i] !== '\n') i++;
      line++;
    } else if (c === '/' && source[i + 1] === '*') {
      const end = source.indexOf('*/', i + 2);
      const stop = end < 0 ? source.length : end + 2;
      line += (source.slice(i, stop).match(/\n/g) || []).length;
      i = stop - 1;
    } else if (c === 'R' && source[i + 1] === '"' && !/\w/.test(source[i - 1] || '')) {
      const open = source.indexOf('(', i + 2);
      const close = ')' + source.slice(i + 2, open) + '"';
      const end = source.indexOf(close, open);
      strings.push({ text: source.slice(open + 1, end), line });
      line += (source.slice(i, end).match(/\n/g) || []).length;
      i = end + close.length - 1;
    } else if (c === '"' || c === "'") {
      let j = i + 1;
      let text = '';
      while (j < source.length && source[j] !== c) {
        if (source[j] === '\\') j++;  // an escape: the character after it stands for itself
        text += source[j];
        j++;
      }
      if (c === '"') strings.push({ text, line });
      i = j;
    }
  }
  return strings;
}

function jsonStrings(value, out = []) {
  if (typeof value === 'string') out.push(value);
  else if (Array.isArray(value)) value.forEach((v) => jsonStrings(v, out));
  else if (value && typeof value === 'object') Object.values(value).forEach((v) => jsonStrings(v, out));
  return out;
}

// The characters the font maps, as its character table dumped by ttx.
function fontCharacters() {
  const table = execFileSync('ttx', ['-q', '-t', 'cmap', '-o', '-', FONT], { encoding: 'utf8', maxBuffer: 1 << 26 });
  return new Set([...table.matchAll(/<map code="(0x[0-9a-f]+)"/g)].map((m) => Number(m[1])));
}

test('the scanner finds the strings of C++ code, not its comments', () => {
  const found = cppStrings('// "not this"\nauto a = "one"; /* "nor\nthis" */ char q = \'"\';\nauto b = R"x(two "2")x" "th\\"ree";\n');
  assert.deepEqual(found, [{ text: 'one', line: 2 }, { text: 'two "2"', line: 4 }, { text: 'th"ree', line: 4 }]);
});

test('every character of the game\'s texts is in the font the web build ships', () => {
  const glyphs = fontCharacters();
  const missing = [];
  const check = (text, where) => {
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code >= 0x20 && !glyphs.has(code)) missing.push(`${where}: '${ch}' (U+${code.toString(16).toUpperCase().padStart(4, '0')})`);
    }
  };
  for (const dir of ['src', 'platform', 'app/lib']) {
    for (const file of filesUnder(path.join(ROOT, dir), ['.cpp', '.h'])) {
      for (const { text, line } of cppStrings(readFileSync(file, 'utf8'))) check(text, `${path.relative(ROOT, file)}:${line}`);
    }
  }
  for (const file of filesUnder(path.join(ROOT, 'content'), ['.json'])) {
    for (const text of jsonStrings(JSON.parse(readFileSync(file, 'utf8')))) check(text, path.relative(ROOT, file));
  }
  assert.ok(glyphs.has('A'.codePointAt(0)), 'the cut font has no letters at all');
  assert.deepEqual(missing, [], 'texts with characters the cut font lacks (add them to POPSHOT_FONT_GLYPHS in app/CMakeLists.txt)');
});
