// The page in the two other browser engines: Firefox ESR (Gecko), driven by
// puppeteer-core through WebDriver BiDi, and WebKitGTK (WebKit), driven
// through its WebDriver (WebKitWebDriver) in an X server of its own. Both
// are the system's browsers; nothing is downloaded. A few scenarios that
// lean on what differs between engines: the isolated start, pointer drags
// and the menu, keys, and the storage across a reload.
//
//   node tests/web/engines.js PAGE_FOLDER     (ENGINES="firefox webkit")
//
// Prints one line per scenario and engine, then "N passed, N failed".
'use strict';

const assert = require('assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const h = require('./harness');

const FIREFOX = process.env.VENNIX_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.VENNIX_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const WEBKIT_BROWSER = process.env.VENNIX_WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- One small interface over both drivers ------------------------------------
// run(fn, ...args): fn's result in the page (fn may be async); pointer(steps):
// [[x, y, 'down'|'up'|'move', button]]; keys(list): key names as puppeteer
// spells them, 'Control+z' for a chord.

async function firefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return {
    errors,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    async pointer(steps) {
      for (const [x, y, what, button = 'left'] of steps) {
        await page.mouse.move(x, y);
        if (what === 'down') await page.mouse.down({ button });
        if (what === 'up') await page.mouse.up({ button });
      }
    },
    async keys(list) {
      for (const k of list) {
        const parts = k.split('+');
        for (const p of parts.slice(0, -1)) await page.keyboard.down(p);
        await page.keyboard.press(parts[parts.length - 1]);
        for (const p of parts.slice(0, -1).reverse()) await page.keyboard.up(p);
      }
    },
    openMenu: () => page.mouse.click(12, 60, { button: 'right' }),
    close: () => browser.close(),
  };
}

const WEBDRIVER_KEYS = { Escape: '\uE00C', Enter: '\uE007', ArrowDown: '\uE015', Control: '\uE009', Shift: '\uE008',
  F2: '\uE032', F10: '\uE03A' };

async function webkit(env) {
  // An X server of its own; -displayfd says which display it took.
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    xvfb.stdout.once('data', (d) => resolve(':' + String(d).trim()));
    xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
  });
  const port = 4400 + Math.floor(Math.random() * 500);
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, DISPLAY: display, ...env } });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, { method, body: body && JSON.stringify(body),
      headers: { 'Content-Type': 'application/json' } });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  let session;
  for (let tries = 0; !session; tries++) {
    try {
      session = (await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: WEBKIT_BROWSER, args: ['--automation'] } } } })).sessionId;
    } catch (e) {
      if (tries > 50) throw e;
      await sleep(100);
    }
  }
  const s = (path) => `/session/${session}${path}`;
  await call('POST', s('/window/rect'), { width: 800, height: 600 });
  const errors = [];
  const pointerAction = (steps) => steps.flatMap(([x, y, what, button = 'left']) => {
    const move = { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 };
    const b = button === 'right' ? 2 : 0;
    if (what === 'down') return [move, { type: 'pointerDown', button: b }];
    if (what === 'up') return [move, { type: 'pointerUp', button: b }];
    return [move];
  });
  return {
    errors,
    goto: (url) => call('POST', s('/url'), { url }),
    reload: () => call('POST', s('/refresh'), {}),
    async run(fn, ...args) {
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1)))
          .then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e) }));`;
      const answer = await call('POST', s('/execute/async'), { script, args });
      if (answer && answer.error) throw new Error(answer.error);
      return answer.ok;
    },
    pointer: (steps) => call('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'mouse',
      parameters: { pointerType: 'mouse' }, actions: pointerAction(steps) }] }),
    async keys(list) {
      for (const k of list) {
        const parts = k.split('+').map((p) => WEBDRIVER_KEYS[p] || p);
        const actions = [...parts.map((value) => ({ type: 'keyDown', value })),
          ...parts.reverse().map((value) => ({ type: 'keyUp', value }))];
        await call('POST', s('/actions'), { actions: [{ type: 'key', id: 'keys', actions }] });
      }
    },
    // WebKitWebDriver's right button is never released (its release comes
    // as one of the left button): the menu key of the page, Shift+F10.
    async openMenu() {
      await this.pointer([[12, 60, 'move']]);
      await this.keys(['Shift+F10']);
    },
    async close() {
      await call('DELETE', s('')).catch(() => {});
      driver.kill();
      xvfb.kill();
    },
  };
}

// ---- Observations in the page ----------------------------------------------------
async function waitFor(t, fn, what, ...args) {
  const end = Date.now() + h.LIMIT;
  for (;;) {
    const value = await t.run(fn, ...args);
    if (value) return value;
    assert.ok(Date.now() < end, `timed out waiting for ${what}`);
    await sleep(100);
  }
}

const started = (t) => waitFor(t, () => typeof VennixPage !== 'undefined' && VennixPage.firstShowAt !== null &&
  VennixPage.log.includes('started'), 'the first board');

function boardColours() {
  const c = document.getElementById('board');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let circles = 0, lines = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] === 173 && d[i + 1] === 216 && d[i + 2] === 230) circles++;
    if ((d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 0) || (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 255)) lines++;
  }
  return { circles, lines };
}

// Save Game through the menu (opened by a right click, or by the menu key
// where the driver cannot right-click, then the item's place in it), waiting
// for a new zclicks.dat; answers the three entries.
async function saveGame(t) {
  await t.run(() => localStorage.removeItem('vennix:zclicks.dat'));
  await t.run(() => { const help = document.getElementById('help'); if (help) help.hidden = true; });
  await t.openMenu();
  await waitFor(t, () => document.querySelector('[role=menu]') !== null, 'the menu');
  const place = h.MENU_LAYOUT.filter((l) => l !== '-').indexOf('Save Game') + 1;
  await t.keys([...Array(place).fill('ArrowDown'), 'Enter']);
  await waitFor(t, () => document.querySelector('[role=menu]') === null &&
    localStorage.getItem('vennix:zclicks.dat') !== null, 'the saved game');
  return t.run((names) => Object.fromEntries(names.map((n) => [n, localStorage.getItem('vennix:' + n)])), h.SAVED_GAME);
}

// ---- Scenarios ----------------------------------------------------------------------
const scenarios = {
  // The page is cross-origin isolated, starts and draws a scrambled board.
  async starts(t, url) {
    await t.goto(url);
    await started(t);
    assert.deepEqual(await t.run(() => [window.crossOriginIsolated, typeof SharedArrayBuffer]), [true, 'function']);
    const p = await t.run(boardColours);
    assert.ok(p.circles > 1000 && p.lines > 500, `no board: ${JSON.stringify(p)}`);
  },

  // A drag moves circle 1 exactly; Ctrl+Z puts it back; a reload puts back
  // the same board from the tab's storage.
  async drag_undo_reload(t, url) {
    const before = await saveGame(t);
    const [x, y] = h.record(before['zcircles.dat'], 1);
    const dx = x + 60 < 790 ? 60 : -60, dy = y + 40 < 560 ? 40 : -40;
    const steps = [[x, y, 'down']];
    for (let i = 1; i <= 6; i++) steps.push([x + (dx * i) / 6, y + (dy * i) / 6, 'move']);
    steps.push([x + dx, y + dy, 'up']);
    await t.pointer(steps);
    const moved = await saveGame(t);
    assert.deepEqual(h.record(moved['zcircles.dat'], 1), [x + dx, y + dy], 'the drag did not move circle 1');
    assert.equal(h.record(moved['zclicks.dat'], 0)[0], 1);
    await t.keys(['Control+z']);
    const undone = await saveGame(t);
    assert.deepEqual(h.record(undone['zcircles.dat'], 1), [x, y], 'Ctrl+Z did not put it back');
    await t.reload();
    await waitFor(t, () => typeof VennixPage !== 'undefined' && VennixPage.log.includes('started'), 'the restart');
    const again = await saveGame(t);
    assert.equal(again['zcircles.dat'], undone['zcircles.dat'], 'the reload lost the board');
    assert.equal(again['zlines.dat'], undone['zlines.dat'], 'the reload lost the lines');
  },
};

// WebKitGTK as Debian builds it keeps SharedArrayBuffer off, even on an
// isolated page: the page says so instead of starting.
async function webkitWithoutSharedMemory(t, url) {
  await t.goto(url);
  const notice = await waitFor(t, () => (document.getElementById('vennix-notice') || {}).textContent, 'the notice');
  assert.match(notice, /shared memory/);
  assert.equal(await t.run(() => typeof Module._vennix_post), 'undefined', 'the program started');
}

(async () => {
  const folder = process.argv[2];
  if (!folder) { console.error('usage: engines.js PAGE_FOLDER'); process.exit(2); }
  const engines = (process.env.ENGINES || 'firefox webkit').split(/\s+/).filter(Boolean);
  const server = await h.serve(folder);
  let passed = 0, failed = 0, skipped = 0;
  const report = async (name, engine, body) => {
    const began = Date.now();
    try {
      await body();
      console.log(`PASS ${name} [${engine}] (${Math.round((Date.now() - began) / 1000)}s)`);
      passed++;
    } catch (e) {
      console.log(`FAIL ${name} [${engine}] (${Math.round((Date.now() - began) / 1000)}s)`);
      console.log(String(e.stack || e).split('\n').map((l) => '  | ' + l).join('\n'));
      failed++;
    }
  };
  const runs = [];
  if (engines.includes('firefox')) runs.push(['firefox', FIREFOX, () => firefox()]);
  // The JavaScriptCore option that WebKitGTK leaves off: with it the page runs.
  if (engines.includes('webkit')) runs.push(['webkit', WEBKIT_DRIVER, () => webkit({ JSC_useSharedArrayBuffer: '1' })]);
  for (const [engine, binary, open] of runs) {
    if (!fs.existsSync(binary)) {
      console.log(`SKIP [${engine}]: no ${binary} (tools/setup.sh installs it)`);
      skipped++;
      continue;
    }
    let t;
    try {
      t = await open();
    } catch (e) {
      await report('launch', engine, () => { throw e; });
      continue;
    }
    for (const [name, run] of Object.entries(scenarios)) await report(name, engine, () => run(t, server.url));
    await report('no_page_errors', engine, async () => assert.deepEqual(t.errors, []));
    await t.close();
    if (engine === 'webkit') {
      const plain = await webkit({});
      await report('says_it_lacks_shared_memory', engine, () => webkitWithoutSharedMemory(plain, server.url));
      await plain.close();
    }
  }
  await server.stop();
  console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
  process.exit(failed ? 1 : 0);
})();
