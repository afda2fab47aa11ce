// Benchmarks of the web page in headless Chromium:
//   - a whole Hard frame with every overlay on: from a clock tick handed to
//     the program until the page has put the new picture on the screen (the
//     board drawn on the program's worker, its command list carried to the
//     page and drawn there), and the page's own share of it;
//   - drag frames: from a pointer move handed to the program while it drags a
//     circle until the page has put the new picture on the screen, on boards
//     of 12, 300 and 1000 circles (every overlay on) and on the Hard board on
//     a phone's screen (390 x 844 CSS pixels at 3 device pixels to each);
//   - the time from the start of the page's load to its first drawn board, on
//     the desktop's and on the phone's screen.
//
//   node tests/web/bench.js PAGE_FOLDER [FRAMES] [LOADS]
//   BENCH_ONLY=phone (a word of the figures' names) measures only those.
//   BENCH_PUZZLES=FOLDER keeps the puzzle code of each drag's board in that
//   folder: a board with no code there yet is a new puzzle, whose code is
//   written there; one with a code is that puzzle again, so that two builds
//   are measured on the same boards (a drag's cost depends much on how long
//   the dragged circle's lines are).
'use strict';

const fs = require('fs');
const path = require('path');
const h = require('./harness');

const WM_TIMER = 275, ID_TIMER = 523;
const WM_MOUSEMOVE = 512, WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514, MK_LBUTTON = 1;
const PHONE = { width: 390, height: 844, scale: 3 };
const everyOverlay = ['ShowCNumbers=1', 'ShowLNumbers=1', 'ShowCrossList=1', 'ShowStats=1', 'ShowTime=1'];

// Times `count` drag steps of circle 1 (after a few that warm the caches):
// each step is a pointer move handed to the program, timed until the page has
// drawn the picture it brings.
async function dragFrames(browser, url, { circles, lines, count, screen = {} }) {
  const settings = h.settingsText([`CircleCount=${circles}`, `LineCount=${lines}`, ...everyOverlay]);
  const kept = process.env.BENCH_PUZZLES &&
    path.join(process.env.BENCH_PUZZLES, `${circles}-${lines}-${screen.width || 800}x${screen.height || 600}-${screen.scale || 1}`);
  const code = kept && fs.existsSync(kept) ? fs.readFileSync(kept, 'utf8').trim() : '';
  const { context, page } = await h.openGame(browser, url + (code ? '#' + code : ''),
    { storage: { 'vennix.ini': settings }, ...screen });
  if (kept && !code) {
    fs.mkdirSync(process.env.BENCH_PUZZLES, { recursive: true });
    fs.writeFileSync(kept, (await page.evaluate(() => location.hash)).replace(/^#/, '') + '\n');
  }
  const [x, y] = h.record((await h.saveGame(page))['zcircles.dat'], 1);
  const times = await page.evaluate(async ([x0, y0, count, w, h, m]) => {
    const draw = VennixPage.draw;
    let done = null;
    // Reading a pixel back makes the browser finish the canvas's pending
    // drawing, so the time includes all of it.
    const board = document.getElementById('board').getContext('2d');
    VennixPage.draw = (...args) => {
      draw(...args);
      board.getImageData(0, 0, 1, 1);
      if (done) { const d = done; done = null; d(); }
    };
    const pack = (x, y) => ((x & 0xFFFF) | ((y & 0xFFFF) << 16)) | 0;
    const step = async (message, keys, x, y) => {
      const shown = new Promise((resolve) => { done = resolve; });
      const began = performance.now();
      Module._vennix_post(message, keys, pack(x, y));
      await shown;
      return performance.now() - began;
    };
    // Back and forth by up to 40 pixels, kept inside the window.
    const dx = x0 + 50 < w ? 1 : -1, dy = y0 + 50 < h ? 1 : -1;
    await step(m.down, m.button, x0, y0);
    const times = [];
    for (let i = 0; i < count + 10; i++) {
      const k = 1 + (i % 40), back = Math.floor(i / 40) % 2 ? 40 - k : k;
      const t = await step(m.move, m.button, x0 + dx * back, y0 + dy * back);
      if (i >= 10) times.push(t);
    }
    await step(m.up, 0, x0, y0);
    VennixPage.draw = draw;
    return times;
  }, [x, y, count, screen.width || 800, screen.height || 600,
    { down: WM_LBUTTONDOWN, move: WM_MOUSEMOVE, up: WM_LBUTTONUP, button: MK_LBUTTON }]);
  await context.close();
  return times;
}

const only = (process.env.BENCH_ONLY || '').toLowerCase();
const wanted = (label) => !only || label.toLowerCase().includes(only);

const quantiles = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return `median ${at(0.5).toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms, min ${v[0].toFixed(2)} ms (n=${v.length})`;
};

(async () => {
  const [folder, frames = '200', loads = '5'] = process.argv.slice(2);
  if (!folder) { console.error('usage: bench.js PAGE_FOLDER [FRAMES] [LOADS]'); process.exit(2); }
  const server = await h.serve(folder);
  const browser = await h.launch();

  if (wanted('Hard frame, every overlay on')) {
    const hard = h.settingsText(['CircleCount=12', 'LineCount=30', 'ShowCNumbers=1', 'ShowLNumbers=1',
      'ShowCrossList=1', 'ShowStats=1', 'ShowTime=1']);
    const { context, page } = await h.openGame(browser, server.url, { storage: { 'vennix.ini': hard } });
    const result = await page.evaluate(async ([count, message, timer]) => {
      const draw = VennixPage.draw;
      let done = null;
      // Reading a pixel back makes the browser finish the canvas's pending
      // drawing, so the time includes all of it.
      const board = document.getElementById('board').getContext('2d');
      VennixPage.draw = (...args) => {
        draw(...args);
        board.getImageData(0, 0, 1, 1);
        if (done) { const d = done; done = null; d(); }
      };
      const whole = [], page = [];
      for (let i = 0; i < count + 10; i++) {
        const shown = new Promise((resolve) => { done = resolve; });
        const began = performance.now();
        Module._vennix_post(message, timer, 0);
        await shown;
        if (i >= 10) {  // the first frames warm the caches
          whole.push(performance.now() - began);
          page.push(VennixPage.lastShowMs);
        }
      }
      VennixPage.draw = draw;
      return { whole, page };
    }, [Number(frames), WM_TIMER, ID_TIMER]);
    console.log(`Hard frame, every overlay on, tick to screen: ${quantiles(result.whole)}`);
    console.log(`Hard frame, the page's drawing alone:        ${quantiles(result.page)}`);
    await context.close();
  }

  for (const [label, board] of [
    ['Drag frame, 12 circles (Hard), pointer move to screen:', { circles: 12, lines: 30 }],
    ['Drag frame, 300 circles, pointer move to screen:      ', { circles: 300, lines: 344 }],
    ['Drag frame, 1000 circles, pointer move to screen:     ', { circles: 1000, lines: 3000 }],
    ['Drag frame, Hard on a phone (390x844 at 3):           ', { circles: 12, lines: 30, screen: PHONE }],
  ]) {
    if (wanted(label)) console.log(`${label} ${quantiles(await dragFrames(browser, server.url, { count: Number(frames), ...board }))}`);
  }

  for (const [label, screen] of [['Page load to the first drawn board:         ', {}],
    ['Page load to the first drawn board, phone:  ', PHONE]]) {
    if (!wanted(label)) continue;
    const firsts = [];
    for (let i = 0; i < Number(loads); i++) {
      const game = await h.openGame(browser, server.url, screen);
      firsts.push(await game.page.evaluate(() => VennixPage.firstShowAt));
      await game.context.close();
    }
    console.log(`${label} ${quantiles(firsts)}`);
  }
  await browser.close();
  server.stop();
})().catch((e) => { console.error(e); process.exit(1); });
