// Benchmarks of the web page in headless Chromium:
//   - a whole Hard frame with every overlay on: from a clock tick handed to
//     the program until the page has put the new picture on the screen (the
//     board drawn on the program's worker, its command list carried to the
//     page and drawn there), and the page's own share of it;
//   - the time from the start of the page's load to its first drawn board.
//
//   node tests/web/bench.js PAGE_FOLDER [FRAMES] [LOADS]
'use strict';

const h = require('./harness');

const WM_TIMER = 275, ID_TIMER = 523;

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

  const hard = h.settingsText(['CircleCount=12', 'LineCount=30', 'ShowCNumbers=1', 'ShowLNumbers=1',
    'ShowCrossList=1', 'ShowStats=1', 'ShowTime=1']);
  const { context, page } = await h.openGame(browser, server.url, { storage: { 'vennix.ini': hard } });
  const result = await page.evaluate(async ([count, message, timer]) => {
    const draw = VennixPage.draw;
    let done = null;
    VennixPage.draw = (...args) => {
      draw(...args);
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

  const firsts = [];
  for (let i = 0; i < Number(loads); i++) {
    const game = await h.openGame(browser, server.url);
    firsts.push(await game.page.evaluate(() => VennixPage.firstShowAt));
    await game.context.close();
  }
  console.log(`Page load to the first drawn board:          ${quantiles(firsts)}`);
  await browser.close();
  server.stop();
})().catch((e) => { console.error(e); process.exit(1); });
