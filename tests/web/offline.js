// The page after its first visit: it starts and plays with the server gone,
// a build with a new version replaces every cached file at the next visit,
// and Chromium finds nothing that keeps it from being installed.
'use strict';

const assert = require('assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

// The page's folder served through a link that a test can point at another
// build: the address, and so the service worker's scope, stays the same.
function linkedFolder(folder) {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-offline-'));
  const first = path.join(top, 'first');
  fs.cpSync(folder, first, { recursive: true });
  const link = path.join(top, 'current');
  fs.symlinkSync(first, link);
  return { top, first, link };
}

// The cache of the page's service worker once it holds every file it lists.
async function filledCache(page) {
  return page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || !navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    if (keys.length !== 1) return false;
    const cache = await caches.open(keys[0]);
    const kept = await cache.keys();
    return kept.length >= 10 ? keys[0] : false;
  }, null, { timeout: h.LIMIT, polling: 200 }).then((handle) => handle.jsonValue());
}

const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// What the cache named `name` holds: file name -> SHA-256.
function cachedFiles(page, name) {
  return page.evaluate(async (cacheName) => {
    const cache = await caches.open(cacheName);
    const result = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      result[new URL(request.url).pathname.split('/').pop()] =
        Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return result;
  }, name);
}

// Drags circle 1 by (40, 30) and answers whether exactly it moved there.
async function dragWorks(page) {
  const before = await h.saveGame(page);
  const [x, y] = h.record(before['zcircles.dat'], 1);
  const dx = x + 40 < 790 ? 40 : -40, dy = y + 30 < 590 ? 30 : -30;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 4; i++) await page.mouse.move(x + (dx * i) / 4, y + (dy * i) / 4);
  await page.mouse.up();
  const after = await h.saveGame(page);
  assert.deepEqual(h.record(after['zcircles.dat'], 1), [x + dx, y + dy], 'the drag did not move circle 1');
}

module.exports = {
  // Served over plain http from a name that is not this computer's, the page
  // is no secure context: it says so, and what to do, for as long as it shows.
  async insecure_address_says_why(browser, url) {
    const other = await h.launch([`--host-resolver-rules=MAP vennix.test ${new URL(url).hostname}`]);
    try {
      const page = await h.openPage(await other.newContext());
      await page.goto(url.replace(new URL(url).hostname, 'vennix.test'));
      assert.equal(await page.evaluate(() => window.isSecureContext), false);
      const notice = page.locator('#vennix-notice');
      await notice.waitFor({ timeout: h.LIMIT });
      assert.match(await notice.textContent(), /not a secure context.*https:\/\/.*localhost/s);
      await page.waitForTimeout(7000);
      assert.ok(await notice.isVisible(), 'the notice went away while the page cannot run');
      assert.equal(await page.evaluate(() => typeof Module._vennix_post), 'undefined', 'the program started');
    } finally {
      await other.close();
    }
  },

  // One visit, the server stopped, a reload: the board is drawn from the
  // cache and takes a drag. Then a new build on the same address: the next
  // visit runs it, from a cache that holds its files and only them.
  async offline_and_new_version(browser, url, folder) {
    const served = linkedFolder(folder);
    let server = await h.serve(served.link);
    const context = await h.launchProfile();
    try {
      const page = await h.openPage(context);
      await page.goto(server.url);
      await h.waitStarted(page);
      const firstCache = await filledCache(page);
      const version = fs.readFileSync(path.join(folder, '..', 'version.txt'), 'utf8').trim();
      assert.ok(firstCache.startsWith(`vennix-${version}-`), `cache ${firstCache} is not named after the build`);

      // Chromium's own check of the manifest, the icons and the worker.
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium finds the page not installable');

      await server.stop();
      const fetched = [];
      page.on('response', (r) => fetched.push(r.fromServiceWorker() ? 'cache' : 'network'));
      await page.reload();
      await h.waitStarted(page);
      const p = await h.pixels(page);
      assert.ok(p.circles > 1000 && p.blue + p.red > 500, 'no board drawn without the server');
      await dragWorks(page);
      assert.deepEqual(page.errors, []);

      // A new build: another version, another page script.
      const second = path.join(served.top, 'second');
      fs.cpSync(served.first, second, { recursive: true });
      const edit = (name, change) => fs.writeFileSync(path.join(second, name), change(fs.readFileSync(path.join(second, name), 'utf8')));
      edit('index.html', (t) => t.replace(`v${version}`, `v${version}.1`));
      edit('vennix-page.css', (t) => t + '\n/* the next build */\n');
      edit('isolation.js', (t) => t.replace(/vennix-[0-9.]+-[0-9a-f]+/, `vennix-${version}.1-0000`));
      fs.rmSync(served.link);
      fs.symlinkSync(second, served.link);
      server = await h.serve(served.link, { port: server.port });
      await page.reload();
      await page.waitForFunction((v) => document.title.includes(v), `v${version}.1`, { timeout: h.LIMIT });
      await h.waitStarted(page);
      const secondCache = await filledCache(page);
      assert.equal(secondCache, `vennix-${version}.1-0000`);
      const kept = await cachedFiles(page, secondCache);
      const files = fs.readdirSync(second).sort();
      assert.deepEqual(Object.keys(kept).sort(), files, 'the cache does not hold exactly the new build');
      for (const name of files) assert.equal(kept[name], sha(fs.readFileSync(path.join(second, name))), name);
      const css = await page.evaluate(async () => (await fetch('vennix-page.css')).text());
      assert.ok(css.includes('the next build'), 'the page runs the old build\'s files');
      await dragWorks(page);
      assert.ok(fetched.length > 0 && fetched.every((from) => from === 'cache'), `offline answers: ${fetched}`);
    } finally {
      await context.close();
      await server.stop();
      fs.rmSync(served.top, { recursive: true, force: true });
    }
  },
};
