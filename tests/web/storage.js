// What the page keeps in the browser's storage, entry by entry: the settings
// text, the saved game's three entries and nothing else after a save, the
// puzzle in progress in the tab's own storage only, and what a refused
// "Load saved game" says and puts back.
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const entries = (page, area) => page.evaluate((a) => {
  const store = window[a], out = {};
  for (let k = 0; k < store.length; k++) out[store.key(k)] = store.getItem(store.key(k));
  return out;
}, area);

async function statusSays(page, pattern) {
  await page.waitForFunction((p) => new RegExp(p).test(document.getElementById('status').textContent),
    pattern.source, { timeout: h.LIMIT });
}

module.exports = {
  // A save leaves the three entries and nothing of its own work; the puzzle
  // in progress goes to the tab's storage alone; Exit writes the settings
  // text as the desktop programs write vennix.ini.
  async storage_entries(browser, url) {
    const { context, page } = await h.openGame(browser, url);
    assert.deepEqual(Object.keys(await entries(page, 'localStorage')), [], 'the start wrote something');
    await h.saveGame(page);
    const saved = await entries(page, 'localStorage');
    assert.deepEqual(Object.keys(saved).sort(), ['vennix:zcircles.dat', 'vennix:zclicks.dat', 'vennix:zlines.dat']);
    assert.equal(saved['vennix:zcircles.dat'].length, 8 * 6, 'five circles and element 0');
    assert.equal(saved['vennix:zclicks.dat'].length, 8);
    assert.equal(saved['vennix:zlines.dat'].length % 8, 0);

    // The page hiding keeps the puzzle in the tab, not in the saved game.
    await page.evaluate(() => Module._vennix_post(WEB_CHECKPOINT, 0, 0));
    await page.waitForFunction(() => sessionStorage.getItem('vennix:zclicks.dat') !== null, null, { timeout: h.LIMIT });
    const kept = await entries(page, 'sessionStorage');
    // The same puzzle (the clock may have ticked since the save).
    for (const name of ['zlines.dat', 'zcircles.dat']) assert.equal(kept['vennix:' + name], saved['vennix:' + name], name);
    assert.equal(h.record(kept['vennix:zclicks.dat'], 0)[0], h.record(saved['vennix:zclicks.dat'], 0)[0], 'clicks');
    assert.deepEqual(Object.keys(kept).filter((k) => k.startsWith('vennix:')).sort(),
      ['vennix:zcircles.dat', 'vennix:zclicks.dat', 'vennix:zlines.dat'], 'the kept puzzle left other entries');
    const after = await entries(page, 'localStorage');
    for (const name of h.SAVED_GAME) assert.equal(after['vennix:' + name], saved['vennix:' + name], `${name} of the saved game`);

    await h.menuPick(page, 'Exit');
    await h.waitLog(page, 'ended:0');
    const expected = h.settingsText(h.SETTINGS_KEYS.map((k, i) => `${k}= ${h.SETTINGS_DEFAULTS[i]}`));
    assert.equal(await h.readFile(page, 'vennix.ini'), expected);
    assert.equal(await h.readFile(page, 'vennix.ini.tmp'), null);
    await context.close();
  },

  // Each refused load says why in the page, and the saved game stored
  // before it (or none) is there afterwards.
  async refused_loads_say_why(browser, url) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-upload-'));
    fs.mkdirSync(path.join(folder, 'huge'));
    const huge = path.join(folder, 'huge', 'zcircles.dat');
    fs.closeSync(fs.openSync(huge, 'w'));
    fs.truncateSync(huge, 3 * 1024 ** 3);  // 3 GiB, sparse
    try {
      for (const before of ['none', 'a saved game']) {
        const { context, page } = await h.openGame(browser, url);
        const game = await h.saveGame(page);
        if (before === 'none') for (const name of h.SAVED_GAME) await h.writeFile(page, name, null);
        const stored = await h.savedGame(page);
        // Files on disk, as a player picks them (the big one is only on disk).
        let made = before === 'none' ? 0 : 10;
        const file = (name, text) => {
          const at = path.join(folder, String(++made));
          fs.mkdirSync(at);
          fs.writeFileSync(path.join(at, name), Buffer.from(text, 'latin1'));
          return path.join(at, name);
        };
        const damaged = Buffer.from(game['zlines.dat'], 'latin1');
        damaged.writeInt32LE(99, 8);
        const cases = [
          ['a file missing', [file('zlines.dat', game['zlines.dat']), file('zcircles.dat', game['zcircles.dat'])],
            /zclicks\.dat is missing/],
          ['a file too big', [huge, file('zlines.dat', game['zlines.dat']), file('zclicks.dat', game['zclicks.dat'])],
            /zcircles\.dat is too big/],
          ['damaged', [file('zlines.dat', damaged.toString('latin1')), file('zcircles.dat', game['zcircles.dat']),
            file('zclicks.dat', game['zclicks.dat'])], /damaged/],
        ];
        for (const [what, files, says] of cases) {
          await page.evaluate(() => { document.getElementById('status').textContent = ''; });
          await page.keyboard.press('F1');
          await page.setInputFiles('#upload', files);
          await statusSays(page, says);
          assert.ok(await page.isVisible('#status'), `${what}: the reason is not shown`);
          await page.keyboard.press('Escape');
          assert.deepEqual(await h.savedGame(page), stored, `${what}: the stored saved game changed (${before})`);
        }
        assert.deepEqual(page.errors, []);
        await context.close();
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },
};
