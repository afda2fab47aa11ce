// The page's side of the web program: the canvas, the popup menu, the message
// boxes, the files in the browser's storage, sound and speech. The program
// itself runs on a worker (vennix.js); it asks for these through the
// VennixPage calls below and hears of the player through Module._vennix_post.
'use strict';

// The numbers shared with the program (window messages, commands, the
// page's own messages, error numbers, drawing codes) come from
// vennix-numbers.js, which the build writes from the C++ definitions.
const SAVED_GAME = ['zlines.dat', 'zcircles.dat', 'zclicks.dat'];
const STORAGE_PREFIX = 'vennix:';

const VennixPage = (() => {
  const page = {
    log: [],              // what the page was asked to do, for tests
    firstShowAt: null,    // performance.now() of the first board on screen
    lastShowMs: 0,        // time the last show took to draw
    // The texts of the picture on screen, in board pixels (for tests).
    drawn: { texts: [] },
  };
  let ready = false;      // the program takes messages
  let running = true;     // the run has not ended
  let pointer = null;     // last pointer position over the page

  function post(message, wParam, lParam) {
    if (ready && running) Module._vennix_post(message, wParam >>> 0, lParam | 0);
  }
  const pack = (x, y) => ((x & 0xFFFF) | ((y & 0xFFFF) << 16)) | 0;

  // ---- Drawing -------------------------------------------------------------
  const visible = document.getElementById('board');
  const stage = document.getElementById('stage');
  const screen = visible.getContext('2d', { alpha: false });
  // How the board maps to the screen. The program's window is the board in
  // board pixels. A page at least as wide as the desktop program's first
  // window (800 pixels) has one board pixel to a CSS pixel, as the desktop
  // has one to a screen pixel. A narrower page (a phone) gets a board 860
  // board pixels wide, whose picture is scaled down to the page: there the
  // longest status message ("Records: E-1000.00s ...", which ends 700 board
  // pixels from the left) stays clear of the clock (150 from the right), the
  // stats line whole, and the large font 11 CSS pixels high on a screen 360
  // wide. A page less than 400 high is scaled to a board 400 high, the room
  // the overlays need. A finger takes a circle it just misses (FINGER_REACH
  // CSS pixels outside its rim).
  const DESKTOP_WIDTH = 800, BOARD_MIN_WIDTH = 860, BOARD_MIN_HEIGHT = 400;
  const view = { cssWidth: 1, cssHeight: 1, scale: 1, width: 1, height: 1 };
  let ratio = window.devicePixelRatio || 1;  // device pixels per board pixel
  let buffer = document.createElement('canvas');
  let ink = buffer.getContext('2d', { alpha: false });
  let bufferWidth = 1, bufferHeight = 1;
  const fonts = [];
  const decoder = new TextDecoder('utf-8');

  // Each character advances by its own width rounded to whole pixels, as a
  // font engine that hints its metrics places it (and as the program measures
  // text): the page's text then sits where the Linux program's does. Needs
  // ink.font set to the font.
  function textPlaces(font, s) {
    if (!font.advances) font.advances = new Map();
    const characters = [];
    let width = 0;
    for (const ch of s) {
      let a = font.advances.get(ch);
      if (a === undefined) font.advances.set(ch, a = Math.round(ink.measureText(ch).width));
      characters.push([ch, width]);
      width += a;
    }
    return { characters, width };
  }

  const css = (c) => `rgb(${c & 255},${(c >>> 8) & 255},${(c >>> 16) & 255})`;

  let fitted = false;  // the visible canvas has had its size

  // The one place where the page's size, the board's scale and the device's
  // pixel ratio meet: the visible canvas at device pixels, the board's size
  // in board pixels and the drawing's ratio of device pixels to board pixels.
  // True when the board's size or the drawing's ratio changed (the program
  // then draws again).
  function fitVisible() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, stage.clientWidth), h = Math.max(1, stage.clientHeight);
    const scale = Math.min(1, w >= DESKTOP_WIDTH ? 1 : w / BOARD_MIN_WIDTH, h / BOARD_MIN_HEIGHT);
    const width = Math.round(w / scale), height = Math.round(h / scale);
    const changed = width !== view.width || height !== view.height || dpr * scale !== ratio;
    Object.assign(view, { cssWidth: w, cssHeight: h, scale, width, height });
    ratio = dpr * scale;
    visible.style.width = w + 'px';
    visible.style.height = h + 'px';
    const canvasWidth = Math.max(1, Math.round(w * dpr)), canvasHeight = Math.max(1, Math.round(h * dpr));
    if (!fitted || canvasWidth !== visible.width || canvasHeight !== visible.height) {
      // A canvas given a size is cleared. The program's picture stays, in
      // its top-left part, until its next one at the new size (a canvas of
      // another size is always another board size or ratio).
      const picture = VennixPixels.shown() ? copyOf(visible) : buffer;
      visible.width = canvasWidth;
      visible.height = canvasHeight;
      fitted = true;
      copyToScreen(picture);
    }
    return changed;
  }

  function copyOf(canvas) {
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    copy.getContext('2d', { alpha: false }).drawImage(canvas, 0, 0);
    return copy;
  }

  // A point of the page (client CSS pixels) in board pixels, or null off the board.
  function boardPoint(clientX, clientY) {
    const r = visible.getBoundingClientRect();
    const x = Math.floor((clientX - r.left) / view.scale), y = Math.floor((clientY - r.top) / view.scale);
    return x >= 0 && y >= 0 && x < view.width && y < view.height ? [x, y] : null;
  }

  // A picture (a canvas: the page's own drawing by default) on the screen,
  // in its top-left part, the rest of the screen grey.
  function copyToScreen(picture = buffer) {
    screen.setTransform(1, 0, 0, 1, 0, 0);
    screen.fillStyle = '#d3d3d3';
    screen.fillRect(0, 0, visible.width, visible.height);
    screen.drawImage(picture, 0, 0);
  }

  function resize(w, h) {
    const fresh = document.createElement('canvas');
    fresh.width = Math.max(1, Math.round(w * ratio));
    fresh.height = Math.max(1, Math.round(h * ratio));
    const freshInk = fresh.getContext('2d', { alpha: false });
    freshInk.drawImage(buffer, 0, 0);  // the old picture's top-left part stays
    freshInk.setTransform(ratio, 0, 0, ratio, 0, 0);
    buffer = fresh;
    ink = freshInk;
    bufferWidth = w;
    bufferHeight = h;
  }

  function text(heap, i) {
    const length = heap[i];
    const bytes = new Uint8Array(length);
    for (let k = 0; k < length; k++) bytes[k] = heap[i + 1 + k];
    return [decoder.decode(bytes), i + 1 + length];
  }

  // Runs a command list of the program's raster (web/raster.cpp).
  let frameTexts = [];
  page.draw = (heap, start, count) => {
    const began = performance.now();
    const end = start + count;
    let i = start, shown = false;
    while (i < end) {
      switch (heap[i]) {
        case OpResize: resize(heap[i + 1], heap[i + 2]); i += 3; break;
        case OpClear:
          frameTexts = [];
          ink.fillStyle = css(heap[i + 1]);
          ink.fillRect(0, 0, bufferWidth, bufferHeight);
          i += 2;
          break;
        case OpLine: {
          // Pixel (x, y) is the square from x to x + 1; its centre carries the line.
          ink.beginPath();
          ink.lineWidth = heap[i + 6];
          ink.lineCap = 'round';
          ink.strokeStyle = css(heap[i + 5]);
          ink.moveTo(heap[i + 1] + 0.5, heap[i + 2] + 0.5);
          ink.lineTo(heap[i + 3] + 0.5, heap[i + 4] + 0.5);
          ink.stroke();
          i += 7;
          break;
        }
        case OpEllipse: {
          const l = heap[i + 1], t = heap[i + 2], r = heap[i + 3], b = heap[i + 4];
          ink.beginPath();
          ink.ellipse((l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2, 0, 0, 2 * Math.PI);
          ink.fillStyle = css(heap[i + 6]);
          ink.fill();
          ink.lineWidth = heap[i + 7];
          ink.strokeStyle = css(heap[i + 5]);
          ink.stroke();
          i += 8;
          break;
        }
        case OpFont: {
          const id = heap[i + 1];
          const font = { ascent: heap[i + 2], textHeight: heap[i + 3], lineHeight: heap[i + 4] };
          [font.css, i] = text(heap, i + 5);
          fonts[id] = font;
          break;
        }
        case OpText: {
          const x = heap[i + 1], y = heap[i + 2], colour = heap[i + 3];
          const hasBackground = heap[i + 4] !== 0, background = heap[i + 5];
          const font = fonts[heap[i + 6]];
          let s;
          [s, i] = text(heap, i + 7);
          if (!font) break;
          ink.save();
          ink.beginPath();
          ink.rect(0, y, bufferWidth, font.lineHeight);  // one line, nothing past the edge
          ink.clip();
          ink.font = font.css;
          const places = textPlaces(font, s);
          frameTexts.push({ text: s, x, y, width: places.width, height: font.textHeight });
          if (hasBackground) {
            ink.fillStyle = css(background);
            ink.fillRect(x, y, places.width, font.textHeight);
          }
          ink.fillStyle = css(colour);
          ink.textBaseline = 'alphabetic';
          for (const [ch, at] of places.characters) if (ch !== ' ') ink.fillText(ch, x + at, y + font.ascent);
          ink.restore();
          break;
        }
        case OpPlace: {  // a text of the program's pixels: where it stands
          const x = heap[i + 1], y = heap[i + 2], width = heap[i + 3], height = heap[i + 4];
          let s;
          [s, i] = text(heap, i + 5);
          frameTexts.push({ text: s, x, y, width, height });
          break;
        }
        case OpShow: shown = true; i += 1; break;
        case OpPixels: i = VennixPixels.put(screen, heap, i); shown = 'pixels'; break;  // raster-pixels.js
        default: i = end;  // an unknown code: the rest cannot be read
      }
    }
    if (shown) {
      page.drawn = { texts: frameTexts };
      frameTexts = [];
      if (shown !== 'pixels') copyToScreen();
      page.lastShowMs = performance.now() - began;
      if (page.firstShowAt === null) page.firstShowAt = performance.now();
    }
  };

  page.clientWidth = () => view.width;
  page.clientHeight = () => view.height;
  page.pixelRatio = () => ratio;  // device pixels per board pixel
  page.view = () => Object.assign({}, view, { rect: visible.getBoundingClientRect().toJSON() });

  // ---- Popup menu and shortcuts -------------------------------------------
  let menuItems = [];   // {command, text, state, checkable} or {separator: true}
  let menuElement = null, menuLayer = null, menuActive = -1;
  let shortcuts = [];

  page.menuCreate = () => { menuItems = []; };
  page.menuAppendItem = (command, label) => {
    menuItems.push({ command, text: label, state: 0, checkable: false });
  };
  page.menuAppendSeparator = () => { menuItems.push({ separator: true }); };
  page.menuSetState = (command, state) => {
    for (const item of menuItems) {
      if (item.command === command) {
        item.state = state;
        item.checkable = true;
      }
    }
  };

  function closeMenu(command) {
    if (!menuElement) return;
    menuLayer.remove();
    menuElement = menuLayer = null;
    menuActive = -1;
    page.log.push(command ? `menu:${command}` : 'menu:none');
    post(WEB_MENU_CLOSED, 0, 0);
    if (command) post(WM_COMMAND, command, 0);
    visible.focus();
  }

  // The chosen row has the focus, so that a screen reader says its name and
  // its check state as the arrow keys move through the menu.
  function highlight(index) {
    const rows = menuElement.querySelectorAll('[role^="menuitem"]');
    rows.forEach((row, k) => {
      row.classList.toggle('active', k === index);
      row.tabIndex = k === index ? 0 : -1;
    });
    menuActive = index;
    if (rows[index]) rows[index].focus({ preventScroll: false });
  }

  page.menuShow = (x, y) => {
    if (menuElement) return;
    // A finger held still that opened it has done its work.
    if (finger) finger.menu = true;
    if (x === -1 && y === -1) [x, y] = pointer || [0, 0];
    menuLayer = document.createElement('div');
    menuLayer.className = 'vennix-menu-layer';
    menuLayer.style.cssText = 'position:fixed;inset:0;z-index:9';
    menuLayer.addEventListener('pointerdown', (e) => {
      if (e.target === menuLayer) closeMenu(0);
    });
    menuLayer.addEventListener('contextmenu', (e) => e.preventDefault());
    menuElement = document.createElement('div');
    menuElement.className = 'vennix-menu';
    menuElement.setAttribute('role', 'menu');
    menuElement.setAttribute('aria-label', 'Game menu');
    menuElement.tabIndex = -1;

    const selectable = [];
    for (const item of menuItems) {
      const row = document.createElement('div');
      if (item.separator) {
        row.setAttribute('role', 'separator');
      } else {
        const checked = (item.state & MFS_CHECKED) !== 0;
        row.setAttribute('role', item.checkable ? 'menuitemcheckbox' : 'menuitem');
        if (item.checkable) row.setAttribute('aria-checked', checked ? 'true' : 'false');
        row.dataset.command = item.command;
        row.tabIndex = -1;
        const mark = document.createElement('span');
        mark.className = 'check';
        mark.textContent = checked ? '\u2713' : '';
        const label = document.createElement('span');
        label.textContent = item.text;
        row.append(mark, label);
        const index = selectable.length;
        selectable.push(item);
        row.addEventListener('pointerenter', (e) => { if (e.pointerType === 'mouse') highlight(index); });
        row.addEventListener('pointerup', (e) => {
          if (e.button === 0 || e.button === 2) closeMenu(item.command);
        });
      }
      menuElement.appendChild(row);
    }
    menuLayer.appendChild(menuElement);
    document.body.appendChild(menuLayer);
    // Opened at the point, moved in where it would leave the page.
    const w = menuElement.offsetWidth, h = menuElement.offsetHeight;
    menuElement.style.left = Math.max(0, Math.min(x, window.innerWidth - w)) + 'px';
    menuElement.style.top = Math.max(0, Math.min(y, window.innerHeight - h)) + 'px';
    menuElement.focus();
    page.log.push('menu:open');
  };

  function menuKey(e) {
    const rows = menuElement.querySelectorAll('[role^="menuitem"]');
    const n = rows.length;
    switch (e.key) {
      case 'ArrowDown': highlight(menuActive < 0 ? 0 : (menuActive + 1) % n); break;
      case 'ArrowUp': highlight(menuActive < 0 ? n - 1 : (menuActive + n - 1) % n); break;
      case 'Home': highlight(0); break;
      case 'End': highlight(n - 1); break;
      case 'Enter':
      case ' ':
        if (menuActive >= 0) closeMenu(Number(rows[menuActive].dataset.command));
        break;
      case 'Escape':
      case 'Tab':
      case 'Alt': closeMenu(0); break;
      default: break;
    }
    e.preventDefault();
  }

  page.shortcutsClear = () => { shortcuts = []; };
  page.shortcutAdd = (flags, key, command) => { shortcuts.push({ flags, key, command }); };

  // Virtual-key code of a letter or digit: its upper-case code, by the key's
  // place on the keyboard, as the desktop programs read it.
  function virtualKey(e) {
    if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
    if (e.key && e.key.length === 1 && /[a-z0-9]/i.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
    return 0;
  }

  function shortcutFor(vk, held) {
    const modifiers = FSHIFT | FCONTROL | FALT;
    return shortcuts.find((s) => (s.flags & FVIRTKEY) && s.key === vk && (s.flags & modifiers) === held);
  }

  // ---- Message boxes ---------------------------------------------------------
  let box = null;

  page.showBox = (kind, message) => {
    page.log.push(`box:${kind}:${message}`);
    const layer = document.createElement('div');
    layer.className = 'vennix-modal';
    layer.addEventListener('contextmenu', (e) => e.preventDefault());
    const frame = document.createElement('div');
    frame.className = 'vennix-box';
    frame.setAttribute('role', 'alertdialog');
    frame.setAttribute('aria-modal', 'true');
    frame.innerHTML = '<div class="title">Vennix</div><div class="body"></div><div class="buttons"></div>';
    const body = frame.querySelector('.body');
    if (kind === 1) {
      const icon = document.createElement('span');
      icon.className = 'icon';
      icon.textContent = '\u26a0';
      body.appendChild(icon);
    }
    const words = document.createElement('span');
    words.className = 'text';
    words.textContent = message;
    body.appendChild(words);
    const buttons = frame.querySelector('.buttons');
    const answer = (value) => {
      if (box !== current) return;
      layer.remove();
      box = null;
      page.log.push(`box-answer:${value}`);
      post(WEB_BOX_ANSWER, value, 0);
      visible.focus();
    };
    const make = (label, value) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', () => answer(value));
      buttons.appendChild(b);
      return b;
    };
    const ok = make('OK', IDOK);
    if (kind === 1) make('Cancel', IDCANCEL);
    layer.appendChild(frame);
    document.body.appendChild(layer);
    // Escape or closing counts as Cancel, and as OK in a box without Cancel.
    const current = { kind, answer, cancel: kind === 1 ? IDCANCEL : IDOK };
    box = current;
    ok.focus();
  };

  function boxKey(e) {
    if (e.key === 'Escape') {
      box.answer(box.cancel);
      e.preventDefault();
    } else if (e.key === 'Enter') {
      const focused = document.activeElement;
      if (focused && focused.tagName === 'BUTTON' && focused.closest('.vennix-box')) focused.click();
      else box.answer(IDOK);
      e.preventDefault();
    } else if (e.key !== 'Tab') {
      e.preventDefault();
    }
  }

  // ---- The end of the run ----------------------------------------------------
  page.started = () => { page.log.push('started'); };

  page.ended = (code) => {
    if (!running) return;
    running = false;
    page.uploadRestored(false);
    page.log.push(`ended:${code}`);
    closeMenu(0);
    const layer = document.createElement('div');
    layer.className = 'vennix-modal';
    layer.id = 'ended';
    const frame = document.createElement('div');
    frame.className = 'vennix-box';
    frame.innerHTML = '<div class="title">Vennix</div><div class="body"></div>' +
                      '<div class="buttons"><button type="button">Reload</button></div>';
    frame.querySelector('.body').textContent = code === 0
      ? 'The game has ended. Reload the page to play again.'
      : 'The game was ended after an error. Reload the page to play again.';
    frame.querySelector('button').addEventListener('click', () => location.reload());
    layer.appendChild(frame);
    document.body.appendChild(layer);
    frame.querySelector('button').focus();
  };

  // ---- Files in the browser's storage -----------------------------------------
  const storageKey = (name) => STORAGE_PREFIX + name;
  const bytesToText = (bytes) => {
    let s = '';
    for (let k = 0; k < bytes.length; k += 8192)
      s += String.fromCharCode.apply(null, Array.from(bytes.subarray(k, k + 8192)));
    return s;
  };
  const writeError = (e) => (e && e.name === 'QuotaExceededError' ? ErrorDiskFull : ErrorPermissionDenied);

  page.fileExists = (name) => {
    try { return VennixStorage.area(name).getItem(storageKey(name)) !== null; } catch (e) { return false; }
  };
  page.fileRead = (heapU8, heap32, name, pData, pSize) => {
    let s;
    try { s = VennixStorage.area(name).getItem(storageKey(name)); } catch (e) { return ErrorPermissionDenied; }
    VennixStorage.noteRead(name, s);
    if (s === null) return ErrorFileNotFound;
    const p = Module._malloc(Math.max(s.length, 1));
    if (!p) return ErrorDiskFull;
    for (let k = 0; k < s.length; k++) heapU8[p + k] = s.charCodeAt(k) & 255;
    heap32[pData >> 2] = p;
    heap32[pSize >> 2] = s.length;
    return 0;
  };
  page.fileWrite = (heapU8, name, p, length) => {
    try {
      VennixStorage.area(name).setItem(storageKey(name), VennixStorage.merged(name, bytesToText(heapU8.subarray(p, p + length))));
      return 0;
    } catch (e) { return writeError(e); }
  };
  page.fileDelete = (name) => {
    try { VennixStorage.area(name).removeItem(storageKey(name)); return 0; } catch (e) { return ErrorPermissionDenied; }
  };
  // One step of this thread: the page cannot be closed half-way through it.
  page.fileReplace = (from, to) => {
    try {
      const area = VennixStorage.area(to);
      const s = area.getItem(storageKey(from));
      if (s === null) return ErrorFileNotFound;
      area.setItem(storageKey(to), VennixStorage.merged(to, s));
      area.removeItem(storageKey(from));
      return 0;
    } catch (e) { return writeError(e); }
  };

  function status(message) {
    const line = document.getElementById('status');
    line.textContent = message;
    line.style.display = message ? 'block' : 'none';
    if (message) setTimeout(() => { if (line.textContent === message) status(''); }, 6000);
  }

  // The saved game as three files on the player's disk, as the desktop
  // programs keep it, so it can move between them and the page.
  function download() {
    let found = 0;
    for (const name of SAVED_GAME) {
      const s = localStorage.getItem(storageKey(name));
      if (s === null) continue;
      const bytes = Uint8Array.from(s, (c) => c.charCodeAt(0) & 255);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      found++;
    }
    status(found ? 'The saved game was downloaded.' : 'There is no saved game yet: Save Game first.');
  }

  // Loading from disk puts the three files where Save Game puts them and
  // then restores them, which checks them completely before the board changes.
  // Until the program says the restore took them, the saved game they replaced
  // is kept here, and put back when it did not.
  let replaced = null;
  function putBack(before) {
    SAVED_GAME.forEach((name, k) => {
      if (before[k] === null) localStorage.removeItem(storageKey(name));
      else localStorage.setItem(storageKey(name), before[k]);
    });
  }
  page.uploadRestored = (restored) => {
    if (replaced && !restored) {
      putBack(replaced);
      if (running) status('The saved game was not loaded: the game found its files damaged. Its board and saved game are as they were.');
    }
    replaced = null;
  };
  // No file of a saved game comes near this size (the largest board's is a
  // few tens of kilobytes): a larger one is refused before it is read.
  const UPLOAD_LIMIT = 64 * 1024;
  async function upload(files) {
    const byName = new Map([...files].map((f) => [f.name.toLowerCase(), f]));
    const chosen = SAVED_GAME.map((name) => byName.get(name));
    const missing = SAVED_GAME.filter((name, k) => !chosen[k]);
    if (missing.length) {
      status('The saved game was not loaded: ' + missing.join(' and ') + (missing.length > 1 ? ' are' : ' is') +
        ' missing. Choose the three files of a saved game together: ' + SAVED_GAME.join(', ') + '.');
      return;
    }
    const big = chosen.find((f) => f.size > UPLOAD_LIMIT);
    if (big) {
      status(`The saved game was not loaded: ${big.name} is too big to be a file of a saved game (${big.size} bytes).`);
      return;
    }
    let texts;
    try {
      texts = await Promise.all(chosen.map(async (f) => bytesToText(new Uint8Array(await f.arrayBuffer()))));
    } catch (e) {
      status('The saved game was not loaded: the browser could not read its files.');
      return;
    }
    // One load at a time: the files of a second would mix with the first's.
    if (replaced || !ready || !running) return;
    const before = SAVED_GAME.map((name) => localStorage.getItem(storageKey(name)));
    try {
      SAVED_GAME.forEach((name, k) => localStorage.setItem(storageKey(name), texts[k]));
    } catch (e) {
      putBack(before);
      status('The browser has no room for the saved game.');
      return;
    }
    replaced = before;
    post(WEB_RESTORE_UPLOAD, 0, 0);
  }

  // ---- Sound and speech --------------------------------------------------------
  let audio = null, winner = null, winnerBytes = null;

  function audioContext() {
    if (audio) return audio;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return null;
    try { audio = new Context(); } catch (e) { return null; }
    if (winnerBytes) decodeWinner();
    return audio;
  }
  function decodeWinner() {
    audio.decodeAudioData(winnerBytes.slice(0)).then((b) => { winner = b; }, () => {});
  }
  fetch('winner.wav').then((r) => (r.ok ? r.arrayBuffer() : null)).then((b) => {
    winnerBytes = b;
    if (b && audio) decodeWinner();
  }, () => {});
  // Browsers start sound only after the player has done something.
  const wake = () => { const a = audioContext(); if (a && a.state === 'suspended') a.resume(); };
  window.addEventListener('pointerdown', wake, true);
  window.addEventListener('keydown', wake, true);

  // Answers the sound's length in ms, or 0 when none can play.
  page.playWinner = () => {
    const a = audioContext();
    if (!a || !winner || a.state !== 'running') {
      page.log.push('sound:none');
      return 0;
    }
    const source = a.createBufferSource();
    source.buffer = winner;
    source.connect(a.destination);
    source.onended = () => {
      page.log.push('sound:end');
      Module._vennix_sound_ended();
    };
    page.log.push('sound:start');
    source.start();
    return Math.ceil(winner.duration * 1000);
  };

  page.beep = () => {
    page.log.push('beep');
    const a = audioContext();
    if (!a || a.state !== 'running') return;
    const tone = a.createOscillator(), gain = a.createGain();
    tone.frequency.value = 880;
    gain.gain.value = 0.1;
    tone.connect(gain).connect(a.destination);
    tone.start();
    tone.stop(a.currentTime + 0.12);
  };

  page.voiceAvailable = () => 'speechSynthesis' in window && 'SpeechSynthesisUtterance' in window;
  page.speak = (sentence, message) => {
    page.log.push(`speak:${sentence}`);
    try {
      const u = new SpeechSynthesisUtterance(sentence);
      // The voice tells the window of each word and of the end, as on Windows.
      if (message) {
        u.onboundary = () => post(message, 0, 0);
        u.onend = () => post(message, 0, 0);
      }
      window.speechSynthesis.speak(u);
    } catch (e) { /* no voice: silent */ }
  };

  // ---- Input ---------------------------------------------------------------------
  // The help line, the toolbar and the touch screen.
  const help = document.getElementById('help');
  const root = document.documentElement;

  // A touch screen, or a page that has no mouse to right-click with, gets the
  // toolbar and the help for fingers; the first touch seen makes any page one.
  function useTouch() {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    refit();
  }
  if (matchMedia('(hover: none), (pointer: coarse)').matches || !matchMedia('(any-pointer: fine)').matches)
    root.classList.add('touch');

  function refit() {
    if (fitVisible() && ready && running) Module._vennix_resize(view.width, view.height);
  }
  function setHelp(shown) {
    if (help.hidden === !shown) return;
    help.hidden = !shown;
    refit();
  }
  function hideHelp() { setHelp(false); }

  page.command = (id) => { if (!menuElement && !box) post(WM_COMMAND, id, 0); };
  page.setToggle = (id, on) => {
    const button = toolbar.querySelector(`[data-command="${id}"]`);
    if (button) button.setAttribute('aria-pressed', on ? 'true' : 'false');
  };
  // Share the puzzle: the Web Share sheet where the browser has one, else the
  // link copied for pasting.
  page.share = async () => {
    const url = location.href;
    if (navigator.share) {
      try { await navigator.share({ title: 'Vennix', url }); return; } catch (e) { if (e.name === 'AbortError') return; }
    }
    try {
      await navigator.clipboard.writeText(url);
      status('The link to this page was copied.');
    } catch (e) { status(url); }
  };
  function openMenuAt(x, y) { post(WM_CONTEXTMENU, 0, pack(Math.round(x), Math.round(y))); }
  function toggleHelp() {
    setHelp(help.hidden);
    post(WM_HELP, 0, 0);
  }

  const toolbar = document.getElementById('toolbar');
  // The buttons in their order: label, what a press does, true for a switch.
  const TOOLS = [
    ['Menu', (b) => { const r = b.getBoundingClientRect(); openMenuAt(r.left, r.top); }],
    ['New', IDM_NEWGAME, false, 'New Game'],
    ['Undo', IDM_UNDO],
    ['Redo', IDM_REDO],
    ['Restart', IDM_RESTART, false, 'Restart the puzzle'],
    ['Daily', IDM_DAILY, false, 'The daily puzzle'],
    ['Share', () => page.share(), false, 'Share the puzzle'],
    ['Highlight', IDM_HIGHLIGHT, true],
    ['Marks', IDM_MARKS, true, 'Crossing marks'],
    ['Fit', IDM_FIT, false, 'Fit the board'],
    ['Help', toggleHelp],
  ];
  for (const [label, action, toggle, name] of TOOLS) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = label;
    if (name) b.setAttribute('aria-label', name);
    if (typeof action === 'number') b.dataset.command = action;
    if (toggle) b.setAttribute('aria-pressed', 'false');
    const press = () => {
      if (!running) return;
      if (typeof action === 'number') page.command(action);
      else action(b);
    };
    // A finger's press works when it lifts on the button; the click the
    // browser may make of it afterwards (or may not, after a long press
    // elsewhere) is not a second press. A mouse or the keyboard clicks.
    let pressedAt = -Infinity;
    b.addEventListener('pointerup', (e) => {
      if (e.pointerType === 'mouse') return;
      pressedAt = performance.now();
      press();
    });
    b.addEventListener('click', () => { if (performance.now() - pressedAt > 1000) press(); });
    toolbar.appendChild(b);
  }

  // The board's texts as words (the program sends them with each picture
  // that changed them): read by a screen reader at any time; a new status
  // message (a solve, a record, the records) is also announced, the clock's
  // ticks are not.
  const boardTexts = ['stats', 'clicks', 'time', 'status', 'crossings', 'records']
    .map((k) => document.getElementById('board-' + k));
  const announcer = document.getElementById('announce');
  let lastStatus = '', announceTimer = 0, pendingAnnouncement = '';
  page.announced = [];
  page.boardText = (...texts) => {
    texts.forEach((t, k) => {
      const shown = k === 4 && t ? 'CrossOvers: ' + t.split('\n').join(';') : t;
      if (boardTexts[k].textContent !== shown) boardTexts[k].textContent = shown;
    });
    const message = texts[3];
    if (message && message !== lastStatus) {
      // A run of messages in quick succession (a solve's progress) is told once, by its last.
      pendingAnnouncement = message;
      clearTimeout(announceTimer);
      announceTimer = setTimeout(() => {
        announcer.textContent = '';
        announcer.textContent = pendingAnnouncement;
        page.announced.push(pendingAnnouncement);
      }, 250);
    }
    lastStatus = message;
  };

  // A finger: a press takes hold once the finger moves (the press at the
  // place it first touched), a tap presses and releases there, and a finger
  // held still for half a second opens the menu as a right click does, but
  // on a circle holds it for a drag (WEB_TOUCH_HOLD). A finger that lands a
  // little outside a circle takes it (the program finds the circle).
  const LONG_PRESS_MS = 500, TOUCH_SLOP = 10, FINGER_REACH = 12;
  let finger = null;  // {id, x, y (client), at (board), held, menu, timer}
  const touchReach = () => Math.round(FINGER_REACH / view.scale);
  function fingerPress(message = WEB_TOUCH_PRESS) {
    finger.held = true;
    post(message, touchReach(), pack(finger.at[0], finger.at[1]));
  }
  function fingerDown(e) {
    if (finger) return;
    useTouch();
    const at = boardPoint(e.clientX, e.clientY);
    if (!at) return;
    finger = { id: e.pointerId, x: e.clientX, y: e.clientY, at, held: false, menu: false };
    finger.timer = setTimeout(() => fingerPress(WEB_TOUCH_HOLD), LONG_PRESS_MS);
  }
  function fingerMove(e) {
    if (!finger || finger.id !== e.pointerId || finger.menu) return;
    if (!finger.held) {
      if (Math.hypot(e.clientX - finger.x, e.clientY - finger.y) < TOUCH_SLOP) return;
      clearTimeout(finger.timer);
      fingerPress();
    }
    const p = boardPoint(e.clientX, e.clientY);
    if (p) post(WM_MOUSEMOVE, MK_LBUTTON, pack(p[0], p[1]));
  }
  function fingerUp(e, cancelled) {
    if (!finger || finger.id !== e.pointerId) return;
    clearTimeout(finger.timer);
    if (!finger.menu && !cancelled) {
      if (!finger.held) fingerPress();
      const p = boardPoint(e.clientX, e.clientY) || finger.at;
      post(WM_LBUTTONUP, 0, pack(p[0], p[1]));
    }
    finger = null;
    hideHelp();
  }

  // The help line goes with the first press on the board (a finger's at its
  // end: the board may grow and its scale change, which must not happen
  // under a finger), or after a while.
  setTimeout(function later() {
    if (finger) setTimeout(later, 1000);
    else hideHelp();
  }, 15000);
  visible.addEventListener('pointerdown', (e) => {
    pointer = [Math.floor(e.clientX), Math.floor(e.clientY)];
    // The board keeps the pointer to its release: the finger of a long press
    // lifts over the menu it opened and picks nothing.
    visible.setPointerCapture(e.pointerId);
    e.preventDefault();
    visible.focus();
    if (e.pointerType === 'touch') { fingerDown(e); return; }
    const p = boardPoint(e.clientX, e.clientY);
    hideHelp();
    if (e.button === 0 && p) post(WM_LBUTTONDOWN, MK_LBUTTON, pack(p[0], p[1]));
  });
  visible.addEventListener('pointermove', (e) => {
    pointer = [Math.floor(e.clientX), Math.floor(e.clientY)];
    if (e.pointerType === 'touch') { fingerMove(e); return; }
    const p = boardPoint(e.clientX, e.clientY);
    if (p) post(WM_MOUSEMOVE, (e.buttons & 1) ? MK_LBUTTON : 0, pack(p[0], p[1]));
  });
  visible.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch') { fingerUp(e, false); return; }
    const p = boardPoint(e.clientX, e.clientY);
    if (!p) return;
    if (e.button === 0) post(WM_LBUTTONUP, (e.buttons & 1) ? MK_LBUTTON : 0, pack(p[0], p[1]));
    // As on Windows, the menu request follows the release of the right button.
    else if (e.button === 2) post(WM_CONTEXTMENU, 0, pack(Math.floor(e.clientX), Math.floor(e.clientY)));
  });
  visible.addEventListener('pointercancel', (e) => { if (e.pointerType === 'touch') fingerUp(e, true); });
  window.addEventListener('contextmenu', (e) => e.preventDefault());

  let leaveBoardOnTab = false;  // the last key on the board was Escape
  window.addEventListener('keydown', (e) => {
    if (!running) return;
    if (box) { boxKey(e); return; }
    if (menuElement) { menuKey(e); return; }
    // Enter and Space on a button of the page press that button.
    if (e.target && e.target.closest && e.target.closest('#help, #toolbar') && (e.key === 'Enter' || e.key === ' ')) return;
    const held = (e.shiftKey ? FSHIFT : 0) | (e.ctrlKey ? FCONTROL : 0) | (e.altKey ? FALT : 0);
    const vk = virtualKey(e);
    const shortcut = vk ? shortcutFor(vk, held) : null;
    // Ctrl+V goes on as the browser's paste, which brings the text along.
    if (shortcut && shortcut.command === IDM_PASTECODE) return;
    if (shortcut) {
      post(WM_COMMAND, (1 << 16) | shortcut.command, 0);
      e.preventDefault();
      return;
    }
    // Keyboard play's keys, while the board (not a button) has the focus.
    const playKeys = { Tab: VK_TAB, ' ': VK_SPACE, ArrowLeft: VK_LEFT, ArrowUp: VK_UP,
      ArrowRight: VK_RIGHT, ArrowDown: VK_DOWN };
    const onBoard = !e.target || e.target === visible || e.target === document.body ||
      e.target === document.documentElement;
    const digit = /^Digit[0-9]$/.test(e.code) || /^Numpad[0-9]$/.test(e.code) ? e.code.slice(-1) : '';
    const playKey = e.key in playKeys ? playKeys[e.key] : (digit && !e.shiftKey ? digit.charCodeAt(0) : 0);
    // Escape on the board, then Tab, moves the focus on from the board, so
    // keyboard play's Tab never keeps the keyboard there.
    if (leaveBoardOnTab && e.key === 'Tab') { leaveBoardOnTab = false; return; }
    if (e.key === 'Escape') leaveBoardOnTab = onBoard;
    else if (playKey) leaveBoardOnTab = false;
    if (playKey && onBoard && (held & ~FSHIFT) === 0) {
      post(WM_KEYDOWN, playKey, e.shiftKey ? KEY_SHIFT_HELD : 0);
      e.preventDefault();
      return;
    }
    switch (e.key) {
      case 'F2': {
        // Ctrl+N opens a browser window instead; F2 gives the page its command.
        const newGame = shortcutFor('N'.charCodeAt(0), FCONTROL);
        if (newGame && held === 0) post(WM_COMMAND, (1 << 16) | newGame.command, 0);
        break;
      }
      case 'F1': toggleHelp(); break;
      // The program makes them the commands 1 and 2 while no circle is chosen.
      case 'Enter': post(WM_KEYDOWN, VK_RETURN, e.shiftKey ? KEY_SHIFT_HELD : 0); break;
      case 'Escape': hideHelp(); post(WM_KEYDOWN, VK_ESCAPE, e.shiftKey ? KEY_SHIFT_HELD : 0); break;
      case 'ContextMenu': post(WM_CONTEXTMENU, 0, pack(-1, -1)); break;
      case 'F10':
        if (held !== FSHIFT) return;
        post(WM_CONTEXTMENU, 0, pack(-1, -1));
        break;
      default: return;
    }
    e.preventDefault();
  });

  // A turn of the phone, a resized window, the help line shown or gone: the
  // board takes the room it has.
  window.addEventListener('resize', refit);
  if (window.ResizeObserver) new ResizeObserver(refit).observe(stage);

  // Closing or reloading the page ends the run as the close button does, so
  // the settings are written before the page goes.
  window.addEventListener('pagehide', () => {
    if (ready && running && !box) post(WEB_CHECKPOINT, 0, 0);
    if (ready && running && !box) Module._vennix_page_closing();
  });
  // A hidden page may be discarded by the browser without a pagehide.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') post(WEB_CHECKPOINT, 0, 0);
  });

  document.getElementById('help-close').addEventListener('click', hideHelp);
  document.getElementById('download').addEventListener('click', download);
  document.getElementById('upload-button').addEventListener('click', () => document.getElementById('upload').click());
  document.getElementById('upload').addEventListener('change', (e) => {
    upload(e.target.files);
    e.target.value = '';
  });

  fitVisible();
  visible.focus();
  page.setReady = () => { ready = true; };
  page.status = status;
  page.post = post;
  return page;
})();

var Module = {
  onRuntimeInitialized() { VennixPage.setReady(); },
  onExit(code) { VennixPage.ended(code); },
  print(text) { console.log(text); },
  printErr(text) { console.warn(text); },
};
