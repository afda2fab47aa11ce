// Where the page keeps the program's files, and how a second tab of the page
// shares them.
//
// Files live in the origin's localStorage, one entry per name. Every tab of
// the page reads the settings at its start and writes them as it goes; the
// last writer would win. So a tab's write of the settings file is merged with
// what is stored: a key this tab has not changed since it read the file keeps
// the stored value (another tab may have changed it), a key this tab changed
// takes its value, and a record both changed keeps the better (lower) time.
// A tab that plays alone writes exactly the program's bytes.
//
// The puzzle in progress is the tab's own: while the program keeps it
// (VennixStorage.progress(true)), the saved game's files go to this tab's
// sessionStorage, which outlives a reload and a tab the browser discarded,
// and no other tab sees them.
'use strict';

const VennixStorage = (() => {
  const SETTINGS = 'vennix.ini';
  const RECORDS = ['RecordEasy', 'RecordMedium', 'RecordHard'];
  let base = null;        // key -> value text as this tab's program started with
  let keeping = false;    // the saved game's files go to the tab's own storage
  let scratch = null;     // while the program tells its settings: what it writes

  // The file as lines of text, in the encoding it came in (bytes kept one
  // per character): UTF-16 little endian with its mark, or single bytes.
  function parse(raw) {
    const utf16 = raw.length >= 2 && raw.charCodeAt(0) === 0xFF && raw.charCodeAt(1) === 0xFE;
    let text = raw;
    if (utf16) {
      text = '';
      for (let k = 2; k + 1 < raw.length; k += 2) text += String.fromCharCode(raw.charCodeAt(k) | (raw.charCodeAt(k + 1) << 8));
    }
    const lines = text.split('\r\n');
    const values = new Map();
    for (const line of lines) {
      const at = line.indexOf('=');
      if (at > 0 && !line.startsWith('[')) values.set(line.slice(0, at), line.slice(at + 1));
    }
    return { utf16, lines, values };
  }
  function unparse(utf16, lines) {
    const text = lines.join('\r\n');
    if (!utf16) return text;
    let raw = '\xFF\xFE';
    for (let k = 0; k < text.length; k++) {
      const c = text.charCodeAt(k);
      raw += String.fromCharCode(c & 255, c >> 8);
    }
    return raw;
  }
  const number = (v) => { const n = Number(String(v).trim()); return Number.isFinite(n) ? n : Infinity; };

  // What to store for the settings text `mine` that this tab writes.
  function merged(name, mine) {
    if (name !== SETTINGS) return mine;
    if (scratch) {
      base = parse(mine).values;
      return mine;
    }
    let theirs = null;
    try { theirs = localStorage.getItem('vennix:' + name); } catch (e) { return mine; }
    const own = parse(mine);
    if (base === null) base = new Map();
    // A value this tab never read is the one it first writes.
    for (const [k, v] of own.values) if (!base.has(k)) base.set(k, v);
    if (theirs === null || theirs === mine) return mine;
    const other = parse(theirs);
    const lines = own.lines.map((line) => {
      const at = line.indexOf('=');
      if (at <= 0 || line.startsWith('[')) return line;
      const key = line.slice(0, at), value = line.slice(at + 1);
      if (!other.values.has(key)) return line;
      const stored = other.values.get(key);
      const mineChanged = value !== base.get(key), theirsChanged = stored !== base.get(key);
      if (RECORDS.includes(key) && theirsChanged && number(stored) < number(value)) return key + '=' + stored;
      if (!mineChanged) return key + '=' + stored;
      return line;
    });
    // Keys only the other tab wrote stay, before the file's last line break.
    const extra = [...other.values].filter(([k]) => !own.values.has(k)).map(([k, v]) => k + '=' + v);
    if (extra.length) {
      const end = lines.length && lines[lines.length - 1] === '' ? lines.length - 1 : lines.length;
      lines.splice(end, 0, ...extra);
    }
    return unparse(own.utf16, lines);
  }

  return {
    // The storage that holds the file `name` now.
    area(name) {
      if (scratch && name.startsWith(SETTINGS)) {
        return {
          getItem: (k) => (scratch.has(k) ? scratch.get(k) : localStorage.getItem(k)),
          setItem: (k, v) => { scratch.set(k, v); },
          removeItem: (k) => { scratch.set(k, null); },
        };
      }
      return keeping && !name.startsWith(SETTINGS) ? sessionStorage : localStorage;
    },
    // The program writes its settings as it has them at its start (true ...
    // false): they become this tab's own view, and nothing is stored.
    capture(on) { scratch = on ? new Map() : null; },
    noteRead(name, raw) {
      if (name === SETTINGS && base === null && raw !== null) base = parse(raw).values;
    },
    merged,
    // `clock`: whether the clock of the puzzle being kept runs.
    progress(on, clock) {
      keeping = !!on;
      if (clock !== undefined) try { sessionStorage.setItem('vennix-progress-clock', clock ? '1' : '0'); } catch (e) { /* kept without */ }
    },
    clockRan() {
      try { return sessionStorage.getItem('vennix-progress-clock') !== '0'; } catch (e) { return true; }
    },
    hasProgress() {
      try { return sessionStorage.getItem('vennix:zsaved.set') !== null || sessionStorage.getItem('vennix:zclicks.dat') !== null; } catch (e) { return false; }
    },
  };
})();
