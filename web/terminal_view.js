// The terminal (xterm.js): its font, colours and size, its background
// once the program paints it, its box shown or folded, and the keys that
// leave it.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // Latin text in a monospace face, Chinese in a CJK one, so that the menu
  // never shows boxes; the system's own fonts come first where present.
  const FONT_STACK = [
    '"DejaVu Sans Mono"',
    'Menlo',
    'Consolas',
    '"Noto Sans Mono CJK SC"',
    '"Noto Sans CJK SC"',
    '"Source Han Sans SC"',
    '"Microsoft YaHei"',
    '"PingFang SC"',
    'monospace',
  ].join(', ');

  const FONT_SIZE = 16;
  const BIG_FONT_SIZE = 24;
  const MIN_FONT_SIZE = 6;
  const MIN_COLUMNS = 80;

  // The program's colours with a palette in which each text colour it uses
  // (bright white, green and yellow) stands out from its blue by at least
  // 4.5 to 1, the contrast WCAG AA asks of text.
  const THEME = {
    background: '#000000',
    foreground: '#f0f0f0',
    cursor: '#f0f0f0',
    black: '#000000',
    red: '#c01c28',
    green: '#26a269',
    yellow: '#a2734c',
    blue: '#1a35a8',
    magenta: '#a347ba',
    cyan: '#2aa1b3',
    white: '#d0cfcc',
    brightBlack: '#5e5c64',
    brightRed: '#ff9a9a',
    brightGreen: '#5cf27a',
    brightYellow: '#ffff55',
    brightBlue: '#8ca0ff',
    brightMagenta: '#ff8cff',
    brightCyan: '#6ef6ff',
    brightWhite: '#ffffff',
  };

  const terminal = new Terminal({
    fontFamily: FONT_STACK,
    fontSize: FONT_SIZE,
    convertEol: true, // the program ends its lines with LF alone
    cursorBlink: true,
    scrollback: 5000,
    theme: THEME,
    screenReaderMode: L.screenReader,
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.open(document.getElementById('terminal'));

  // Once the program has painted the screen ("color 1f"), the terminal's
  // own background takes the same colour, as a console's does: rows that
  // the terminal adds when it reflows or grows then show it too, never black
  // stripes across the blue.
  function paintBackground(on) {
    if (S.painted === on) {
      return;
    }
    S.painted = on;
    terminal.options.theme = on ? Object.assign({}, THEME, { background: THEME.blue }) : THEME;
    document.body.classList.toggle('painted', on);
  }

  // ESC [ 2 J, the erase of the whole display that the painting ends with.
  function erasesDisplay(bytes) {
    for (let i = bytes.indexOf(0x1b); i >= 0 && i + 3 < bytes.length; i = bytes.indexOf(0x1b, i + 1)) {
      if (bytes[i + 1] === 0x5b && bytes[i + 2] === 0x32 && bytes[i + 3] === 0x4a) {
        return true;
      }
    }
    return false;
  }

  // The terminal fills its box; in a narrow window the font shrinks so that
  // 80 columns still fit and the program's lines never wrap. A folded
  // terminal keeps its size until it shows again.
  function fitTerminal() {
    if (document.getElementById('terminal').clientWidth === 0) {
      return;
    }
    const base = L.bigView ? BIG_FONT_SIZE : FONT_SIZE;
    let size = base;
    terminal.options.fontSize = size;
    let proposed = fit.proposeDimensions();
    if (proposed && proposed.cols < MIN_COLUMNS) {
      size = Math.max(MIN_FONT_SIZE, Math.floor((4 * base * proposed.cols) / MIN_COLUMNS) / 4);
      terminal.options.fontSize = size;
      proposed = fit.proposeDimensions();
      while (proposed && proposed.cols < MIN_COLUMNS && size > MIN_FONT_SIZE) {
        size -= 0.25;
        terminal.options.fontSize = size;
        proposed = fit.proposeDimensions();
      }
    }
    fit.fit();
  }
  fitTerminal();
  // The box changes with the window, and when the start form opens or the
  // lesson beside it shows.
  new ResizeObserver(() => fitTerminal()).observe(document.getElementById('terminal'));

  function showTerminal(shown) {
    const hadFocus = E.terminalBox.contains(document.activeElement);
    E.terminalBox.hidden = !shown;
    E.terminalToggle.setAttribute('aria-expanded', String(shown));
    if (!shown && hadFocus && !L.focusLesson()) {
      // The control the program waits for is turned on by its wait event.
      E.terminalToggle.focus();
      S.focusLessonAtWait = true;
    }
  }
  E.terminalToggle.addEventListener('click', () => {
    showTerminal(E.terminalBox.hidden);
    if (!E.terminalBox.hidden) {
      E.terminalBox.scrollIntoView({ block: 'nearest' });
    }
  });

  // xterm.js's own live region (?sr) reads every row the steps write; the
  // lesson's region says the step instead, so the terminal's is quiet from
  // the first step until the program waits at a prompt again.
  function terminalSpeaks(speaks) {
    const region = document.querySelector('#terminal .live-region');
    if (region) {
      region.setAttribute('aria-live', speaks ? 'assertive' : 'off');
    }
  }

  // The controls that Tab reaches, in the page's order.
  function tabbable() {
    return [...document.querySelectorAll('button, input, select, textarea, summary, [tabindex]')].filter(
      (element) =>
        element.tabIndex >= 0 &&
        !element.disabled &&
        element.getClientRects().length > 0 &&
        (element.tagName === 'SUMMARY' || !element.closest('details:not([open])'))
    );
  }

  // Moves the focus to the control after (1) or before (-1) element, round
  // the page's end.
  function focusBeside(element, direction) {
    const all = tabbable();
    const at = all.indexOf(element);
    if (all.length > 0) {
      all[(at + direction + all.length + (at < 0 && direction < 0 ? 1 : 0)) % all.length].focus();
    }
  }

  // Escape, F6, and Tab on an empty line leave the terminal; Tab on a line
  // with text in it is typed, as at a terminal.
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown' || event.ctrlKey || event.altKey || event.metaKey) {
      return true;
    }
    const tab = event.key === 'Tab' && (!S.input || S.input.idle());
    if (!tab && event.key !== 'Escape' && event.key !== 'F6') {
      return true;
    }
    event.preventDefault();
    if (tab) {
      focusBeside(terminal.textarea, event.shiftKey ? -1 : 1);
    } else if (!L.focusLesson()) {
      focusBeside(terminal.textarea, 1);
    }
    return false;
  });
  terminal.textarea.setAttribute('aria-describedby', 'terminal-hint');

  Object.assign(L, { terminal, paintBackground, erasesDisplay, showTerminal, terminalSpeaks });
})(window.Linklist);
