// Two tabs of the page share the settings without losing a record, and a
// tab's puzzle in progress outlives a reload.
'use strict';

const assert = require('assert/strict');
const h = require('./harness');

const ini = (text) => Buffer.from(text || '', 'latin1').toString('latin1');

// Solves the board of `page` with Quick Solve and a click: a new Easy record.
async function setRecord(page) {
  for (let attempt = 1; ; attempt++) {
    await page.keyboard.press('Control+S');
    await h.pictureStill(page, 1500);
    if ((await h.pixels(page)).red === 0) break;
    assert.ok(attempt < 3, 'red lines after three solves');
    await page.keyboard.press('F2');
  }
  // A click on the board (its bottom-left corner), which completes it.
  const [x, y] = await page.$eval('#board', (b) => {
    const r = b.getBoundingClientRect();
    return [r.left + 5, r.bottom - 5];
  });
  await page.mouse.click(x, y);
  await h.waitLog(page, 'speak:');
}

// Waits until every page sees the same settings file, for half a second.
async function sameSettings(pages) {
  const end = Date.now() + h.LIMIT;
  let since = Date.now(), seen = null;
  for (;;) {
    const texts = await Promise.all(pages.map((p) => h.readFile(p, 'vennix.ini')));
    const now = texts.every((t) => t === texts[0]) ? texts[0] : null;
    if (now === null || now !== seen) { seen = now; since = Date.now(); }
    if (now !== null && Date.now() - since >= 500) return;
    assert.ok(Date.now() < end, 'the tabs never saw the same settings');
    await pages[0].waitForTimeout(100);
  }
}

module.exports = {
  // Tab B opens, then tab A; A sets a record; whichever closes last, the
  // record stays, and a setting B changed stays too.
  async two_tabs_keep_the_record(browser, url) {
    for (const last of ['B', 'A']) {
      const { context, page: b } = await h.openGame(browser, url,
        { storage: { 'vennix.ini': h.settingsText(['QuickSolve=1']) } });
      const a = await h.openPage(context);
      await a.goto(url);
      await h.waitStarted(a);
      await setRecord(a);
      await h.menuPick(b, 'Show Circle Numbers');
      const check = await h.openPage(context);
      await check.goto(url + 'logo.png');
      // Each tab writes the settings as it goes; the test waits for what
      // that tab alone changed.
      const wrote = { A: ['RecordEasy', (v) => Number(v) < 4000], B: ['ShowCNumbers', (v) => v === '1'] };
      // The browser hands one tab's storage to another a moment after it
      // is written (a tab also writes when it is hidden): each tab closes
      // once every open one sees the same settings, as a player closes a
      // tab, later.
      const [first, second] = last === 'B' ? ['A', 'B'] : ['B', 'A'];
      const tabs = { A: a, B: b };
      for (const tab of [first, second]) {
        await sameSettings([a, b, check].filter((p) => !p.isClosed()));
        // With its unload handlers run, a close does not wait for the page
        // to go.
        const gone = new Promise((resolve) => tabs[tab].once('close', resolve));
        await tabs[tab].close({ runBeforeUnload: true });
        await gone;
        const [key, good] = wrote[tab];
        const end = Date.now() + h.LIMIT;
        while (!good(h.iniValue(ini(await h.readFile(check, 'vennix.ini')), key))) {
          assert.ok(Date.now() < end, `tab ${tab} did not write ${key}`);
          await check.waitForTimeout(100);
        }
      }
      await check.waitForTimeout(500);
      const text = ini(await h.readFile(check, 'vennix.ini'));
      const record = Number(h.iniValue(text, 'RecordEasy'));
      assert.ok(record < 4000, `RecordEasy is ${record} after ${last} closed last`);
      assert.equal(h.iniValue(text, 'ShowCNumbers'), '1', `B's setting lost when ${last} closed last`);
      assert.equal(h.iniValue(text, 'QuickSolve'), '1');
      await context.close();
    }
  },

  // A reload mid-game of Hard puts back the same board, clicks and clock.
  async reload_keeps_the_puzzle(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    await h.menuPick(page, 'Hard');
    const start = await h.saveGame(page);
    const [x, y] = h.record(start['zcircles.dat'], 3);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 7, y + 5);
    await page.mouse.up();
    await page.waitForTimeout(1000);
    const before = await h.saveGame(page);
    await page.reload();
    await h.waitStarted(page);
    const after = await h.saveGame(page);
    assert.equal(after['zcircles.dat'], before['zcircles.dat'], 'the circles changed');
    assert.equal(after['zlines.dat'], before['zlines.dat'], 'the lines changed');
    const [clicks, ticks] = h.record(after['zclicks.dat'], 0);
    const [clicksBefore, ticksBefore] = h.record(before['zclicks.dat'], 0);
    assert.equal(clicks, clicksBefore);
    assert.ok(clicksBefore === 1, `clicks ${clicksBefore}`);
    // The clock goes on from where it was (a reload takes some seconds at most).
    assert.ok(ticks >= ticksBefore && ticks < ticksBefore + 40, `clock ${ticksBefore} then ${ticks}`);
    assert.deepEqual(page.errors, []);
    await context.close();

    // A clock the solve stopped stays stopped across the reload.
    const solved = await h.openGame(browser, url, { storage: { 'vennix.ini': h.settingsText(['QuickSolve=1']) } });
    await solved.page.keyboard.press('Control+S');
    await h.pictureStill(solved.page, 1000);
    const stopped = h.record((await h.saveGame(solved.page))['zclicks.dat'], 0)[1];
    await solved.page.reload();
    await h.waitStarted(solved.page);
    await solved.page.waitForTimeout(1500);
    const later = h.record((await h.saveGame(solved.page))['zclicks.dat'], 0)[1];
    assert.equal(later, stopped, 'the stopped clock runs again after the reload');
    await solved.context.close();
  },
};
