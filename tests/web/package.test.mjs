// The web build's content package follows the content: an edited level is
// packed again (and only then), without building the game. The package is
// made in a build folder of its own from a copy of the content.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { ROOT } from './phone.mjs';

let work;
let build;
let content;
const env = { ...process.env, NODE_PATH: '/usr/share/nodejs' };

function buildPackage() {
  return execFileSync('cmake', ['--build', build, '--target', 'popshot_data'], { cwd: ROOT, env, encoding: 'utf8' });
}
const packageFile = () => path.join(build, 'app', 'popshot.data');
const digest = () => createHash('sha256').update(readFileSync(packageFile())).digest('hex');

before(() => {
  work = mkdtempSync(path.join(tmpdir(), 'popshot-package-'));
  content = path.join(work, 'content');
  build = path.join(work, 'build');
  cpSync(path.join(ROOT, 'content'), content, { recursive: true });
  const deps = execFileSync('bash', [path.join(ROOT, 'tools/web/deps.sh')], { env, encoding: 'utf8' }).trim();
  execFileSync('cmake', ['--preset', 'web', '-B', build, `-DPOPSHOT_WEB_DEPS=${deps}`,
    `-DPOPSHOT_CONTENT_DIR=${content}`], { cwd: ROOT, env, stdio: 'ignore' });
  buildPackage();
});
after(() => rmSync(work, { recursive: true, force: true }));

test('an edited level is packed again, and an untouched content folder is not', async () => {
  const first = digest();
  const packedAt = statSync(packageFile()).mtimeMs;
  buildPackage();
  assert.equal(statSync(packageFile()).mtimeMs, packedAt, 'packed again with nothing changed');

  // An edit that keeps the file's size: only the bytes tell it apart.
  const level = path.join(content, 'levels', 'Canyon.json');
  const text = readFileSync(level, 'utf8');
  const edited = text.replace(/"name"\s*:\s*"([^"])/, (match, first) => match.slice(0, -1) + (first === 'X' ? 'Y' : 'X'));
  assert.notEqual(edited, text, 'the level has no name to edit');
  assert.equal(edited.length, text.length);
  writeFileSync(level, edited);
  buildPackage();
  assert.notEqual(digest(), first, 'the package still holds the old level');
  assert.ok(readFileSync(packageFile()).includes(Buffer.from(edited)), 'the edited level is not in the package');
});
