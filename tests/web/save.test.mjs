// The save from the level editor (PUT /content/<path> to tools/web.sh
// serve): a level file from the server's own page is written into the
// content folder; any other path, another page's request or a body that is
// not such a file is refused with a message, and nothing is written.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { ROOT, serveSite } from './phone.mjs';

let work;
let site;
let own;
before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'popshot-save-'));
  mkdirSync(path.join(work, 'dist'));
  writeFileSync(path.join(work, 'dist', 'index.html'), '<!doctype html><p>Popshot</p>');
  mkdirSync(path.join(work, 'content'));
  site = await serveSite(path.join(work, 'dist'), path.join(work, 'content'));
  own = new URL(site.url);
});
after(() => {
  site.close();
  rmSync(work, { recursive: true, force: true });
});

const PLAN = readFileSync(path.join(ROOT, 'content/plans/Meadow.json'));
const LEVEL = readFileSync(path.join(ROOT, 'content/levels/Meadow.json'));

// One PUT with the page's own Origin and Host unless the case says otherwise.
function put(pathname, body, headers = {}) {
  const all = { Origin: `http://localhost:${own.port}`, Host: `localhost:${own.port}`, ...headers };
  for (const key of Object.keys(all)) if (all[key] === null) delete all[key];
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port: own.port, path: pathname, method: 'PUT',
      headers: { ...all, 'Content-Length': body.length } }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, message: JSON.parse(text).message }));
    });
    request.on('error', reject);
    request.end(body);
  });
}

test('a plan and its scene data from the page are written into the content folder', async () => {
  for (const [pathname, body] of [['/content/plans/Meadow.json', PLAN], ['/content/levels/Meadow.json', LEVEL]]) {
    const answer = await put(pathname, body);
    assert.equal(answer.status, 200, answer.message);
    assert.deepEqual(readFileSync(path.join(work, pathname)), body);
  }
});

const REFUSALS = [
  { name: 'a scene outside the level folders', path: '/content/scenes/Main.json', body: LEVEL, status: 403,
    says: 'is not a level file' },
  { name: 'a path that climbs out', path: '/content/plans/../../tools/x.json', body: PLAN, status: 403,
    says: 'is not a level file' },
  { name: 'an escaped climb', path: '/content/plans/%2e%2e/Meadow.json', body: PLAN, status: 403,
    says: 'is not a level file' },
  { name: 'the level list', path: '/content/plans/order.json', body: PLAN, status: 403, says: 'is not a level file' },
  { name: 'a file of the site', path: '/index.html', body: PLAN, status: 403, says: 'is not a level file' },
  { name: 'another site', path: '/content/plans/Meadow.json', body: PLAN, headers: { Origin: 'http://elsewhere.example' },
    status: 403, says: 'not from http://elsewhere.example' },
  { name: 'no page at all', path: '/content/plans/Meadow.json', body: PLAN, headers: { Origin: null }, status: 403,
    says: 'no Origin header' },
  { name: 'another name for the server', path: '/content/plans/Meadow.json', body: PLAN,
    headers: { Host: `rebound.example:${0}`, Origin: 'http://rebound.example:0' }, status: 403, says: 'its own address' },
  { name: 'a body that is not JSON', path: '/content/plans/Meadow.json', body: Buffer.from('{"name": '), status: 400,
    says: 'not JSON' },
  { name: 'scene data sent as a plan', path: '/content/plans/Meadow.json', body: LEVEL, status: 400,
    says: 'not a level plan' },
  { name: 'a plan with a field plans do not have', path: '/content/plans/Meadow.json',
    body: Buffer.from(JSON.stringify({ ...JSON.parse(PLAN), script: 'x' })), status: 400, says: "unknown field 'script'" },
  { name: 'a plan under another name', path: '/content/plans/Orchard.json', body: PLAN, status: 400,
    says: "named 'Meadow', not 'Orchard'" },
  { name: 'a plan sent as scene data', path: '/content/levels/Meadow.json', body: PLAN, status: 400,
    says: 'not the scene data' },
];

for (const c of REFUSALS) {
  test(`refused: ${c.name}`, async () => {
    rmSync(path.join(work, 'content'), { recursive: true, force: true });
    mkdirSync(path.join(work, 'content'));
    const answer = await put(c.path, c.body, c.headers);
    assert.equal(answer.status, c.status, answer.message);
    assert.match(answer.message, /^refused: /);
    assert.ok(answer.message.includes(c.says), answer.message);
    assert.deepEqual(readdirSync(path.join(work, 'content'), { recursive: true }), [], `nothing is written for ${c.name}`);
  });
}
