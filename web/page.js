// Runs linklist-demo (linklist-demo.js, WebAssembly) in a terminal in the
// page. The terminal is xterm.js; this script gives it what a terminal's line
// discipline gives a program in cooked mode, starts the program with the
// options from the page's address, and offers to start it again once it has
// ended.
'use strict';

(function () {
  performance.mark('linklist-page-script'); // every script before this one is loaded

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
  const MIN_FONT_SIZE = 8;
  const MIN_COLUMNS = 80;

  // East Asian wide characters take two columns of the terminal.
  function isWide(codePoint) {
    return (
      (codePoint >= 0x1100 && codePoint <= 0x115f) ||
      (codePoint >= 0x2e80 && codePoint <= 0xa4cf) ||
      (codePoint >= 0xac00 && codePoint <= 0xd7a3) ||
      (codePoint >= 0xf900 && codePoint <= 0xfaff) ||
      (codePoint >= 0xfe30 && codePoint <= 0xfe4f) ||
      (codePoint >= 0xff00 && codePoint <= 0xff60) ||
      (codePoint >= 0xffe0 && codePoint <= 0xffe6) ||
      (codePoint >= 0x20000 && codePoint <= 0x3fffd)
    );
  }

  // Cooked-mode input, as a terminal's line discipline gives it: typed
  // characters echo, Backspace erases the last one, Ctrl-U the whole line,
  // Enter sends the line, Ctrl-D sends what is typed so far, and on an empty
  // line ends input. Text typed or pasted while the program is busy waits in
  // line, and each line is echoed when the program takes it in, so a pasted
  // script reads like the same lines typed at each prompt.
  class CookedInput {
    constructor(echo) {
      this.echo = echo;
      this.encoder = new TextEncoder();
      this.queue = []; // finished lines: {bytes, text, echoed, end}
      this.line = ''; // the line being edited
      this.waiting = null; // the program's pending read: {size, deliver}
      this.afterCarriageReturn = false;
      this.closed = false;
    }

    // Keys and pasted text from the terminal.
    receive(data) {
      // A key that sends an escape sequence (arrows, function keys) has no
      // meaning on a cooked line.
      if (this.closed || (data.length > 1 && data[0] === '\x1b')) {
        return;
      }
      for (const ch of data) {
        this.take(ch);
      }
      this.serve();
    }

    take(ch) {
      const pairedLineFeed = ch === '\n' && this.afterCarriageReturn;
      this.afterCarriageReturn = ch === '\r';
      if (pairedLineFeed) {
        return;
      }
      switch (ch) {
        case '\r':
        case '\n':
          this.finishLine(this.line + '\n');
          break;
        case '\x7f':
        case '\b':
          this.erase();
          break;
        case '\x15': // Ctrl-U
          while (this.line !== '') {
            this.erase();
          }
          break;
        case '\x04': // Ctrl-D
          this.finishLine(this.line);
          break;
        default:
          if (ch >= ' ' || ch === '\t') {
            this.line += ch;
            if (this.lineShown()) {
              this.echo(ch);
            }
          }
      }
    }

    // The line being edited is on the screen while the program waits for it.
    lineShown() {
      return this.waiting !== null && this.queue.length === 0;
    }

    erase() {
      if (this.line === '') {
        return;
      }
      const characters = Array.from(this.line);
      const last = characters.pop();
      this.line = characters.join('');
      if (this.lineShown()) {
        this.echo(isWide(last.codePointAt(0)) ? '\b\b  \b\b' : '\b \b');
      }
    }

    // Text ending in a line feed, or what Ctrl-D sent (empty: end of input).
    finishLine(text) {
      const echoed = this.lineShown();
      if (echoed && text.endsWith('\n')) {
        this.echo('\r\n');
      }
      this.queue.push({ bytes: this.encoder.encode(text), text, echoed, end: text === '' });
      this.line = '';
    }

    // The program asks for up to size bytes; deliver(bytes) may come later.
    read(size, deliver) {
      this.waiting = { size, deliver };
      if (this.queue.length === 0) {
        this.echo(this.line); // typed while the program was busy
      }
      this.serve();
    }

    serve() {
      if (this.waiting === null || this.queue.length === 0) {
        return;
      }
      const { size, deliver } = this.waiting;
      const entry = this.queue[0];
      if (!entry.echoed) {
        this.echo(entry.text.endsWith('\n') ? entry.text.slice(0, -1) + '\r\n' : entry.text);
        entry.echoed = true;
      }
      const taken = entry.bytes.subarray(0, size);
      entry.bytes = entry.bytes.subarray(taken.length);
      if (entry.bytes.length === 0) {
        this.queue.shift();
      }
      this.waiting = null;
      deliver(taken);
    }

    close() {
      this.closed = true;
      this.waiting = null;
    }
  }

  // index.html?lang=en&seed=42&steps gives --lang=en --seed=42 --steps: each
  // parameter becomes one argument, and the program's own option parser
  // accepts or refuses it as it does on the command line.
  function programArguments(search) {
    const decode = (text) => {
      try {
        return decodeURIComponent(text.replace(/\+/g, ' '));
      } catch (e) {
        return text;
      }
    };
    return search
      .replace(/^\?/, '')
      .split('&')
      .filter((part) => part !== '')
      .map((part) => {
        const equals = part.indexOf('=');
        return equals < 0
          ? '--' + decode(part)
          : '--' + decode(part.slice(0, equals)) + '=' + decode(part.slice(equals + 1));
      });
  }

  // What the program has written, for scripts that drive the page: the last
  // part of it as text, and how many characters came before that part.
  class OutputLog {
    constructor(limit) {
      this.limit = limit;
      this.decoder = new TextDecoder();
      this.text = '';
      this.dropped = 0;
    }

    add(bytes) {
      this.text += this.decoder.decode(bytes, { stream: true });
      if (this.text.length > 2 * this.limit) {
        const cut = this.text.length - this.limit;
        this.text = this.text.slice(cut);
        this.dropped += cut;
      }
    }
  }

  const terminal = new Terminal({
    fontFamily: FONT_STACK,
    fontSize: FONT_SIZE,
    convertEol: true, // the program ends its lines with LF alone
    cursorBlink: true,
    scrollback: 5000,
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.open(document.getElementById('terminal'));

  // The terminal fills its box; in a narrow window the font shrinks so that
  // the terminal keeps MIN_COLUMNS columns, a standard terminal's width, in
  // which every line of the menu fits.
  function fitTerminal() {
    terminal.options.fontSize = FONT_SIZE;
    const proposed = fit.proposeDimensions();
    if (proposed && proposed.cols < MIN_COLUMNS) {
      terminal.options.fontSize = Math.max(
        MIN_FONT_SIZE,
        Math.floor((FONT_SIZE * proposed.cols) / MIN_COLUMNS)
      );
    }
    fit.fit();
  }
  fitTerminal();
  window.addEventListener('resize', fitTerminal);

  const statusText = document.getElementById('status-text');
  const restartButton = document.getElementById('restart');

  let input = null;
  let log = null;
  let run = 0; // counts the program's runs in this page

  function showState(state, message) {
    document.body.dataset.state = state;
    statusText.textContent = message;
    restartButton.hidden = state !== 'ended';
  }

  function showEnd(message) {
    performance.mark('linklist-ended');
    input.close();
    showState('ended', message);
    restartButton.focus();
  }

  function start() {
    run += 1;
    const thisRun = run;
    showState('running', 'linklist-demo is running. 程序运行中。');
    terminal.reset();
    terminal.focus();
    input = new CookedInput((text) => terminal.write(text));
    log = new OutputLog(1 << 16);
    let firstRead = true;
    const ended = (message) => {
      if (thisRun === run) {
        showEnd(message);
      }
    };
    window.linklistPage.log = log;
    createLinklistDemo({
      arguments: programArguments(window.location.search),
      // Standard output goes through webConsoleWrite; these two take what the
      // C library writes itself, standard error included, line by line.
      print: (line) => terminal.write(line + '\n'),
      printErr: (line) => terminal.write(line + '\n'),
      webConsoleWrite: (bytes) => {
        log.add(bytes);
        terminal.write(bytes);
      },
      webConsoleRead: (size, deliver) => {
        if (firstRead) {
          firstRead = false;
          terminal.write('', () =>
            requestAnimationFrame(() => performance.mark('linklist-first-menu'))
          );
        }
        input.read(size, deliver);
      },
      onExit: (status) => ended('The program has ended (exit status ' + status + '). 程序已结束。'),
      onAbort: (what) => ended('The program stopped with an error: ' + what),
    }).catch((error) => ended('The program could not start: ' + error));
  }

  window.linklistPage = { terminal, log: null, programArguments };
  terminal.onData((data) => input.receive(data));
  restartButton.addEventListener('click', start);
  start();
})();
