// tools/web/serve.py: each file goes compressed as the browser accepts it,
// and nothing outside the site's folder is ever sent.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { ROOT, serveSite } from './phone.mjs';

let work;
let site;
before(async () => {
  work = mkdtempSync(path.join(tmpdir(), 'popshot-serve-'));
  const dist = path.join(work, 'dist');
  execFileSync('mkdir', ['-p', dist]);
  writeFileSync(path.join(dist, 'index.html'), '<!doctype html>' + '<p>Popshot</p>'.repeat(200));
  writeFileSync(path.join(dist, 'noise.png'), randomBytes(4096));  // compresses no further
  execFileSync('python3', [path.join(ROOT, 'tools/web/assemble.py'), '--restamp', dist]);
  writeFileSync(path.join(work, 'secret.txt'), 'outside the site');
  symlinkSync(path.join(work, 'secret.txt'), path.join(dist, 'link.txt'));
  site = await serveSite(dist);
  site.dist = dist;
});
after(() => {
  site.close();
  rmSync(work, { recursive: true, force: true });
});

// One request, the body as it came (not decompressed).
function get(pathname, acceptEncoding, more = {}) {
  const url = new URL(site.url);
  const headers = acceptEncoding === undefined ? { ...more } : { 'Accept-Encoding': acceptEncoding, ...more };
  return new Promise((resolve, reject) => {
    http.get({ host: url.hostname, port: url.port, path: pathname, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

for (const [file, accept, encoding] of [
  ['index.html', 'gzip, deflate, br', 'br'],
  ['index.html', 'gzip', 'gzip'],
  ['index.html', 'br;q=0, gzip', 'gzip'],
  ['index.html', '*', 'br'],
  ['index.html', 'identity', undefined],
  ['index.html', undefined, undefined],
  ['noise.png', 'gzip, br', undefined],
]) {
  test(`${file} asked for with Accept-Encoding '${accept}' comes ${encoding || 'as it is'}`, async () => {
    const response = await get('/' + file, accept);
    assert.equal(response.status, 200);
    assert.equal(response.headers['content-encoding'], encoding);
    assert.equal(response.headers.vary, 'Accept-Encoding');
    const suffix = { br: '.br', gzip: '.gz' }[encoding] || '';
    assert.deepEqual(response.body, readFileSync(path.join(site.dist, file + suffix)));
    assert.equal(response.headers['content-type'], file.endsWith('.html') ? 'text/html' : 'image/png');
  });
}

test('a copy the browser has already is not sent again, but another encoding of it is', async () => {
  const first = await get('/index.html', 'br');
  assert.ok(first.headers.etag);
  const again = await get('/index.html', 'br', { 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await get('/index.html', 'gzip', { 'If-None-Match': first.headers.etag });
  assert.equal(other.status, 200);
  assert.equal(other.headers['content-encoding'], 'gzip');
});

test('paths that lead out of the site, or to the compressed copies themselves, are not found', async () => {
  for (const pathname of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/link.txt',
    '/index.html.br', '/nothing.html', '/index.html%00.png']) {
    const response = await get(pathname, 'br');
    assert.equal(response.status, 404, pathname);
    assert.ok(!response.body.includes('outside the site'), pathname);
  }
  const root = await get('/', 'br');
  assert.equal(root.status, 200);
  assert.deepEqual(root.body, readFileSync(path.join(site.dist, 'index.html.br')));
});
