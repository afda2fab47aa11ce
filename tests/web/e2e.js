// End-to-end tests of the web page in headless Chromium, acting as a player:
// the pointer, the keyboard and the in-page menu; what the page keeps in the
// browser's storage (the settings file, the saved game) is read back as the
// desktop scenarios read the files.
//
//   node tests/web/e2e.js PAGE_FOLDER      (E2E_ONLY="name ..." for some)
//
// Prints one line per scenario, then "N passed, N failed"; exits non-zero on
// any failure.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const h = require('./harness');

const ini = (text) => {
  const bytes = Buffer.from(text || '', 'latin1');
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return bytes.subarray(2).toString('utf16le');
  return bytes.toString('latin1');
};

const scenarios = {
  // A fresh page draws a scrambled board over the whole page, sharp at the
  // device's pixel ratio; Exit writes every key with its first-run value.
  async first_start(browser, url, folder) {
    for (const scale of [1, 2]) {
      const { context, page } = await h.openGame(browser, url, { scale });
      // The caption's two blanks, as written; a browser shows them as one.
      assert.equal(await page.evaluate(() => document.querySelector('title').textContent), h.gameTitle(folder));
      const p = await h.pixels(page);
      assert.deepEqual([p.width, p.height], [800 * scale, 600 * scale], 'canvas is not at device pixels');
      // The desktop scenario's thresholds, in device pixels.
      const area = scale * scale;
      assert.ok(p.blue + p.red > 500 * area, 'too few line pixels');
      assert.ok(p.circles > 1000 * area, `too few light-blue circle pixels: ${p.circles}`);
      assert.ok(p.black > 300 * area, 'no circle outlines or text');
      assert.deepEqual(p.greyBox, [p.width, p.height], 'the grey board does not cover the page');
      // Every fresh board has a crossing, but on about one board in ten
      // thousand the crossed lines are so short that their circles hide them:
      // New Game then gives a board whose red lines show.
      let shown = p;
      for (let board = 2; board <= 3 && shown.red <= 100 * area; board++) {
        await page.keyboard.press('F2');
        const end = Date.now() + h.LIMIT;
        while ((await h.pixels(page)).signature === shown.signature) {
          assert.ok(Date.now() < end, 'New Game drew no new board');
          await page.waitForTimeout(50);
        }
        shown = await h.pixels(page);
      }
      assert.ok(shown.red > 100 * area, `no red (crossed) lines: ${shown.red}`);
      if (scale === 1) {
        // A resize of the page is a resize of the window: the board fills it again.
        await page.setViewportSize({ width: 640, height: 720 });
        await page.waitForFunction(() => {
          const c = document.getElementById('board');
          const d = c.getContext('2d').getImageData(c.width - 1, c.height - 1, 1, 1).data;
          return c.width === 640 && c.height === 720 && d[0] === 211 && d[1] === 211 && d[2] === 211;
        }, null, { timeout: h.LIMIT });
        const resized = await h.pixels(page);
        assert.deepEqual(resized.greyBox, [640, 720], 'the board does not fill the resized page');
        await h.menuPick(page, 'Exit');
        await h.waitLog(page, 'ended:0');
        assert.ok(await page.isVisible('#ended'), 'the page does not say the game has ended');
        const text = ini(await h.readFile(page, 'vennix.ini'));
        assert.ok(text.startsWith('[All]'), 'the settings do not start with [All]');
        const keys = text.split(/\r?\n/).slice(1).filter(Boolean).map((l) => l.split('=')[0]);
        assert.deepEqual(keys, h.SETTINGS_KEYS);
        h.SETTINGS_KEYS.forEach((k, i) => assert.equal(h.iniValue(text, k), h.SETTINGS_DEFAULTS[i], k));
      }
      assert.deepEqual(page.errors, []);
      await context.close();
    }
  },

  // 21 commands, 6 separators, the marks of the settings; a command from the
  // menu and one from a shortcut each change their mark.
  async menu(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    let items = await h.menuItems(page);
    // The desktop menu entry for entry, separators in their places.
    assert.deepEqual(items.map((i) => (i.role === 'separator' ? '-' : i.text)), h.MENU_LAYOUT);
    const commands = items.filter((i) => i.role !== 'separator');
    const checked = commands.filter((i) => i.checked).map((i) => i.text);
    assert.deepEqual(checked, ['Easy', 'Show Stats', 'Show Time', 'Celebrate']);
    for (const i of commands) assert.equal(i.mark === '\u2713', i.checked, i.text);

    // The context-menu key opens it too; Escape closes it without a command.
    await page.keyboard.press('ContextMenu');
    await page.waitForSelector('[role=menu]', { timeout: h.LIMIT });
    await page.keyboard.press('Escape');
    await page.waitForSelector('[role=menu]', { state: 'detached', timeout: h.LIMIT });

    await h.menuPick(page, 'Show Circle Numbers');
    await page.keyboard.press('Control+L');
    await page.keyboard.press('F2');  // New Game, as Ctrl+N on the desktop
    await h.menuPick(page, 'Hard');
    items = (await h.menuItems(page)).filter((i) => i.role !== 'separator');
    const mark = (text) => items.find((i) => i.text === text).checked;
    assert.ok(mark('Show Circle Numbers') && mark('Show CrossOver List') && mark('Hard') && !mark('Easy'));
    const saved = await h.saveGame(page);
    assert.equal(Buffer.from(saved['zcircles.dat'], 'latin1').length, 8 * 13, 'Hard has 12 circles');
    await context.close();
  },

  // Dragging circle 1 moves exactly it to where the pointer lets go and
  // counts one click.
  async drag(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    const before = await h.saveGame(page);
    const [x, y] = h.record(before['zcircles.dat'], 1);
    const dx = x + 60 < 790 ? 60 : -60, dy = y + 40 < 590 ? 40 : -40;
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let i = 1; i <= 8; i++) await page.mouse.move(x + (dx * i) / 8, y + (dy * i) / 8);
    await page.mouse.up();
    const after = await h.saveGame(page);
    assert.deepEqual(h.record(after['zcircles.dat'], 1), [x + dx, y + dy]);
    for (const i of [0, 2, 3, 4, 5])
      assert.deepEqual(h.record(after['zcircles.dat'], i), h.record(before['zcircles.dat'], i), `circle ${i}`);
    assert.equal(h.record(after['zclicks.dat'], 0)[0], 1, 'clicks after one press on a circle');

    // Undo puts it back; both redo keys move it again.
    for (const [key, expected] of [['Control+Z', [x, y]], ['Control+Y', [x + dx, y + dy]],
      ['Control+Z', [x, y]], ['Control+Shift+Z', [x + dx, y + dy]]]) {
      await page.keyboard.press(key);
      const saved = await h.saveGame(page);
      assert.deepEqual(h.record(saved['zcircles.dat'], 1), expected, `circle 1 after ${key}`);
    }
    await context.close();
  },

  // Ctrl+S with Quick Solve solves the board; a click completes the game:
  // the whole sound, then the sentence, and a new Easy record.
  async quick_solve(browser, url) {
    const { context, page } = await h.openGame(browser, url,
      { storage: { 'vennix.ini': h.settingsText(['QuickSolve=1']) } });
    // A puzzle whose own solution has lines that only touch cannot come out
    // without red; as on the desktop, it is replaced, up to three times.
    for (let attempt = 1; ; attempt++) {
      await page.keyboard.press('Control+S');
      await h.pictureStill(page, 3000);
      if ((await h.pixels(page)).red === 0) break;
      assert.ok(attempt < 3, 'red lines after three solves');
      await page.keyboard.press('F2');
    }
    await page.mouse.click(5, 595);
    await h.waitLog(page, 'speak:');
    const entries = await h.log(page);
    const start = entries.indexOf('sound:start'), end = entries.indexOf('sound:end');
    const speak = entries.findIndex((l) => l.startsWith('speak:'));
    assert.ok(start >= 0 && start < end && end < speak, `sound not played to its end first: ${entries}`);
    await h.menuPick(page, 'Exit');
    await h.waitLog(page, 'ended:0');
    const record = Number(h.iniValue(ini(await h.readFile(page, 'vennix.ini')), 'RecordEasy'));
    assert.ok(record < 4000, `RecordEasy is ${record} after a completed game`);
    await context.close();
  },

  // The solve runs on a thread of its own: while it moves the circles the
  // page's menu opens and the board goes on changing behind it.
  async solve_keeps_page_responsive(browser, url) {
    const { context, page } = await h.openGame(browser, url, {
      storage: { 'vennix.ini': h.settingsText(['CircleCount=12', 'LineCount=30', 'ShowTime=0']) } });
    // Without the clock, only the solve changes the picture.
    const before = (await h.pixels(page)).signature;
    await page.keyboard.press('Control+S');
    const started = Date.now() + h.LIMIT;
    while ((await h.pixels(page)).signature === before) {
      assert.ok(Date.now() < started, 'the solve did not start');
      await page.waitForTimeout(50);
    }
    await page.mouse.click(12, 60, { button: 'right' });
    await page.waitForSelector('[role=menu]', { timeout: h.LIMIT });
    const inMenu = (await h.pixels(page)).signature;
    const end = Date.now() + h.LIMIT;
    while ((await h.pixels(page)).signature === inMenu) {
      assert.ok(Date.now() < end, 'the board stood still while the menu was open during a solve');
      await page.waitForTimeout(100);
    }
    assert.notEqual(inMenu, before);
    await page.keyboard.press('Escape');
    await h.pictureStill(page, 3000);
    await context.close();
  },

  // Save and restore round-trip; a damaged saved game is refused with a beep
  // and the board stays; a saved game moves to disk and back.
  async save_and_restore(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    const a = await h.saveGame(page);
    await page.keyboard.press('F2');
    const b = await h.saveGame(page);
    assert.notEqual(a['zcircles.dat'], b['zcircles.dat'], 'New Game kept the board');

    for (const [name, text] of Object.entries(a)) await h.writeFile(page, name, text);
    await h.menuPick(page, 'Restore Game');
    const restored = await h.saveGame(page);
    assert.equal(restored['zcircles.dat'], a['zcircles.dat']);
    assert.equal(restored['zlines.dat'], a['zlines.dat']);

    // A line that names a circle the game does not have.
    const lines = Buffer.from(a['zlines.dat'], 'latin1');
    lines.writeInt32LE(99, 8);
    await h.writeFile(page, 'zlines.dat', lines.toString('latin1'));
    const beeps = (await h.log(page)).filter((l) => l === 'beep').length;
    await h.menuPick(page, 'Restore Game');
    await page.waitForFunction((n) => VennixPage.log.filter((l) => l === 'beep').length > n, beeps);
    const after = await h.saveGame(page);
    assert.equal(after['zcircles.dat'], a['zcircles.dat'], 'the refused restore changed the board');

    // Download writes the three files; loading them back restores their board.
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    await page.keyboard.press('F1');
    await page.click('#download');
    const end = Date.now() + h.LIMIT;
    while (downloads.length < 3 && Date.now() < end) await page.waitForTimeout(100);
    const names = downloads.map((d) => d.suggestedFilename()).sort();
    assert.deepEqual(names, [...h.SAVED_GAME].sort());
    const files = await Promise.all(downloads.map(async (d) => ({ name: d.suggestedFilename(), path: await d.path() })));
    // The help closed first: while it is shown the board is shorter, and a
    // saved game from the taller board would be moved in to fit.
    await page.keyboard.press('F1');
    await page.keyboard.press('F2');
    await h.saveGame(page);
    await page.setInputFiles('#upload', files.map((f) => ({ name: f.name, mimeType: 'application/octet-stream',
      buffer: require('fs').readFileSync(f.path) })));
    await page.waitForFunction((c) => localStorage.getItem('vennix:zcircles.dat') === c, a['zcircles.dat']);
    const back = await h.saveGame(page);
    assert.equal(back['zcircles.dat'], a['zcircles.dat'], 'the loaded saved game was not restored');

    // A damaged set loaded from disk is refused, and the saved game it would
    // have replaced is still there.
    const refusals = (await h.log(page)).filter((l) => l === 'beep').length;
    await page.setInputFiles('#upload', h.SAVED_GAME.map((name) => ({ name, mimeType: 'application/octet-stream',
      buffer: name === 'zlines.dat' ? lines : Buffer.from(a[name], 'latin1') })));
    await page.waitForFunction((n) => VennixPage.log.filter((l) => l === 'beep').length > n, refusals);
    for (const name of h.SAVED_GAME)
      await page.waitForFunction(([key, text]) => localStorage.getItem(key) === text,
        ['vennix:' + name, back[name]], { timeout: h.LIMIT });
    assert.equal((await h.saveGame(page))['zcircles.dat'], a['zcircles.dat'], 'the refused load changed the board');
    await context.close();
  },

  // A setting changed in one visit is there in the next: leaving the page
  // ends the run as the close button does, which writes the settings.
  async settings_survive_reload(browser, url) {
    const { context, page } = await h.openGame(browser, url,
      { storage: { 'vennix.ini': h.settingsText(['Left=31', 'Top=42', 'Width=640', 'Height=480']) } });
    await h.menuPick(page, 'Show Circle Numbers');
    await page.reload();
    await h.waitStarted(page);
    const items = (await h.menuItems(page)).filter((i) => i.role !== 'separator');
    assert.ok(items.find((i) => i.text === 'Show Circle Numbers').checked, 'Show Circle Numbers lost its mark');
    const text = ini(await h.readFile(page, 'vennix.ini'));
    assert.equal(h.iniValue(text, 'ShowCNumbers'), '1');
    // A page has no place on the screen: the stored placement stays as it was.
    for (const [k, v] of [['Left', '31'], ['Top', '42'], ['Width', '640'], ['Height', '480']])
      assert.equal(h.iniValue(text, k), v, k);
    await context.close();
  },

  // With the pre-scramble pause on, a new game stops at its untangled board
  // in an OK box over the page; the board stays without red until the box is
  // dismissed (Escape counts as OK), then it is scrambled.
  async pre_scramble_pause(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    await h.menuPick(page, 'Pre-Scramble Pause');
    await page.keyboard.press('F2');
    await page.waitForSelector('[role=alertdialog]', { timeout: h.LIMIT });
    assert.equal(await page.textContent('[role=alertdialog] .text'), 'Pre-Scramble Graph');
    assert.equal(await page.locator('[role=alertdialog] button').count(), 1, 'the pause box has more than OK');
    assert.equal((await h.pixels(page)).red, 0, 'the paused board is not untangled');
    // The box takes the pointer: a right-click opens no menu behind it.
    await page.mouse.click(12, 60, { button: 'right' });
    assert.equal(await page.locator('[role=menu]').count(), 0);
    await page.keyboard.press('Escape');
    await page.waitForSelector('[role=alertdialog]', { state: 'detached', timeout: h.LIMIT });
    await page.waitForFunction(() => {
      const c = document.getElementById('board');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 0) return true;
      return false;
    }, null, { timeout: h.LIMIT });
    assert.ok((await h.log(page)).includes('box-answer:1'));
    await context.close();
  },

  // The page and the Linux program draw the same picture of the same saved
  // game, every overlay on but the clock: the page's saved game, restored by
  // the Linux program, against the page's own canvas, drawn by the page and
  // by the program's pixels. Edges may differ in their antialiasing by a
  // shade; a line, a circle or a text a pixel off differs in hundreds of
  // pixels. Skipped without a Linux build.
  async same_picture_as_linux(browser, url) {
    const settings = h.settingsText(['CircleCount=12', 'LineCount=30', 'ShowTime=0', 'ShowCNumbers=1',
      'ShowLNumbers=1', 'ShowCrossList=1']);
    const { context, page } = await h.openGame(browser, url, { storage: { 'vennix.ini': settings } });
    const saved = await h.saveGame(page);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-picture-'));
    try {
      fs.writeFileSync(path.join(folder, 'vennix.ini'), settings, 'latin1');
      for (const [name, text] of Object.entries(saved)) fs.writeFileSync(path.join(folder, name), text, 'latin1');
      const linux = h.linuxPicture(folder);
      if (!linux) return 'skipped: no Linux program';
      for (const [side, drawer] of [[2, 'the page'], [1, 'the program']]) {
        await page.evaluate((s) => Module._vennix_raster_side(s), side);
        await h.menuPick(page, 'Restore Game');
        await h.pictureStill(page, 1000);
        const web = await page.evaluate(() => {
          const c = document.getElementById('board');
          return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
        });
        assert.equal(web.length / 4, linux.width * linux.height, 'the pictures differ in size');
        let differing = 0;
        for (let p = 0; p < linux.width * linux.height; p++) {
          for (let k = 0; k < 3; k++) {
            if (Math.abs(web[4 * p + k] - linux.rgb[3 * p + k]) > 51) { differing++; break; }
          }
        }
        assert.ok(differing <= 100, `${differing} pixels drawn by ${drawer} differ from the Linux program's picture`);
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
      await context.close();
    }
  },

  // A code the Linux program copied, opened as the page's address, gives the
  // same saved game byte for byte. The address follows every puzzle started;
  // Ctrl+C and Share copy a link to it; a pasted link starts its puzzle; an
  // address edited to a bad code is refused in a box and the board stays;
  // D starts today's puzzle and R puts it back as it began.
  async puzzle_codes(browser, url) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-code-'));
    try {
      // A window smaller than the page's board while its help line is up, so
      // that the page plays the puzzle where it was made, without a fit.
      const settings = h.settingsText(['ShowTime=0', 'Width=700', 'Height=400']);
      fs.writeFileSync(path.join(folder, 'vennix.ini'), settings, 'latin1');
      const linux = spawnSync('bash', [path.join(__dirname, 'linux_code.sh'), folder], { encoding: 'utf8' });
      if (linux.status === 2) return 'no Linux program or no xclip to copy a code from';
      assert.equal(linux.status, 0, `the Linux program gave no code:\n${linux.stdout}${linux.stderr}`);
      const code = linux.stdout.trim().split('\n').pop();
      const linuxGame = Object.fromEntries(h.SAVED_GAME.map((n) =>
        [n, fs.readFileSync(path.join(folder, 'work', n)).toString('latin1')]));

      const { context, page } = await h.openGame(browser, url + '#' + code,
        { storage: { 'vennix.ini': settings } });
      await h.waitLog(page, 'address:' + code);
      assert.equal(new URL(page.url()).hash, '#' + code);
      const opened = await h.saveGame(page);
      for (const n of h.SAVED_GAME) assert.equal(opened[n], linuxGame[n], `${n} differs from the Linux program's`);

      await page.keyboard.press('F2');
      await page.waitForFunction((c) => location.hash.length > 1 && location.hash !== '#' + c, code);
      const other = decodeURIComponent(new URL(page.url()).hash.slice(1));
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
      await page.keyboard.press('Control+c');
      await h.waitLog(page, 'copy:' + other);
      await page.waitForFunction((c) => navigator.clipboard.readText().then((t) => t === location.href && t.endsWith('#' + c)),
        other, { timeout: h.LIMIT });
      // Share asks the program for the code too.
      await page.evaluate(() => { VennixPage.log.length = 0; VennixPage.share(); });
      await h.waitLog(page, 'copy:' + other);

      // Ctrl+V with a link among other words on the clipboard.
      await page.evaluate((text) => navigator.clipboard.writeText(text), 'try this: ' + url + '#' + code);
      await page.keyboard.press('Control+v');
      await page.waitForFunction((c) => location.hash === '#' + c, code);
      const pasted = await h.saveGame(page);
      for (const n of ['zlines.dat', 'zcircles.dat']) assert.equal(pasted[n], linuxGame[n], `pasted: ${n}`);

      await page.evaluate(() => { location.hash = 'NOT-A-CODE!'; });
      await page.waitForSelector('[role=alertdialog]', { timeout: h.LIMIT });
      assert.match(await page.textContent('[role=alertdialog] .text'), /not a puzzle code/);
      await page.keyboard.press('Enter');
      await page.waitForSelector('[role=alertdialog]', { state: 'detached', timeout: h.LIMIT });
      const refused = await h.saveGame(page);
      assert.equal(refused['zcircles.dat'], linuxGame['zcircles.dat'], 'the refused code changed the board');

      await page.keyboard.press('d');
      await page.waitForFunction((c) => location.hash !== '#' + c && location.hash !== '#NOT-A-CODE!', code);
      const daily = await h.saveGame(page);
      const first = h.record(daily['zcircles.dat'], 1);
      await page.mouse.move(first[0], first[1]);
      await page.mouse.down();
      await page.mouse.move(first[0] + 40, first[1] + 30, { steps: 4 });
      await page.mouse.up();
      assert.notEqual((await h.saveGame(page))['zcircles.dat'], daily['zcircles.dat'], 'the drag moved nothing');
      await page.keyboard.press('r');
      assert.equal((await h.saveGame(page))['zcircles.dat'], daily['zcircles.dat'], 'R did not start the puzzle again');
      assert.deepEqual(page.errors, []);
      await context.close();

      // An address with a bad code: the box says so, then a new puzzle, whose
      // code the address takes.
      const bad = await browser.newContext({ viewport: { width: 800, height: 600 } });
      const badPage = await bad.newPage();
      await badPage.goto(url + '#1ZZZZ');
      await badPage.waitForSelector('[role=alertdialog]', { timeout: h.LIMIT });
      assert.match(await badPage.textContent('[role=alertdialog] .text'), /typing error/);
      await badPage.keyboard.press('Enter');
      await h.waitStarted(badPage);
      await badPage.waitForFunction(() => /^#[0-9A-Z]{5}-/.test(location.hash), null, { timeout: h.LIMIT });
      await bad.close();
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  // The picture the raster draws with its kept work (masks of lines, circles
  // and glyphs drawn before, only the pixels of changed calls painted again
  // and sent to the page, the kept board put back) is the one it draws the
  // plain way, every pixel of it: random boards of several sizes and
  // settings, in the middle of a drag, at 1, 1.5 and 3 device pixels to a
  // board pixel.
  async pixels_same_as_plain_drawing(browser, url) {
    const cases = [
      // The page's highlight is on unless a case turns it off; the crossing
      // marks only where a case turns them on.
      { circles: 5, lines: 8, settings: ['ShowCNumbers=1', 'ShowLNumbers=1', 'ShowCrossList=1', 'ShowStats=1', 'CrossMarks=1'] },
      { circles: 12, lines: 30, settings: ['ShowCNumbers=1', 'ShowLNumbers=1', 'ShowCrossList=1', 'ShowStats=1', 'CrossMarks=1'],
        screen: { width: 390, height: 844, scale: 3 } },
      { circles: 30, lines: 60, settings: ['SmallFont=1', 'ShowCNumbers=1', 'ShowLNumbers=1', 'ShowStats=1', 'Highlight=0'],
        screen: { width: 640, height: 480, scale: 1.5 } },
      { circles: 150, lines: 300, settings: ['ShowCNumbers=1', 'ShowCrossList=1', 'CrossMarks=1'] },
      { circles: 40, lines: 90, settings: ['HideCircles=1', 'ShowLNumbers=1', 'ShowStats=1', 'CrossMarks=1'], screen: { scale: 2 } },
      { circles: 20, lines: 40, settings: ['ShowCNumbers=1', 'Highlight=0', 'CrossMarks=1'], screen: { scale: 3 } },
    ];
    for (const c of cases) {
      const highlight = !c.settings.includes('Highlight=0');
      const settings = h.settingsText([`CircleCount=${c.circles}`, `LineCount=${c.lines}`, 'ShowTime=0', ...c.settings]);
      const { context, page } = await h.openGame(browser, url, { storage: { 'vennix.ini': settings }, ...(c.screen || {}) });
      const [x, y] = h.record((await h.saveGame(page))['zcircles.dat'], 1);
      const differences = await page.evaluate(async ([x0, y0, highlight]) => {
        Module._vennix_raster_side(1);  // the program draws, whatever the board
        const draw = VennixPage.draw;
        const canvas = document.getElementById('board');
        const snap = () =>
          new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
        // Called with the canvas as the next picture left it.
        let done = null;
        VennixPage.draw = (...args) => {
          draw(...args);
          if (done) { const d = done; done = null; d(snap()); }
        };
        const pack = (x, y) => ((x & 0xFFFF) | ((y & 0xFFFF) << 16)) | 0;
        const step = (message, x, y) => {
          const shown = new Promise((resolve) => { done = resolve; });
          Module._vennix_post(message, 1, pack(x, y));
          return shown;
        };
        const differ = (a, b, what) => {
          let n = 0, first = -1;
          for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) { n++; if (first < 0) first = i; }
          return n ? [`${what}: ${n} pixels differ, the first at (${first % canvas.width}, ${Math.floor(first / canvas.width)})`] : [];
        };
        const found = [];
        // WM_LBUTTONDOWN on circle 1: with the highlight on, the press shows
        // a picture of its own, which the first move must not take as its.
        if (highlight) await step(513, x0, y0);
        else Module._vennix_post(513, 1, pack(x0, y0));
        // Back and forth, so that shapes come again at places seen before.
        const path = [0, 3, 7, 12, 7, 3, 0, 3, 7, 12, 20, 12];
        const at = (d) => [x0 + d, y0 + Math.round(d * 0.6)];
        const plainAt = new Map();
        for (let k = 0; k < path.length; k++) {
          const [px, py] = at(path[k]);
          const kept = await step(512, px, py);  // WM_MOUSEMOVE with the button down
          if (k < 4) continue;
          Module._vennix_raster_reuse(0);
          const plain = await step(512, px, py);  // the same board, drawn the plain way
          Module._vennix_raster_reuse(1);
          const restored = await step(512, px, py);  // the third drawing: the kept board put back
          found.push(...differ(kept, plain, `step ${k}, kept work`), ...differ(restored, plain, `step ${k}, kept board`));
          plainAt.set(path[k], plain);
        }
        // Two moves the program draws before the page takes the first picture
        // (the page is busy meanwhile): each picture the page then shows is
        // still the one its own move drew, not one the next drawing wrote into.
        const burst = [3, 0];
        const shots = [];
        const both = new Promise((resolve) => {
          done = (first) => {
            shots.push(first);
            done = (second) => { shots.push(second); resolve(); };
          };
        });
        // (A WM_NULL between them, as queued moves are merged into one.)
        Module._vennix_post(512, 1, pack(...at(burst[0])));
        Module._vennix_post(0, 0, 0);
        Module._vennix_post(512, 1, pack(...at(burst[1])));
        for (const until = performance.now() + 300; performance.now() < until;);
        const late = new Promise((resolve) => setTimeout(resolve, 5000, 'late'));
        if (await Promise.race([both, late]) === 'late') found.push('two moves drawn at once: not two pictures');
        else burst.forEach((d, n) => found.push(...differ(shots[n], plainAt.get(d), `picture ${n + 1} of two drawn at once`)));
        Module._vennix_post(514, 0, pack(x0, y0));  // WM_LBUTTONUP
        VennixPage.draw = draw;
        return found;
      }, [x, y, highlight]);
      assert.deepEqual(differences, [], `${c.circles} circles at ${(c.screen || {}).scale || 1}: ${differences.slice(0, 4).join('; ')}`);
      await context.close();
    }
  },

  // When the page's pixel ratio changes (a zoom, the window moved to another
  // screen), the program's pixels are still those of the plain drawing, at
  // the new ratio: nothing made for the old one is pressed at the new.
  async pixels_same_after_ratio_change(browser, url) {
    const settings = h.settingsText(['CircleCount=12', 'LineCount=30', 'ShowTime=0', 'ShowCNumbers=1',
      'ShowLNumbers=1', 'ShowStats=1', 'Highlight=0']);
    const { context, page } = await h.openGame(browser, url, { storage: { 'vennix.ini': settings } });
    const [x, y] = h.record((await h.saveGame(page))['zcircles.dat'], 1);
    // Steps of a drag of circle 1 at (x0 + d, y0 + d), each answered with the
    // canvas as its picture left it; the first call presses the button.
    const drag = (steps, plainToo, side = 1) => page.evaluate(async ([x0, y0, steps, plainToo, side]) => {
      Module._vennix_raster_side(side);  // 1: the program draws, whatever the board; 2: the page
      const draw = VennixPage.draw;
      const canvas = document.getElementById('board');
      let done = null;
      VennixPage.draw = (...args) => {
        draw(...args);
        if (done) {
          const d = done;
          done = null;
          d(new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer));
        }
      };
      const pack = (x, y) => ((x & 0xFFFF) | ((y & 0xFFFF) << 16)) | 0;
      const step = (d) => {
        const shown = new Promise((resolve, reject) => {
          done = resolve;
          setTimeout(() => reject(new Error(`no picture for the step to ${d}`)), 10000);
        });
        Module._vennix_post(512, 1, pack(x0 + d, y0 + d));
        return shown;
      };
      Module._vennix_post(513, 1, pack(x0, y0));
      const found = [];
      for (const d of steps) {
        const kept = await step(d);
        if (!plainToo) continue;
        Module._vennix_raster_reuse(0);
        const plain = await step(d);
        Module._vennix_raster_reuse(1);
        let n = 0;
        for (let i = 0; i < kept.length; i++) if (kept[i] !== plain[i]) n++;
        if (n) found.push(`step ${d}: ${n} pixels differ`);
      }
      await step(0);  // the circle back where it was, for the next drag
      Module._vennix_post(514, 0, pack(x0, y0));
      VennixPage.draw = draw;
      return found;
    }, [x, y, steps, plainToo, side]);
    try {
      await drag([4, 8, 4, 8], false);  // shapes and glyphs kept at one device pixel a side
      const cdp = await context.newCDPSession(page);
      // A zoom to 125 %: CSS pixels a quarter larger, the page's width in them smaller.
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 640, height: 480, deviceScaleFactor: 1.25, mobile: false });
      await page.waitForFunction(() => VennixPage.pixelRatio() !== 1, null, { timeout: h.LIMIT });
      await h.pictureStill(page, 500);
      assert.deepEqual(await drag([4, 8, 4, 8], true), [], 'after the zoom');
      // The page draws a while, the zoom goes back, and the program draws
      // again: what it kept at the zoom's ratio does not fit the first.
      await drag([4], false, 2);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
      await page.waitForFunction(() => VennixPage.pixelRatio() === 1, null, { timeout: h.LIMIT });
      await h.pictureStill(page, 500);
      assert.deepEqual(await drag([4, 8, 4, 8], true), [], 'after the page drew and the zoom went back');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  },

  // A save the storage cannot take shows the error box; Cancel ends the game
  // and the page says so.
  async error_box_cancel(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    await page.evaluate(() => {
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await h.menuPick(page, 'Save Game');
    await page.waitForSelector('[role=alertdialog]');
    const text = await page.textContent('[role=alertdialog] .text');
    assert.match(text, /SAVEGAME/);
    // Timer ticks go on while the box is open: the clock's picture changes.
    const before = (await h.pixels(page)).signature;
    const end = Date.now() + h.LIMIT;
    while ((await h.pixels(page)).signature === before) {
      assert.ok(Date.now() < end, 'the clock stood still while the box was open');
      await page.waitForTimeout(100);
    }
    await page.click('[role=alertdialog] button:has-text("Cancel")');
    await h.waitLog(page, 'ended:255');
    assert.ok(await page.isVisible('#ended'));
    assert.match(await page.textContent('#ended'), /Reload/);
    await context.close();
  },

  // Keyboard play on the page: the board of two crossed diagonals solved by
  // keys alone, with the page's highlight on from the start; X reaches the
  // toolbar's hook, and only the switch the player changed is written.
  async keyboard_play(browser, url) {
    const pack = (numbers) => {
      const b = Buffer.alloc(4 * numbers.length);
      numbers.forEach((n, i) => b.writeInt32LE(n, 4 * i));
      return b.toString('latin1');
    };
    const storage = {
      'vennix.ini': h.settingsText(['ShowTime=0']),
      'zcircles.dat': pack([0, 0, 100, 100, 300, 100, 300, 300, 100, 300, 500, 400]),
      'zlines.dat': pack([0, 0, 1, 3, 2, 4]),
      'zclicks.dat': pack([0, 0]),
    };
    const { context, page } = await h.openGame(browser, url, { storage });
    await page.evaluate(() => { VennixPage.setToggle = (id, on) => VennixPage.log.push(`toggle:${id}:${on}`); });
    await h.menuPick(page, 'Restore Game');
    await page.focus('#board');
    // Without the clock the picture holds still once the restored board is drawn.
    await h.pictureStill(page, 500);
    const plain = await h.pixels(page);
    assert.ok(plain.red > 100, 'the restored board has no crossing');
    await page.keyboard.press('Tab');
    // The highlight is on: circle 1's line is drawn wider.
    const end = Date.now() + h.LIMIT;
    while ((await h.pixels(page)).red <= plain.red * 6 / 5) {
      assert.ok(Date.now() < end, 'no highlighted line after Tab');
      await page.waitForTimeout(100);
    }
    for (let i = 0; i < 12; i++) await page.keyboard.press('Shift+ArrowRight');
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowRight');
    for (let i = 0; i < 4; i++) await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.keyboard.press('x');
    await h.waitLog(page, 'toggle:536:true');
    const saved = await h.saveGame(page);
    assert.deepEqual(h.record(saved['zcircles.dat'], 1), [400, 200]);
    assert.deepEqual(h.record(saved['zclicks.dat'], 0), [1, 0]);
    assert.equal((await h.pixels(page)).red, 0, 'lines still cross');
    await h.menuPick(page, 'Exit');
    await h.waitLog(page, 'ended:0');
    const text = ini(await h.readFile(page, 'vennix.ini'));
    assert.equal(h.iniValue(text, 'CrossMarks'), '1');
    assert.equal(h.iniValue(text, 'Highlight'), null, 'the untouched highlight was written');
    assert.deepEqual(page.errors, []);
    await context.close();
  },
};

// Scenarios of the page's own infrastructure and of touch screens, in files
// of their own.
Object.assign(scenarios, require('./offline'), require('./tabs'), require('./storage'),
  require('./phone'));

(async () => {
  const folder = process.argv[2];
  if (!folder) { console.error('usage: e2e.js PAGE_FOLDER'); process.exit(2); }
  const only = (process.env.E2E_ONLY || '').split(/\s+/).filter(Boolean);
  const server = await h.serve(folder);
  const browser = await h.launch();
  let passed = 0, failed = 0, skippedCount = 0;
  for (const [name, run] of Object.entries(scenarios)) {
    if (only.length && !only.includes(name)) continue;
    const began = Date.now();
    try {
      const skipped = await run(browser, server.url, folder);
      console.log(`${skipped ? 'SKIP' : 'PASS'} ${name} [web] (${Math.round((Date.now() - began) / 1000)}s)` +
        (skipped ? `: ${skipped}` : ''));
      if (skipped) skippedCount++; else passed++;
    } catch (e) {
      console.log(`FAIL ${name} [web] (${Math.round((Date.now() - began) / 1000)}s)`);
      console.log(String(e.stack || e).split('\n').map((l) => '  | ' + l).join('\n'));
      failed++;
    }
  }
  await browser.close();
  server.stop();
  console.log(`${passed} passed, ${failed} failed, ${skippedCount} skipped`);
  process.exit(failed ? 1 : 0);
})();
