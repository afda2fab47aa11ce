// Browser tests of the page on touch screens, touch only: a phone upright
// (390 x 844 CSS pixels at ratio 3), the smallest the page is made for
// (360 x 640), a tablet (820 x 1180) and a phone on its side (844 x 390). On each a Hard game is played with the finger as a player
// plays it: the menu by a long press and by the toolbar, the board's texts
// read as a screen reader reads them and found whole on the visible board,
// the screen turned mid-game, and the puzzle solved by drags to a record.
// Also the page's controls from the keyboard. Run by e2e.js with its
// scenarios; PHONE_SHOTS=FOLDER keeps a screenshot of each step there.
'use strict';

const assert = require('assert/strict');
const h = require('./harness');

const IDM_NEWGAME = 501, IDM_SAVEGAME = 511, IDM_RESTOREGAME = 512, IDM_SOLVE = 521;
const TOOLBAR = ['Menu', 'New', 'Undo', 'Redo', 'Restart', 'Daily', 'Share', 'Highlight', 'Marks', 'Fit', 'Help'];
const R = 20;  // the circles' radius in board pixels (the settings' first-run value)

async function shot(page, name) {
  if (process.env.PHONE_SHOTS) await page.screenshot({ path: require('path').join(process.env.PHONE_SHOTS, `${page.device}-${name}.png`) });
}

async function openTouch(browser, url, { width, height, scale }, settings = []) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
    hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (settings.length) {
    await page.goto(url + 'logo.png');
    await page.evaluate((text) => localStorage.setItem('vennix:vennix.ini', text), h.settingsText(settings));
  }
  await page.goto(url);
  await page.waitForFunction(() => typeof VennixPage !== 'undefined' && VennixPage.firstShowAt !== null &&
    VennixPage.log.includes('started'), null, { timeout: h.LIMIT });
  const cdp = await context.newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  page.finger = {
    down: (x, y) => send('touchStart', [{ x, y }]),
    move: (x, y) => send('touchMove', [{ x, y }]),
    up: () => send('touchEnd', []),
  };
  return { context, page };
}

const boardTexts = (page) => page.evaluate(() => Object.fromEntries(
  ['stats', 'clicks', 'time', 'status', 'crossings', 'records']
    .map((k) => [k, document.getElementById('board-' + k).textContent])));

// The board's place on the page and its scale: board pixels to CSS pixels.
const boardView = (page) => page.evaluate(() => VennixPage.view());
const toPage = (v, [x, y]) => [v.rect.left + (x + 0.5) * v.scale, v.rect.top + (y + 0.5) * v.scale];

// The circles where the program has them: the saved game that Save Game
// writes, as [x, y] of circles 1 to n (element 0 left out).
async function circles(page) {
  await page.evaluate((save) => {
    for (const n of ['zlines.dat', 'zcircles.dat', 'zclicks.dat']) localStorage.removeItem('vennix:' + n);
    VennixPage.command(save);
  }, IDM_SAVEGAME);
  await page.waitForFunction(() => localStorage.getItem('vennix:zcircles.dat') !== null &&
    (localStorage.getItem('vennix:zclicks.dat') || '').length === 8, null, { timeout: h.LIMIT });
  const files = await h.savedGame(page);
  const n = files['zcircles.dat'].length / 8;
  const list = [];
  for (let i = 1; i < n; i++) list.push(h.record(files['zcircles.dat'], i));
  return { files, list };
}

async function whileMenuOpen(page) {
  await page.waitForSelector('[role=menu]', { timeout: h.LIMIT });
  return page.evaluate(() => [...document.querySelectorAll('[role=menu] [role^=menuitem]')].map((e) => {
    const r = e.getBoundingClientRect();
    return { role: e.getAttribute('role'), checked: e.getAttribute('aria-checked'), text: e.textContent.replace('\u2713', ''),
      width: r.width, height: r.height };
  }));
}

const inside = (box, r) => box.left >= r.left - 0.5 && box.top >= r.top - 0.5 && box.right <= r.right + 0.5 &&
  box.bottom <= r.bottom + 0.5;
const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Each given text of the board's accessible text is drawn on the canvas,
// whole, inside the visible board, clear of the help and the toolbar and of
// the other texts, large enough to read; the right end of each (where the
// stats line has its count) has ink on the screen. Answers the boxes.
async function checkDrawn(page, keys) {
  const found = await page.waitForFunction((wanted) => {
    const texts = Object.fromEntries(wanted.map((k) => [k, document.getElementById('board-' + k).textContent]));
    const v = VennixPage.view();
    const boxes = {};
    for (const [k, t] of Object.entries(texts)) {
      const d = VennixPage.drawn.texts.filter((e) => e.text === t).pop();
      if (!t || !d) return null;
      boxes[k] = { text: t, left: v.rect.left + d.x * v.scale, top: v.rect.top + d.y * v.scale,
        right: v.rect.left + (d.x + d.width) * v.scale, bottom: v.rect.top + (d.y + d.height) * v.scale };
    }
    const covers = ['help', 'toolbar'].map((id) => document.getElementById(id))
      .filter((e) => e.offsetParent !== null).map((e) => e.getBoundingClientRect().toJSON());
    // Ink at the right end of each text, read from the visible canvas.
    const c = document.getElementById('board'), ratio = c.width / v.rect.width;
    const g = c.getContext('2d');
    for (const b of Object.values(boxes)) {
      const w = Math.max(1, Math.floor((b.right - b.left) * 0.15 * ratio)), hh = Math.floor((b.bottom - b.top) * ratio);
      const x = Math.floor((b.right - v.rect.left) * ratio) - w, y = Math.floor((b.top - v.rect.top) * ratio);
      let ink = 0;
      if (x >= 0 && y >= 0 && x + w <= c.width && y + hh <= c.height) {
        const data = g.getImageData(x, y, w, hh).data;
        for (let i = 0; i < data.length; i += 4) if (data[i] < 80 && data[i + 1] < 80 && data[i + 2] < 80) ink++;
      }
      b.ink = ink;
    }
    return { boxes, board: v.rect, viewport: { left: 0, top: 0, right: innerWidth, bottom: innerHeight }, covers };
  }, keys, { timeout: h.LIMIT, polling: 100 }).then((handle) => handle.jsonValue());
  const list = Object.values(found.boxes);
  for (const b of list) {
    assert.ok(inside(b, found.board) && inside(b, found.viewport), `"${b.text}" is not whole on the visible board: ` +
      JSON.stringify([b, found.board]));
    for (const cover of found.covers) assert.ok(!meets(b, cover), `"${b.text}" lies under the help or the toolbar`);
    assert.ok(b.bottom - b.top >= 12, `"${b.text}" is ${b.bottom - b.top} CSS pixels high`);
    assert.ok(b.ink > 10, `no ink at the end of "${b.text}"`);
  }
  for (const a of list) for (const b of list) if (a !== b) assert.ok(!meets(a, b), `"${a.text}" lies over "${b.text}"`);
  return found.boxes;
}

// A finger's drag from one place of the page to another, held still there
// first for `holdMs`; it moves past the slop a press needs before it takes
// hold.
async function drag(page, from, to, holdMs = 0) {
  await page.finger.down(from[0], from[1]);
  if (holdMs) await page.waitForTimeout(holdMs);
  const d = Math.hypot(to[0] - from[0], to[1] - from[1]);
  const [ux, uy] = d > 0 ? [(to[0] - from[0]) / d, (to[1] - from[1]) / d] : [1, 0];
  const steps = [[from[0] + 14 * ux, from[1] + 14 * uy]];
  for (let k = 1; k <= 4; k++) steps.push([from[0] + (to[0] - from[0]) * k / 4, from[1] + (to[1] - from[1]) * k / 4]);
  if (d < 14) steps.splice(1, 3);
  for (const [x, y] of steps) await page.finger.move(x, y);
  await page.finger.up();
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// The place of the board farthest from every circle.
function emptyPlace(list, v) {
  let best = null, room = -1;
  for (let x = 20; x < v.width; x += 20) {
    for (let y = 60; y < v.height - 20; y += 20) {
      const r = Math.min(...list.map((c) => distance(c, [x, y])));
      if (r > room) { room = r; best = [x, y]; }
    }
  }
  return best;
}

// Where circle i can be held so that the press takes circle i (a press
// takes the lowest-numbered circle under it), with its target `to` + the same
// offset still on the board.
const OFFSETS = [[0, 0]];
for (const r of [8, 14, 18]) for (let k = 0; k < 12; k++)
  OFFSETS.push([Math.round(r * Math.cos(k * Math.PI / 6)), Math.round(r * Math.sin(k * Math.PI / 6))]);
function holdOffset(list, i, to, v) {
  for (const d of OFFSETS) {
    const p = [list[i][0] + d[0], list[i][1] + d[1]], m = [to[0] + d[0], to[1] + d[1]];
    const onBoard = (q) => q[0] >= 0 && q[1] >= 0 && q[0] < v.width && q[1] < v.height;
    if (onBoard(p) && onBoard(m) && list.every((c, j) => j >= i || distance(c, p) > R + 1)) return d;
  }
  return null;
}

async function touchGame(browser, url, device) {
  const { context, page } = await openTouch(browser, url, device, ['QuickSolve=1']);
  page.device = `${device.width}x${device.height}`;
  try {
    await shot(page, '1-start');
    // The help for fingers, and a toolbar of buttons a finger can hit.
    const helpText = await page.innerText('#help');
    assert.match(helpText, /Press and hold/);
    assert.doesNotMatch(helpText, /Right-click|Ctrl\+/);
    await checkDrawn(page, ['stats', 'clicks', 'time']);
    const tools = await page.$$eval('#toolbar button', (bs) => bs.map((b) => {
      const r = b.getBoundingClientRect();
      return { text: b.textContent, width: r.width, height: r.height, bottom: r.bottom };
    }));
    assert.deepEqual(tools.map((t) => t.text), TOOLBAR);
    for (const t of tools) {
      assert.ok(t.width >= 44 && t.height >= 44, `toolbar button ${t.text} is ${t.width} x ${t.height}`);
      assert.ok(t.bottom <= device.height, `toolbar button ${t.text} is off the screen`);
    }

    // A long press away from the circles opens the menu; the finger lifting
    // picks nothing; a tap beside it closes it.
    let v = await boardView(page);
    const hold = toPage(v, emptyPlace((await circles(page)).list, v));
    await page.finger.down(hold[0], hold[1]);
    const items = await whileMenuOpen(page);
    await page.finger.up();
    await shot(page, '2-long-press-menu');
    assert.equal(items.filter((i) => i.role === 'menuitemcheckbox').length, 14);
    assert.equal(items.filter((i) => i.role === 'menuitem').length, 7);
    for (const i of items) {
      assert.ok(i.height >= 44 && i.width >= 44, `menu row ${i.text} is ${i.width} x ${i.height}`);
      if (i.role === 'menuitemcheckbox') assert.match(i.checked, /^(true|false)$/, i.text);
    }
    await page.waitForTimeout(300);
    assert.equal(await page.locator('[role=menu]').count(), 1, 'lifting the finger of the long press picked an item');
    const menuBox = await page.locator('[role=menu]').boundingBox();
    const beside = menuBox.x > 30 ? [10, menuBox.y + 10] : [device.width - 10, menuBox.y + 10];
    await page.touchscreen.tap(beside[0], beside[1]);
    await page.waitForSelector('[role=menu]', { state: 'detached', timeout: h.LIMIT });
    assert.equal((await h.log(page)).filter((l) => /^menu:\d/.test(l)).length, 0, 'a command was picked');

    // The toolbar's Menu, then Hard.
    await page.tap('#toolbar button:text-is("Menu")');
    await whileMenuOpen(page);
    await page.locator('[role=menu] [role^=menuitem]', { hasText: 'Hard' }).tap();
    await page.waitForFunction(() => document.getElementById('board-stats').textContent.startsWith('Nodes:  12 '),
      null, { timeout: h.LIMIT });
    await checkDrawn(page, ['stats', 'clicks', 'time']);
    await shot(page, '3-hard');

    // A finger held still a little beside a circle takes it, opens no menu,
    // and drags it without a jump.
    v = await boardView(page);
    let { list } = await circles(page);
    let moved = null;
    for (let i = 0; i < list.length && !moved; i++) {
      for (const dir of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const p = [list[i][0] + dir[0] * (R + 8), list[i][1] + dir[1] * (R + 8)];
        const to = [v.width / 2 + dir[1] * 40, v.height / 2 + dir[0] * 40].map(Math.round);
        const clear = list.every((c, j) => j === i || (distance(c, p) > R + 40 && distance(c, to) > R));
        if (clear && p[0] >= 0 && p[1] >= 0 && p[0] < v.width && p[1] < v.height) { moved = { i, p, to }; break; }
      }
    }
    assert.ok(moved, 'no circle stands clear of the others');
    const delta = [moved.to[0] - list[moved.i][0], moved.to[1] - list[moved.i][1]];
    await drag(page, toPage(v, moved.p), toPage(v, [moved.p[0] + delta[0], moved.p[1] + delta[1]]), 800);
    assert.equal(await page.locator('[role=menu]').count(), 0, 'holding a circle opened the menu');
    const after = (await circles(page)).list;
    assert.ok(distance(after[moved.i], moved.to) <= 1.5,
      `circle ${moved.i + 1} at ${after[moved.i]} after a drag from beside it to ${moved.to}`);
    await page.waitForFunction(() => document.getElementById('board-clicks').textContent === '1 clicks', null,
      { timeout: h.LIMIT });
    // The toolbar's Undo puts it back, Redo moves it again (the browser
    // makes a tap's click a little after the finger lifts).
    for (const [tool, place] of [['Undo', list[moved.i]], ['Redo', after[moved.i]]]) {
      await page.tap(`#toolbar button:text-is("${tool}")`);
      const end = Date.now() + h.LIMIT;
      let now;
      while (String(now = (await circles(page)).list[moved.i]) !== String(place) && Date.now() < end) await page.waitForTimeout(100);
      assert.deepEqual(now, place, `circle ${moved.i + 1} after ${tool}`);
    }

    // The screen turns: every circle is still on the visible board, every text whole.
    await page.setViewportSize({ width: device.height, height: device.width });
    await page.waitForFunction((w) => VennixPage.view().rect.width !== w && VennixPage.drawn.texts.length > 0,
      v.rect.width, { timeout: h.LIMIT });
    await page.waitForTimeout(300);
    v = await boardView(page);
    assert.ok(inside(v.rect, { left: 0, top: 0, right: device.height, bottom: device.width }), 'the board leaves the screen');
    list = (await circles(page)).list;
    for (const [k, c] of list.entries())
      assert.ok(c[0] >= 0 && c[1] >= 0 && c[0] < v.width && c[1] < v.height,
        `circle ${k + 1} at ${c} is off the ${v.width} x ${v.height} board after the turn`);
    await checkDrawn(page, ['stats', 'clicks', 'time']);
    await shot(page, '4-turned');

    // The solution, from Quick Solve (replacing a puzzle whose solution has
    // lines that only touch, as the desktop scenario does), then the game
    // as it stood before, solved by the finger.
    let start, solution;
    for (let attempt = 1; ; attempt++) {
      start = await circles(page);
      await page.evaluate((id) => VennixPage.command(id), IDM_SOLVE);
      await page.waitForFunction(() => /^(Solving complete!|No solution)/.test(
        document.getElementById('board-status').textContent), null, { timeout: h.LIMIT });
      if (/CrossOvers: {2}0$/.test((await boardTexts(page)).stats)) break;
      assert.ok(attempt < 3, 'crossings after three solves');
      await page.evaluate((id) => VennixPage.command(id), IDM_NEWGAME);
      await page.waitForFunction(() => !/^(Solving complete!|No solution)/.test(
        document.getElementById('board-status').textContent), null, { timeout: h.LIMIT });
    }
    solution = (await circles(page)).list;
    for (const [name, text] of Object.entries(start.files)) await h.writeFile(page, name, text);
    await page.evaluate((id) => VennixPage.command(id), IDM_RESTOREGAME);
    await page.waitForFunction(() => document.getElementById('board-status').textContent === '', null,
      { timeout: h.LIMIT });
    list = (await circles(page)).list;
    assert.deepEqual(list, start.list, 'Restore Game did not bring the board back');
    for (let round = 0; round < 4; round++) {
      const todo = list.map((c, i) => i).filter((i) => distance(list[i], solution[i]) > 0);
      if (!todo.length) break;
      for (const i of todo) {
        const d = holdOffset(list, i, solution[i], v);
        if (!d) continue;
        await drag(page, toPage(v, [list[i][0] + d[0], list[i][1] + d[1]]),
          toPage(v, [solution[i][0] + d[0], solution[i][1] + d[1]]));
        list[i] = solution[i];
      }
      list = (await circles(page)).list;
    }
    assert.deepEqual(list, solution, 'the drags did not bring every circle to its place');
    await page.waitForFunction(() => VennixPage.announced.some((a) => /^Graph solved! {2}New Hard record: /.test(a)),
      null, { timeout: h.LIMIT });
    const texts = await boardTexts(page);
    assert.match(texts.stats, /CrossOvers: {2}0$/);
    assert.doesNotMatch(texts.records, /Hard 1000\.00s/, 'the record is not among the records');
    // The live region holds the last message, never the clock.
    const announced = await page.evaluate(() => [VennixPage.announced.slice(), document.getElementById('announce').textContent]);
    assert.equal(announced[1], announced[0][announced[0].length - 1]);
    assert.ok(announced[0].every((a) => !/^\d+\.\d\ds$/.test(a)), `the clock was announced: ${announced[0]}`);
    await checkDrawn(page, ['status', 'clicks', 'time']);
    await shot(page, '5-solved');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
}

const DEVICES = {
  phone: { width: 390, height: 844, scale: 3 },
  small_phone: { width: 360, height: 640, scale: 2 },
  tablet: { width: 820, height: 1180, scale: 2 },
  landscape_phone: { width: 844, height: 390, scale: 3 },
};

const scenarios = {};
for (const [name, device] of Object.entries(DEVICES))
  scenarios[`touch_game_${name}`] = (browser, url) => touchGame(browser, url, device);

// A saved game from a larger window (a desktop program's 800 x 800) loaded
// on a phone on its side: its circles are moved onto the board, in the same
// order across and down.
scenarios.restored_game_within_reach = async (browser, url) => {
  const { context, page } = await openTouch(browser, url, DEVICES.landscape_phone);
  try {
    const { files, list } = await circles(page);
    const v = await boardView(page);
    const desktop = Buffer.from(files['zcircles.dat'], 'latin1');
    for (let i = 1; i <= list.length; i++) desktop.writeInt32LE(list[i - 1][1] + 420, 8 * i + 4);
    for (const [name, text] of Object.entries(files)) await h.writeFile(page, name, text);
    await h.writeFile(page, 'zcircles.dat', desktop.toString('latin1'));
    // Clicks of its own tell when the restore has taken the files.
    const clicks = Buffer.from(files['zclicks.dat'], 'latin1');
    clicks.writeInt32LE(77, 0);
    await h.writeFile(page, 'zclicks.dat', clicks.toString('latin1'));
    await page.evaluate((id) => VennixPage.command(id), IDM_RESTOREGAME);
    await page.waitForFunction(() => document.getElementById('board-clicks').textContent === '77 clicks', null,
      { timeout: h.LIMIT });
    const back = (await circles(page)).list;
    for (const [k, c] of back.entries())
      assert.ok(c[0] >= 0 && c[1] >= 0 && c[0] < v.width && c[1] < v.height,
        `circle ${k + 1} at ${c} is off the ${v.width} x ${v.height} board after the restore`);
    list.forEach((a, i) => list.forEach((b, j) => {
      if (a[1] < b[1]) assert.ok(back[i][1] <= back[j][1], `circles ${i + 1} and ${j + 1} changed their order down`);
    }));
    assert.deepEqual(back.map((c) => c[0]), list.map((c) => c[0]), 'the circles moved across');
  } finally {
    await context.close();
  }
};

// Every control of the page is reached with Tab (the board, the help's
// buttons, "Load saved game..." among them, the toolbar) and works from the
// keyboard; the menu gives its rows the focus, with their check states.
scenarios.keyboard_reaches_every_control = async (browser, url) => {
  const { context, page } = await openTouch(browser, url, DEVICES.phone);
  try {
    const controls = await page.$$eval('button, [tabindex="0"], input, a[href]', (all) => all
      .filter((e) => e.offsetParent !== null || e.id === 'board').map((e) => e.id || e.textContent));
    assert.ok(controls.includes('upload-button') && controls.includes('board'), `controls: ${controls}`);
    await page.focus('#board');
    // Tab on the board chooses circles; Escape first lets the next Tab move on
    // (it also hides the help, which F1 shows again).
    await page.keyboard.press('Escape');
    await page.keyboard.press('F1');
    const reached = new Set();
    for (let k = 0; k < controls.length + 2; k++) {
      reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
      await page.keyboard.press('Tab');
    }
    for (const c of controls) assert.ok(reached.has(c), `Tab never reaches ${c}`);
    // Enter on "Load saved game..." opens the choice of files (the hidden
    // file input, which takes several files).
    await page.evaluate(() => {
      const input = document.getElementById('upload');
      input.addEventListener('click', (e) => { window.chooserOpened = input.multiple; e.preventDefault(); });
    });
    await page.focus('#upload-button');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.chooserOpened === true, null, { timeout: h.LIMIT });

    await page.focus('#board');
    await page.keyboard.press('ContextMenu');
    await page.waitForSelector('[role=menu]', { timeout: h.LIMIT });
    for (let k = 0; k < 6; k++) await page.keyboard.press('ArrowDown');
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return [e.getAttribute('role'), e.textContent.replace('\u2713', ''), e.getAttribute('aria-checked')];
    });
    assert.deepEqual(focused, ['menuitemcheckbox', 'Show Stats', 'true']);
    await page.keyboard.press('Escape');
    await page.waitForSelector('[role=menu]', { state: 'detached', timeout: h.LIMIT });
  } finally {
    await context.close();
  }
};

module.exports = scenarios;
