// The page's side of the web program: the canvas, the popup menu, the message
// boxes, the files in the browser's storage, sound and speech. The program
// itself runs on a worker (vennix.js); it asks for these through the
// VennixPage calls below and hears of the player through Module._vennix_post.
'use strict';

// Window messages (the numbers of the Windows program) and the page's own.
const WM_SIZE = 5, WM_HELP = 83, WM_CONTEXTMENU = 123, WM_COMMAND = 273;
const WM_MOUSEMOVE = 512, WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514, MK_LBUTTON = 1;
const IDOK = 1, IDCANCEL = 2, MFS_CHECKED = 8;
const FVIRTKEY = 1, FSHIFT = 4, FCONTROL = 8, FALT = 16;
const WEB_BOX_ANSWER = 0x8001, WEB_MENU_CLOSED = 0x8002, WEB_CLOSE_REQUEST = 0x8003;
const WEB_RESTORE_UPLOAD = 0x8005;
const SAVED_GAME = ['zlines.dat', 'zcircles.dat', 'zclicks.dat'];
const STORAGE_PREFIX = 'vennix:';

const VennixPage = (() => {
  const page = {
    log: [],              // what the page was asked to do, for tests
    firstShowAt: null,    // performance.now() of the first board on screen
    lastShowMs: 0,        // time the last show took to draw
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
  const screen = visible.getContext('2d', { alpha: false });
  let ratio = window.devicePixelRatio || 1;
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

  function fitVisible() {
    ratio = window.devicePixelRatio || 1;
    const w = window.innerWidth, h = window.innerHeight;
    visible.style.width = w + 'px';
    visible.style.height = h + 'px';
    visible.width = Math.max(1, Math.round(w * ratio));
    visible.height = Math.max(1, Math.round(h * ratio));
    copyToScreen();
  }

  function copyToScreen() {
    screen.setTransform(1, 0, 0, 1, 0, 0);
    screen.fillStyle = '#d3d3d3';
    screen.fillRect(0, 0, visible.width, visible.height);
    if (!VennixPixels.repaint(screen)) screen.drawImage(buffer, 0, 0);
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
  page.draw = (heap, start, count) => {
    const began = performance.now();
    const end = start + count;
    let i = start, shown = false;
    while (i < end) {
      switch (heap[i]) {
        case 1: resize(heap[i + 1], heap[i + 2]); i += 3; break;
        case 2:
          ink.fillStyle = css(heap[i + 1]);
          ink.fillRect(0, 0, bufferWidth, bufferHeight);
          i += 2;
          break;
        case 3: {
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
        case 4: {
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
        case 5: {
          const id = heap[i + 1];
          const font = { ascent: heap[i + 2], textHeight: heap[i + 3], lineHeight: heap[i + 4] };
          [font.css, i] = text(heap, i + 5);
          fonts[id] = font;
          break;
        }
        case 6: {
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
        case 7: shown = true; i += 1; break;
        case 8: i = VennixPixels.put(screen, heap, i); shown = 'pixels'; break;  // raster-pixels.js
        default: i = end;  // an unknown code: the rest cannot be read
      }
    }
    if (shown) {
      if (shown !== 'pixels') copyToScreen();
      page.lastShowMs = performance.now() - began;
      if (page.firstShowAt === null) page.firstShowAt = performance.now();
    }
  };

  page.clientWidth = () => window.innerWidth;
  page.pixelRatio = () => ratio;  // device pixels per board pixel
  page.clientHeight = () => window.innerHeight;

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

  function highlight(index) {
    const rows = menuElement.querySelectorAll('[role^="menuitem"]');
    rows.forEach((row, k) => row.classList.toggle('active', k === index));
    menuActive = index;
  }

  page.menuShow = (x, y) => {
    if (menuElement) return;
    if (x === -1 && y === -1) [x, y] = pointer || [0, 0];
    menuLayer = document.createElement('div');
    menuLayer.className = 'vennix-menu-layer';
    menuLayer.style.cssText = 'position:fixed;inset:0;z-index:9';
    menuLayer.addEventListener('pointerdown', (e) => { if (e.target === menuLayer) closeMenu(0); });
    menuLayer.addEventListener('contextmenu', (e) => e.preventDefault());
    menuElement = document.createElement('div');
    menuElement.className = 'vennix-menu';
    menuElement.setAttribute('role', 'menu');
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
        const mark = document.createElement('span');
        mark.className = 'check';
        mark.textContent = checked ? '\u2713' : '';
        const label = document.createElement('span');
        label.textContent = item.text;
        row.append(mark, label);
        const index = selectable.length;
        selectable.push(item);
        row.addEventListener('pointerenter', () => highlight(index));
        row.addEventListener('pointerup', (e) => { if (e.button === 0 || e.button === 2) closeMenu(item.command); });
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
  const writeError = (e) => (e && e.name === 'QuotaExceededError' ? 61 : 70);

  page.fileExists = (name) => {
    try { return localStorage.getItem(storageKey(name)) !== null; } catch (e) { return false; }
  };
  page.fileRead = (heapU8, heap32, name, pData, pSize) => {
    let s;
    try { s = localStorage.getItem(storageKey(name)); } catch (e) { return 70; }
    if (s === null) return 53;
    const p = Module._malloc(Math.max(s.length, 1));
    if (!p) return 61;
    for (let k = 0; k < s.length; k++) heapU8[p + k] = s.charCodeAt(k) & 255;
    heap32[pData >> 2] = p;
    heap32[pSize >> 2] = s.length;
    return 0;
  };
  page.fileWrite = (heapU8, name, p, length) => {
    try {
      localStorage.setItem(storageKey(name), bytesToText(heapU8.subarray(p, p + length)));
      return 0;
    } catch (e) { return writeError(e); }
  };
  page.fileDelete = (name) => {
    try { localStorage.removeItem(storageKey(name)); return 0; } catch (e) { return 70; }
  };
  // One step of this thread: the page cannot be closed half-way through it.
  page.fileReplace = (from, to) => {
    try {
      const s = localStorage.getItem(storageKey(from));
      if (s === null) return 53;
      localStorage.setItem(storageKey(to), s);
      localStorage.removeItem(storageKey(from));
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
    if (replaced && !restored) putBack(replaced);
    replaced = null;
  };
  async function upload(files) {
    const byName = new Map([...files].map((f) => [f.name.toLowerCase(), f]));
    const chosen = SAVED_GAME.map((name) => byName.get(name));
    if (chosen.some((f) => !f)) {
      status('Choose the three files of a saved game: ' + SAVED_GAME.join(', ') + '.');
      return;
    }
    const texts = await Promise.all(chosen.map(async (f) => bytesToText(new Uint8Array(await f.arrayBuffer()))));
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
  function inside(e) {
    const x = Math.floor(e.clientX), y = Math.floor(e.clientY);
    return x >= 0 && y >= 0 && x < window.innerWidth && y < window.innerHeight ? [x, y] : null;
  }

  function hideHelp() { document.getElementById('help').hidden = true; }

  // The help line goes with the first press on the board, or after a while.
  setTimeout(hideHelp, 15000);
  visible.addEventListener('pointerdown', (e) => {
    pointer = [Math.floor(e.clientX), Math.floor(e.clientY)];
    hideHelp();
    if (e.button !== 0) return;
    visible.setPointerCapture(e.pointerId);
    const p = inside(e);
    if (p) post(WM_LBUTTONDOWN, MK_LBUTTON, pack(p[0], p[1]));
    e.preventDefault();
  });
  visible.addEventListener('pointermove', (e) => {
    pointer = [Math.floor(e.clientX), Math.floor(e.clientY)];
    const p = inside(e);
    if (p) post(WM_MOUSEMOVE, (e.buttons & 1) ? MK_LBUTTON : 0, pack(p[0], p[1]));
  });
  visible.addEventListener('pointerup', (e) => {
    const p = inside(e);
    if (!p) return;
    if (e.button === 0) post(WM_LBUTTONUP, (e.buttons & 1) ? MK_LBUTTON : 0, pack(p[0], p[1]));
    // As on Windows, the menu request follows the release of the right button.
    else if (e.button === 2) post(WM_CONTEXTMENU, 0, pack(p[0], p[1]));
  });
  window.addEventListener('contextmenu', (e) => e.preventDefault());

  window.addEventListener('keydown', (e) => {
    if (!running) return;
    if (box) { boxKey(e); return; }
    if (menuElement) { menuKey(e); return; }
    if (e.target && e.target.closest && e.target.closest('#help') && (e.key === 'Enter' || e.key === ' ')) return;
    const held = (e.shiftKey ? FSHIFT : 0) | (e.ctrlKey ? FCONTROL : 0) | (e.altKey ? FALT : 0);
    const vk = virtualKey(e);
    const shortcut = vk ? shortcutFor(vk, held) : null;
    if (shortcut) {
      post(WM_COMMAND, (1 << 16) | shortcut.command, 0);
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
      case 'F1': {
        const help = document.getElementById('help');
        help.hidden = !help.hidden;
        post(WM_HELP, 0, 0);
        break;
      }
      case 'Enter': post(WM_COMMAND, IDOK, 0); break;
      case 'Escape': hideHelp(); post(WM_COMMAND, IDCANCEL, 0); break;
      case 'ContextMenu': post(WM_CONTEXTMENU, 0, pack(-1, -1)); break;
      case 'F10':
        if (held !== FSHIFT) return;
        post(WM_CONTEXTMENU, 0, pack(-1, -1));
        break;
      default: return;
    }
    e.preventDefault();
  });

  window.addEventListener('resize', () => {
    fitVisible();
    if (ready && running) Module._vennix_resize(window.innerWidth, window.innerHeight);
  });

  // Closing or reloading the page ends the run as the close button does, so
  // the settings are written before the page goes.
  window.addEventListener('pagehide', () => {
    if (ready && running && !box) Module._vennix_page_closing();
  });

  document.getElementById('help-close').addEventListener('click', hideHelp);
  document.getElementById('download').addEventListener('click', download);
  document.getElementById('upload').addEventListener('change', (e) => {
    upload(e.target.files);
    e.target.value = '';
  });

  fitVisible();
  visible.focus();
  page.setReady = () => { ready = true; };
  page.status = status;
  return page;
})();

var Module = {
  onRuntimeInitialized() { VennixPage.setReady(); },
  onExit(code) { VennixPage.ended(code); },
  print(text) { console.log(text); },
  printErr(text) { console.warn(text); },
};
