// What the browser tests and the benchmark share: the page served with its
// headers, the system's Chromium through playwright-core, and the player's
// actions and observations on the page (the menu, the saved game and the
// settings in the browser's storage, the canvas's pixels). The expectations
// the desktop scenarios hold (the menu, the settings keys and their first-run
// values) are read from their files in tests/e2e/expect/, so both kinds of
// test keep one copy.
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
// The browser drivers (package-lock.json) are installed on first use, as
// `npm ci` in tests/web installs them; they download no browser.
function driver(name) {
  try {
    return require(name);
  } catch (e) {
    if (e.code !== 'MODULE_NOT_FOUND') throw e;
    console.error(`installing the browser drivers (npm ci in ${__dirname})`);
    const run = spawnSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: __dirname, stdio: ['ignore', 2, 2],
      env: { ...process.env, PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD: '1', PUPPETEER_SKIP_DOWNLOAD: '1' } });
    if (run.status !== 0) throw new Error('npm ci in tests/web failed: the browser drivers are missing');
    return require(name);
  }
}
const { chromium } = driver('playwright-core');

const root = path.resolve(__dirname, '../..');
const LIMIT = Number(process.env.E2E_LIMIT || 60) * 1000;

// ---- Expectations shared with the desktop scenarios ---------------------------
const expectLines = (name) => fs.readFileSync(path.join(root, 'tests/e2e/expect', name), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#'));
// The menu top to bottom, "-" for a separator; a place counts selectable items.
const MENU_LAYOUT = expectLines('menu.txt');
const MENU_ITEMS = MENU_LAYOUT.filter((l) => l !== '-');
const menuPlace = (text) => {
  const place = MENU_ITEMS.indexOf(text) + 1;
  if (!place) throw new Error(`no menu entry "${text}" in expect/menu.txt`);
  return place;
};
const SETTINGS = expectLines('settings.txt').map((l) => l.split('='));
const SETTINGS_KEYS = SETTINGS.map(([k]) => k);
const SETTINGS_DEFAULTS = SETTINGS.map(([, v]) => v);
// The caption of the build whose page is tested, written as the desktop
// launchers write it (tools/lib/session.sh) from the build's version.txt.
function gameTitle(pageFolder) {
  const version = fs.readFileSync(path.join(pageFolder, '..', 'version.txt'), 'utf8').trim();
  const session = fs.readFileSync(path.join(root, 'tools/lib/session.sh'), 'utf8');
  return /session_caption\(\) \{ echo "([^"]*)"; \}/.exec(session)[1].replace('$1', version);
}

// ---- Server and browser ----------------------------------------------------------
// `port` 0 lets the system choose one; `stop` ends the server and answers
// once it is gone, so the same port can be served again.
async function serve(folder, { port = 0 } = {}) {
  const portFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-web-')), 'address');
  const server = spawn('python3', [path.join(root, 'tools/serve_web.py'), folder, '--port', String(port),
    '--port-file', portFile], { stdio: 'ignore' });
  const gone = new Promise((resolve) => server.on('exit', resolve));
  const end = Date.now() + 20000;
  while (!fs.existsSync(portFile) || !fs.readFileSync(portFile, 'utf8').trim()) {
    if (Date.now() > end) throw new Error('the page server did not start');
    await new Promise((r) => setTimeout(r, 100));
  }
  const url = fs.readFileSync(portFile, 'utf8').trim();
  return { url, port: Number(new URL(url).port), stop: () => { server.kill(); return gone; } };
}

const CHROMIUM = {
  executablePath: process.env.VENNIX_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
};

async function launch(extraArgs = []) {
  return chromium.launch({ ...CHROMIUM, args: [...CHROMIUM.args, ...extraArgs] });
}

// A browser with a profile on disk (in a fresh folder), as a player's is:
// the one kind Chromium considers for installing. Closing the context ends it.
async function launchProfile({ width = 800, height = 600 } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vennix-profile-'));
  const context = await chromium.launchPersistentContext(folder, { ...CHROMIUM, viewport: { width, height } });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5 });
  };
  return context;
}

// ---- The page --------------------------------------------------------------------
// Opens the game in a fresh context (empty storage, unless `storage` gives
// entries: file name -> text) and waits for its first board on the screen.
async function openGame(browser, url, { storage = {}, scale = 1, width = 800, height = 600 } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
    acceptDownloads: true });
  const page = await openPage(context);
  if (Object.keys(storage).length) {
    // Any other document of the page's origin, so that the game's own load
    // below is a load and not a jump within an address that ends in a code.
    await page.goto(new URL('logo.png', url).href);
    await page.evaluate((entries) => {
      for (const [name, text] of Object.entries(entries)) localStorage.setItem('vennix:' + name, text);
    }, storage);
  }
  await page.goto(url);
  await waitStarted(page);
  return { context, page };
}

// A new page of `context` that gathers its uncaught errors in page.errors.
async function openPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  return page;
}

async function waitStarted(page) {
  await page.waitForFunction(() => typeof VennixPage !== 'undefined' && VennixPage.firstShowAt !== null &&
    VennixPage.log.includes('started'), null, { timeout: LIMIT });
  // The help line is closed as a player would close it.
  if (await page.isVisible('#help')) await page.click('#help-close');
}

const log = (page) => page.evaluate(() => VennixPage.log.slice());

async function waitLog(page, entry) {
  await page.waitForFunction((e) => VennixPage.log.some((l) => l === e || l.startsWith(e)), entry,
    { timeout: LIMIT });
}

// Right-click near the top-left corner below the stats line, then Down as
// many times as the place of the item named `text`, then Enter. The menu is
// shown once the program has done all that came before, so `whileOpen` runs
// after that.
async function menuPick(page, text, whileOpen = async () => {}) {
  const place = menuPlace(text);
  await page.mouse.click(12, 60, { button: 'right' });
  await page.waitForSelector('[role=menu]', { timeout: LIMIT });
  await whileOpen();
  for (let i = 0; i < place; i++) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForSelector('[role=menu]', { state: 'detached', timeout: LIMIT });
}

async function menuItems(page) {
  await page.mouse.click(12, 60, { button: 'right' });
  await page.waitForSelector('[role=menu]', { timeout: LIMIT });
  const items = await page.evaluate(() => [...document.querySelectorAll('[role=menu] > *')].map((e) => ({
    role: e.getAttribute('role'), text: e.textContent.replace('\u2713', ''),
    checked: e.getAttribute('aria-checked') === 'true', mark: e.querySelector('.check')?.textContent || '',
  })));
  await page.keyboard.press('Escape');
  await page.waitForSelector('[role=menu]', { state: 'detached', timeout: LIMIT });
  return items;
}

// ---- Files in the page's storage ---------------------------------------------------
const readFile = (page, name) => page.evaluate((n) => localStorage.getItem('vennix:' + n), name);
const writeFile = (page, name, text) => page.evaluate(([n, t]) => {
  if (t === null) localStorage.removeItem('vennix:' + n);
  else localStorage.setItem('vennix:' + n, t);
}, [name, text]);

const SAVED_GAME = ['zlines.dat', 'zcircles.dat', 'zclicks.dat'];

async function savedGame(page) {
  const files = {};
  for (const name of SAVED_GAME) files[name] = await readFile(page, name);
  return files;
}

// Save Game from the menu, waiting until all three files are new.
async function saveGame(page) {
  await menuPick(page, 'Save Game', async () => {
    for (const name of SAVED_GAME) await writeFile(page, name, null);
  });
  await page.waitForFunction(() => ['zlines.dat', 'zcircles.dat'].every((n) => localStorage.getItem('vennix:' + n) !== null) &&
    (localStorage.getItem('vennix:zclicks.dat') || '').length === 8, null, { timeout: LIMIT });
  return savedGame(page);
}

// Signed 32-bit numbers N and N+1 of a saved-game file (bytes as characters).
function record(text, n) {
  const bytes = Buffer.from(text, 'latin1');
  return [bytes.readInt32LE(8 * n), bytes.readInt32LE(8 * n + 4)];
}

function iniValue(text, key) {
  for (const line of (text || '').split(/\r?\n/)) {
    const at = line.indexOf('=');
    if (at > 0 && line.slice(0, at) === key) return line.slice(at + 1).replace(/[ \t]/g, '');
  }
  return null;
}

const settingsText = (entries) => '[All]\r\n' + entries.map((e) => e + '\r\n').join('');

// ---- Pixels --------------------------------------------------------------------------
// Counts of exact colours on the visible canvas (device pixels), and the box
// around the board's grey.
function pixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('board');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = {};
    let left = Infinity, top = Infinity, right = -1, bottom = -1;
    for (let i = 0, p = 0; i < data.length; i += 4, p++) {
      const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
      counts[key] = (counts[key] || 0) + 1;
      if (key === '211,211,211') {
        const x = p % canvas.width, y = Math.floor(p / canvas.width);
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
    const c = (k) => counts[k] || 0;
    return { width: canvas.width, height: canvas.height, grey: c('211,211,211'), blue: c('0,0,255'),
      red: c('255,0,0'), circles: c('173,216,230'), black: c('0,0,0'),
      greyBox: [right - left + 1, bottom - top + 1], signature: JSON.stringify(counts) };
  });
}

async function pictureStill(page, ms) {
  let before = (await pixels(page)).signature;
  const end = Date.now() + LIMIT * 3;
  let stillSince = Date.now();
  while (Date.now() < end) {
    await page.waitForTimeout(250);
    const now = (await pixels(page)).signature;
    if (now !== before) { before = now; stillSince = Date.now(); }
    else if (Date.now() - stillSince >= ms) return;
  }
  throw new Error('the picture never came to rest');
}

// The Linux program's picture of the settings and saved game in `folder`
// (tests/web/linux_picture.sh): {width, height, rgb}, or null when there is
// no Linux build.
function linuxPicture(folder) {
  const png = path.join(folder, 'linux.png');
  const run = spawnSync('bash', [path.join(__dirname, 'linux_picture.sh'), folder, png], { encoding: 'utf8' });
  if (run.status === 2) return null;
  if (run.status !== 0) throw new Error(`the Linux program's picture failed:\n${run.stdout}${run.stderr}`);
  const size = spawnSync('identify', ['-format', '%w %h', png], { encoding: 'utf8' }).stdout.split(' ').map(Number);
  const rgb = spawnSync('convert', [png, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 28 }).stdout;
  return { width: size[0], height: size[1], rgb };
}

module.exports = {
  root, LIMIT, MENU_LAYOUT, SETTINGS_KEYS, SETTINGS_DEFAULTS, gameTitle, SAVED_GAME,
  serve, launch, launchProfile, openGame, openPage, waitStarted, log, waitLog, menuPick, menuItems,
  readFile, writeFile, savedGame, saveGame, record, iniValue, settingsText, pixels, pictureStill, linuxPicture,
};
