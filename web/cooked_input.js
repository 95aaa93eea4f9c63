// What a terminal's line discipline gives a program in cooked mode, and the
// log of what the program has written.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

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
    // echo(text) shows text in the terminal; onLine(text) hears of each line
    // finished, onDeliver() of each piece of a line the program takes.
    constructor(echo, onLine, onDeliver) {
      this.echo = echo;
      this.onLine = onLine;
      this.onDeliver = onDeliver;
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

    // Nothing typed on the line being edited, and no line waiting.
    idle() {
      return this.line === '' && this.queue.length === 0;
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
      this.onLine(text);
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
      this.onDeliver();
      deliver(taken);
    }

    close() {
      this.closed = true;
      this.waiting = null;
    }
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

  Object.assign(L, { CookedInput, OutputLog });
})(window.Linklist);
