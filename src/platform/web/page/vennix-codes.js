// Puzzle codes on the page: the address follows the puzzle on the board
// (".../#CODE"), an address opened or edited to end in a code starts that
// puzzle, Ctrl+C copies a link to the puzzle and the toolbar's Share offers
// the system's share sheet where the browser has one. Ctrl+V hands the
// pasted text to the program, which starts the code in it or says why not.
'use strict';

(() => {
  const page = VennixPage;
  let pasted = null;     // text of the last paste, until the program takes it
  let shareNext = false; // the next copy was asked for by Share
  let shown = '';        // code of the puzzle on the board

  const address = () => location.href.split('#')[0];
  const link = (code) => address() + '#' + code;

  // The code the address ends in, as the player may have typed it.
  page.addressCode = () => {
    try { return decodeURIComponent(location.hash.replace(/^#/, '')); } catch (e) { return location.hash.slice(1); }
  };

  page.takePasted = () => {
    const text = pasted;
    pasted = null;
    return text;
  };

  // The program started a puzzle: the address names it, without a new entry
  // in the browser's history for every game.
  page.puzzleShown = (code) => {
    shown = code;
    page.log.push(`address:${code}`);
    try { history.replaceState(history.state, '', code ? link(code) : address()); } catch (e) { /* a file: page may refuse */ }
  };

  function copyLink(url) {
    const offer = () => page.status('Link to this puzzle: ' + url);
    if (!navigator.clipboard || !navigator.clipboard.writeText) { offer(); return; }
    navigator.clipboard.writeText(url).catch(offer);
  }

  // The program's answer to Copy Code (Ctrl+C or Share).
  page.copyCode = (code) => {
    const url = link(code);
    page.log.push(`copy:${code}`);
    const share = shareNext;
    shareNext = false;
    if (share && navigator.share) {
      navigator.share({ title: document.title, url }).catch((e) => {
        if (!e || e.name !== 'AbortError') copyLink(url);
      });
      return;
    }
    copyLink(url);
  };

  // The toolbar's Share button.
  page.share = () => {
    shareNext = true;
    page.post(WM_COMMAND, IDM_COPYCODE, 0);
  };

  function startText(text) {
    pasted = text;
    page.post(WM_COMMAND, IDM_PASTECODE, 0);
  }

  // Ctrl+V reaches here, not as a shortcut: only the paste itself carries
  // the clipboard's text without asking the player for permission.
  document.addEventListener('paste', (e) => {
    const text = e.clipboardData ? e.clipboardData.getData('text') : '';
    page.log.push('paste');
    startText(text);
    e.preventDefault();
  });

  window.addEventListener('hashchange', () => {
    const code = page.addressCode();
    if (code && code !== shown) startText(code);
  });
})();
