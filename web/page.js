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
  const BIG_FONT_SIZE = 24;
  const MIN_FONT_SIZE = 6;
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

  // The page's address: its parameters in their order, each as written.
  // A parameter without '=' has the value null.
  function decodeParam(text) {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (e) {
      return text;
    }
  }

  function parseSearch(search) {
    return search
      .replace(/^\?/, '')
      .split('&')
      .filter((part) => part !== '')
      .map((raw) => {
        const equals = raw.indexOf('=');
        return equals < 0
          ? { name: decodeParam(raw), value: null, raw }
          : { name: decodeParam(raw.slice(0, equals)), value: decodeParam(raw.slice(equals + 1)), raw };
      });
  }

  function searchOf(params) {
    return params.length === 0 ? '' : '?' + params.map((param) => param.raw).join('&');
  }

  // Commas and the like stay as they are, so that the address stays
  // readable: list=5,-3,8. A surrogate without its pair (pasted text can hold
  // one) has no UTF-8 form: it is written as U+FFFD instead of making
  // encodeURIComponent throw at every later update of the address.
  const unpairedSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  const encodeParam = (text) =>
    encodeURIComponent(text.replace(unpairedSurrogate, '\uFFFD')).replace(/%(2C|3A|40|2F)/g, (m) =>
      decodeURIComponent(m)
    );

  function makeParam(name, value) {
    const raw = value === null ? encodeParam(name) : encodeParam(name) + '=' + encodeParam(value);
    return { name, value, raw };
  }

  // The parameters with `name` set to value (in the place of its first
  // occurrence), or removed when value is undefined.
  function withParam(params, name, value) {
    const result = [];
    let placed = false;
    for (const param of params) {
      if (param.name !== name) {
        result.push(param);
      } else if (!placed && value !== undefined) {
        result.push(makeParam(name, value));
        placed = true;
      }
    }
    if (!placed && value !== undefined) {
      result.push(makeParam(name, value));
    }
    return result;
  }

  function paramValue(params, name) {
    const found = params.find((param) => param.name === name);
    return found === undefined ? undefined : found.value;
  }

  // The page's own parameters, which the program never sees: big (the
  // projector view), sr (xterm.js's screen-reader mode) and replay (the lines
  // to type again).
  const PAGE_PARAMS = new Set(['big', 'sr', 'replay']);

  // index.html?lang=en&seed=42&steps gives --lang=en --seed=42 --steps: each
  // parameter but the page's own becomes one argument, and the program's own
  // option parser accepts or refuses it as it does on the command line.
  function programArguments(search) {
    return parseSearch(search)
      .filter((param) => !PAGE_PARAMS.has(param.name))
      .map((param) => '--' + param.name + (param.value === null ? '' : '=' + param.value));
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

  // ------------------------------------------------------------ the terminal

  const pageParams = parseSearch(window.location.search);
  const bigView = paramValue(pageParams, 'big') !== undefined;
  const screenReader = paramValue(pageParams, 'sr') !== undefined;
  if (bigView) {
    document.body.classList.add('big');
  }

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
    screenReaderMode: screenReader,
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.open(document.getElementById('terminal'));

  // Once the program has painted the screen ("color 1f"), the terminal's
  // own background takes the same colour, as a console's does: rows that
  // the terminal adds when it reflows or grows then show it too, never black
  // stripes across the blue.
  let painted = false;
  function paintBackground(on) {
    if (painted === on) {
      return;
    }
    painted = on;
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
    const base = bigView ? BIG_FONT_SIZE : FONT_SIZE;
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

  // ------------------------------------------------------------ the page around it

  const byId = (id) => document.getElementById(id);
  const statusText = byId('status-text');
  const restartButton = byId('restart');
  const replayProgress = byId('replay-progress');
  const lesson = byId('lesson');
  const backButton = byId('back');
  const nextButton = byId('next');
  const runOnButton = byId('run-on');
  const skipButton = byId('skip');
  const stepButtons = [backButton, nextButton, skipButton, runOnButton];
  const speed = byId('speed');
  const speedLabel = byId('speed-label');
  const speedValue = byId('speed-value');
  const stepShown = byId('step-shown');
  const said = byId('said');
  const keysHint = byId('keys-hint');
  const terminalBox = byId('terminal-box');
  const terminalHint = byId('terminal-hint');
  const terminalToggle = byId('terminal-toggle');
  const shareButton = byId('share');
  const shareNote = byId('share-note');
  const form = byId('start-form');
  const quizBox = byId('quiz');
  const quizText = byId('quiz-text');
  const quizChoices = byId('quiz-choices');
  const quizAnswer = byId('quiz-answer');
  const quizAnswered = byId('quiz-answered');
  const quizFeedback = byId('quiz-feedback');
  const quizQuestion = byId('quiz-question');
  const quizDrawing = byId('quiz-drawing');
  const quizMore = byId('quiz-more');
  const quizHint = byId('quiz-hint');
  const downloadButton = byId('download');

  // The lesson takes the window's height under the tool bar, which wraps on
  // a narrow screen; the terminal keeps the size it has without the lesson.
  const barsObserver = new ResizeObserver(() => {
    document.documentElement.style.setProperty('--tools-height', byId('tools').offsetHeight + 'px');
    document.documentElement.style.setProperty('--status-height', byId('status').offsetHeight + 'px');
  });
  barsObserver.observe(byId('tools'));
  barsObserver.observe(byId('status'));

  const WORDS = {
    en: {
      back: 'Back',
      next: 'Next',
      runOn: 'Run on',
      hold: 'Pause',
      goOn: 'Go on',
      skip: 'Skip phase',
      pause: 'Pause between steps',
      ms: (ms) => ms + ' ms',
      step: (record) =>
        'Step ' + record.step + (record.phaseTitle ? ' (' + record.phaseTitle + ')' : '') + ': ' + record.text,
      question: 'Question: ',
      move: (number, attempt) => 'Move ' + number + (attempt > 1 ? ', try ' + attempt : '') + ': ',
      nodeHint: 'Or click the node marked with its letter in the drawing.',
      wrongDrawing: 'The lists after that move',
      download: 'Download results',
      terminal: 'Terminal',
      terminalHint: 'Terminal: Esc, or Tab on an empty line, leaves it.',
      keys:
        'Keys outside the terminal: Left goes back, Right or Enter goes on, S skips the phase, Space runs on, ' +
        '+ and - change the pause; at a question or a move, its letter answers.',
      replaying: 'Replaying the shared lesson without pauses…',
      results: 'After the steps: ',
    },
    zh: {
      back: '上一步',
      next: '下一步',
      runOn: '连续播放',
      hold: '暂停',
      goOn: '继续',
      skip: '跳过本阶段',
      pause: '步间停顿',
      ms: (ms) => ms + ' 毫秒',
      step: (record) =>
        '第 ' + record.step + ' 步' + (record.phaseTitle ? '（' + record.phaseTitle + '）' : '') + '：' + record.text,
      question: '题目：',
      move: (number, attempt) => '第 ' + number + ' 次操作' + (attempt > 1 ? '，第 ' + attempt + ' 次尝试' : '') + '：',
      nodeHint: '也可以点击图中标有字母的结点。',
      wrongDrawing: '这一操作之后的链表',
      download: '下载结果',
      terminal: '终端',
      terminalHint: '终端：按 Esc（或在空行按 Tab）离开。',
      keys: '终端之外的按键：左箭头后退，右箭头或 Enter 前进，S 跳过本阶段，空格连续播放，+ 和 - 调整停顿；答题或操作时按选项的字母。',
      replaying: '正在不停顿地重放分享的课程…',
      results: '步骤之后：',
    },
  };

  // The language of the page's own words: the run's, from its entry record;
  // before any, the language the program starts in.
  let language = 'zh';
  function setLanguage(lang) {
    language = lang === 'en' ? 'en' : 'zh';
    const words = WORDS[language];
    const tag = language === 'en' ? 'en' : 'zh-CN';
    for (const element of [lesson, terminalHint, terminalToggle]) {
      element.lang = tag;
    }
    backButton.textContent = words.back;
    nextButton.textContent = words.next;
    runOnButton.textContent = words.runOn;
    skipButton.textContent = words.skip;
    downloadButton.textContent = words.download;
    downloadButton.lang = tag;
    quizDrawing.setAttribute('aria-label', words.wrongDrawing);
    speedLabel.textContent = words.pause;
    speedValue.textContent = words.ms(speed.value);
    keysHint.textContent = words.keys;
    terminalHint.textContent = words.terminalHint;
    terminalToggle.textContent = words.terminal;
  }

  // The drawing and the growth charts load when first used: the first menu
  // needs neither. Calls made before a module has loaded wait for it, in
  // order.
  const scripts = new Map();
  function loadScript(src) {
    if (!scripts.has(src)) {
      scripts.set(
        src,
        new Promise((resolve, reject) => {
          const script = document.createElement('script');
          script.src = src;
          script.onload = resolve;
          script.onerror = reject;
          document.head.append(script);
        })
      );
    }
    return scripts.get(src);
  }
  function lazyModule(sources, make) {
    let made = null;
    let calls = null;
    return (method, ...args) => {
      if (made) {
        made[method](...args);
        return;
      }
      if (calls === null) {
        calls = [];
        sources
          .reduce((loaded, src) => loaded.then(() => loadScript(src)), Promise.resolve())
          .then(() => {
            made = make();
            calls.forEach(([name, given]) => made[name](...given));
            calls = null;
          });
      }
      calls.push([method, args]);
    };
  }
  let replaying = false; // the lines of a shared link are typed again
  let scorm = null; // the LMS's adapter (scorm.js), when the page reports to one
  const drawing = lazyModule(['drawing.js'], () =>
    window.LinklistDrawing.create(byId('drawing'), byId('drawing-text'), {
      big: bigView,
      moving: () => !replaying,
      choose: (index) => answer(letterOf(index)),
    })
  );
  const growthCharts = lazyModule(['drawing.js', 'growth.js'], () => window.LinklistGrowth.create(byId('growth')));

  // The pause between steps that run on, which the program asks for before
  // each: from the address's delay, else 300 ms, until the slider moves.
  const DEFAULT_PAUSE_MS = 300;
  {
    const delay = paramValue(pageParams, 'delay');
    const ms = /^\d{1,5}$/.test(delay || '') ? Number(delay) : DEFAULT_PAUSE_MS;
    if (ms > Number(speed.max)) {
      speed.max = String(ms);
    }
    speed.value = String(ms);
  }
  speed.addEventListener('input', () => setLanguage(language));
  const NUDGE_MS = 50; // what + and - change
  function nudgeSpeed(direction) {
    speed.value = String(Number(speed.value) + direction * NUDGE_MS);
    setLanguage(language);
  }

  // ------------------------------------------------------------ the lesson and the terminal

  // In step and quiz mode the drawing, the narration, the controls and the
  // code (the lesson) stand above the terminal once an entry's first step or
  // question comes. The terminal shows whenever the program waits at a
  // prompt or the menu; on a narrow screen it folds away at the first step
  // after one, and the button in the tool bar shows or hides it at any time.
  const narrowScreen = window.matchMedia('(max-width: 700px)');
  let lessonMode = false; // the run has step or quiz mode
  let atPrompt = true; // the program's last read was not for a step or a question
  let waitingFor = null; // what the program's last wait event was for, until a line is taken
  let focusLessonAtWait = false; // the focus was in the terminal when it folded
  let outputAtStep = 0; // where the program's output stood after the step shown, or the last line taken

  function showTerminal(shown) {
    const hadFocus = terminalBox.contains(document.activeElement);
    terminalBox.hidden = !shown;
    terminalToggle.setAttribute('aria-expanded', String(shown));
    if (!shown && hadFocus && !focusLesson()) {
      // The control the program waits for is turned on by its wait event.
      terminalToggle.focus();
      focusLessonAtWait = true;
    }
  }
  terminalToggle.addEventListener('click', () => {
    showTerminal(terminalBox.hidden);
    if (!terminalBox.hidden) {
      terminalBox.scrollIntoView({ block: 'nearest' });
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

  // The lesson begins: at an entry's first step or question after a prompt.
  function lessonBegins() {
    if (!atPrompt) {
      return;
    }
    atPrompt = false;
    lesson.hidden = false;
    terminalToggle.hidden = false;
    terminalSpeaks(false);
    if (narrowScreen.matches) {
      showTerminal(false);
    }
    if (!replaying) {
      window.scrollTo({ top: 0 });
    }
  }

  // The program reads a line that no step or question waits for: a prompt
  // of the entry, the pause after it, or the menu.
  function promptReached() {
    if (!lessonMode || atPrompt) {
      return;
    }
    atPrompt = true;
    if (!lesson.hidden) {
      // What the program wrote after the steps: the results and the cost.
      const text = log.text
        .slice(Math.max(0, outputAtStep - log.dropped))
        .replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
        .replace(/\s+/g, ' ')
        .trim();
      if (text !== '') {
        say(WORDS[language].results + text, false);
      }
    }
    terminalSpeaks(true);
    showTerminal(true);
    if (!replaying) {
      terminalBox.scrollIntoView({ block: 'nearest' });
    }
    // The focus goes back to the terminal from where the lesson took it.
    const active = document.activeElement;
    const taken = focusLessonAtWait && active === terminalToggle;
    if (!active || active === document.body || taken || stepButtons.includes(active) || quizChoices.contains(active)) {
      terminal.focus();
    }
    focusLessonAtWait = false;
  }

  // Where the focus goes from the terminal: the control the program waits
  // for, when it waits for one.
  function focusLesson() {
    const target = !nextButton.disabled ? nextButton : quizChoices.querySelector('button:not(:disabled)');
    if (target) {
      target.focus();
    }
    return target !== null;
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
    const tab = event.key === 'Tab' && (!input || input.idle());
    if (!tab && event.key !== 'Escape' && event.key !== 'F6') {
      return true;
    }
    event.preventDefault();
    if (tab) {
      focusBeside(terminal.textarea, event.shiftKey ? -1 : 1);
    } else if (!focusLesson()) {
      focusBeside(terminal.textarea, 1);
    }
    return false;
  });
  terminal.textarea.setAttribute('aria-describedby', 'terminal-hint');

  // ------------------------------------------------------------ the step controls

  // The step controls work only while the program waits for a step: its
  // last wait was for one, and it has written and taken nothing since.
  let stepWait = false;
  let focusedControl = null; // a step button that had the focus when they were turned off
  function setStepWait(waiting) {
    stepWait = waiting;
    if (!waiting && stepButtons.includes(document.activeElement)) {
      focusedControl = document.activeElement;
    }
    for (const button of stepButtons) {
      button.disabled = !waiting;
    }
    if (waiting && focusedControl && document.activeElement === document.body) {
      focusedControl.focus();
    }
    document.body.dataset.stepWait = waiting ? 'yes' : 'no';
  }

  // The lesson before an entry's first step (quiz and practice modes): its
  // first line the panel's heading, each other line a paragraph; it stands
  // above the steps until the next entry.
  function showIntro(item) {
    const [title, ...lines] = item.lines;
    byId('intro-title').textContent = title || '';
    const box = byId('intro-lines');
    box.replaceChildren(
      ...lines.map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
      })
    );
    byId('intro').hidden = false;
  }

  // A reply, typed as a line: whatever was typed on the line before is
  // erased first (Ctrl-U).
  function reply(text) {
    if (stepWait && input) {
      // Skip phase jumps: the steps it runs past take no pause, up to the
      // next wait.
      jumping = text === 's';
      input.receive('\x15' + text + '\r');
    }
  }
  backButton.addEventListener('click', () => reply('b'));
  nextButton.addEventListener('click', () => reply(''));
  skipButton.addEventListener('click', () => reply('s'));
  runOnButton.addEventListener('click', () => (stepWait ? reply('c') : holdOrGoOn()));

  // While the steps run on, Run on becomes Pause: the program holds before
  // the next step until Go on (the same button, or Space).
  let held = false;
  function holdOrGoOn() {
    if (!runningOn) {
      return;
    }
    held = !held;
    showRunOn();
  }
  function showRunOn() {
    const words = WORDS[language] || WORDS.en;
    runOnButton.textContent = stepWait || !runningOn ? words.runOn : held ? words.goOn : words.hold;
    if (runningOn && !stepWait) {
      runOnButton.disabled = false;
    }
  }

  // Quiz mode: the question the program asks (its ask event) with a button
  // for each choice; a button types the choice's letter as a line, and works
  // only while the program waits for the answer. Once answered, the question
  // and the feedback in the terminal's words stand above the next question
  // until the next step.
  let questionWait = false;
  let answeredStep = null; // the step whose question's feedback the panel shows
  let feedbackToSay = null;
  let saidSinceWait = ''; // what the live region said since the program last waited
  function setQuestionWait(waiting) {
    questionWait = waiting;
    for (const button of quizChoices.querySelectorAll('button')) {
      button.disabled = !waiting;
    }
  }
  function answer(letter) {
    if (questionWait && input) {
      input.receive('\x15' + letter + '\r');
    }
  }
  const letterOf = (index) => String.fromCharCode(97 + index);
  function showQuiz() {
    quizBox.hidden = quizAnswer.hidden && quizQuestion.hidden;
  }
  // A question's or a move's text and choices: title, and the choices' words.
  function showQuestion(ask, title = WORDS[language].question, choices = ask.choices) {
    lessonBegins();
    quizBox.lang = language === 'en' ? 'en' : 'zh-CN';
    quizBox.classList.toggle('practice', ask.type === 'moveAsk');
    quizText.textContent = title + ask.text;
    quizHint.hidden = true;
    quizChoices.replaceChildren(
      ...choices.map((choice, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = letterOf(index) + ') ' + choice;
        button.disabled = true;
        button.addEventListener('click', () => answer(letterOf(index)));
        return button;
      })
    );
    quizQuestion.hidden = false;
    showQuiz();
    const lettered = choices.map((choice, index) => letterOf(index) + ') ' + choice);
    // Said after the step and feedback said just before it, not instead.
    say((saidSinceWait ? saidSinceWait + ' ' : '') + quizText.textContent + ' ' + lettered.join(', '), false);
  }
  // The feedback on an answer or a move: its first line, a wrong move's
  // drawing and the lines after it (what it leaked or lost, why it is
  // wrong, what the program does now).
  function showFeedback(item, drawn = '') {
    const lines = item.text.split('\n');
    quizAnswered.textContent = quizText.textContent;
    quizFeedback.textContent = lines[0];
    quizFeedback.className = item.right ? 'right' : 'wrong';
    quizDrawing.textContent = drawn;
    quizDrawing.hidden = drawn === '';
    quizMore.textContent = lines.slice(1).join('\n');
    quizMore.hidden = lines.length < 2;
    quizAnswer.hidden = false;
    quizQuestion.hidden = true;
    showQuiz();
    answeredStep = item.step;
    const drawing = drawn.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    feedbackToSay = [lines[0], ...drawing, ...lines.slice(1)].join(' ');
  }

  // Practice mode: a move asked (its moveAsk event) as a question whose
  // choices are the moves; a node that a single move acts on is offered in
  // the drawing too, where a click chooses it. What the answer did stands
  // beside the drawing until the next step: a wrong move's drawing, what it
  // leaked or lost and why it is wrong. Asked again (undo), the same move
  // follows what was said about the last try at once.
  let movesAsked = 0; // in the run
  function showMove(ask) {
    if (ask.try === 1) {
      movesAsked += 1;
    }
    const choices = ask.choices.map((choice) => choice.text);
    showQuestion(ask, WORDS[language].move(movesAsked, ask.try), choices);
    quizHint.textContent = WORDS[language].nodeHint;
    quizHint.hidden = !ask.choices.some((choice) => choice.node);
    drawing('offer', ask);
    bringIntoView(quizQuestion);
  }
  // A move's choices, or what an answer did, brought into view once laid
  // out: a tall drawing (a large circle, the projector view) must not push
  // them out of sight.
  function bringIntoView(element) {
    requestAnimationFrame(() => {
      if (!element.hidden) {
        element.scrollIntoView({ block: 'nearest' });
      }
    });
  }
  // A wrong move's lists drawn as the drawing draws a step: a row of boxes
  // and arrows for each list as a walk from its head reaches it, the node
  // leaving crossed, a node leaked floating under the chain and labelled, the
  // rest lost greyed after a cut, a freed node hatched at the end, a node
  // that points at itself with an arrow back to it. Each node carries
  // data-state (leaving, leaked, lost, freed) and data-value.
  const WRONG_WORDS = {
    en: { leaked: 'leaked', lost: 'lost', freed: 'freed', drawn: 'What the wrong move did' },
    zh: { leaked: '泄漏', lost: '丢失', freed: '已释放', drawn: '错误操作的结果' },
  };
  function drawWrongMove(lists) {
    const svg = byId('quiz-svg');
    svg.replaceChildren();
    // An SVG element has no hidden property: the attribute itself.
    svg.toggleAttribute('hidden', lists.length === 0);
    if (lists.length === 0) {
      return;
    }
    const NS = 'http://www.w3.org/2000/svg';
    const words = WRONG_WORDS[language] || WRONG_WORDS.en;
    const made = (name, attributes, text) => {
      const node = document.createElementNS(NS, name);
      for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, String(value));
      }
      if (text !== undefined) {
        node.textContent = text;
      }
      return node;
    };
    const W = 44;
    const H = 28;
    const GAP = 22;
    const PER_ROW = 10;
    let y = 4;
    let widest = 0;
    const defs = made('defs', {});
    const hatch = made('pattern', { id: 'quiz-hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse' });
    hatch.append(made('path', { d: 'M0 6 L6 0', stroke: '#ddd', 'stroke-width': 1.5 }));
    defs.append(hatch);
    svg.append(defs);
    const box = (group, x, top, value, state, label) => {
      const node = made('g', { class: 'node ' + state, 'data-value': value, 'data-state': state });
      node.append(made('rect', { x, y: top, width: W, height: H, rx: 3 }));
      node.append(made('text', { x: x + W / 2, y: top + H / 2 + 5, 'text-anchor': 'middle' }, String(value)));
      if (label) {
        node.append(made('text', { x: x + W / 2, y: top + H + 14, 'text-anchor': 'middle', class: 'label' }, label));
      }
      group.append(node);
    };
    for (const list of lists) {
      const group = made('g', { 'data-list': list.name });
      group.append(made('text', { x: 0, y: y + 14, class: 'list-name' }, list.name));
      y += 22;
      const nodes = list.values.map((value) => ({ value, state: list.leaving.includes(value) ? 'leaving' : '' }));
      const lost = list.lost.map((value) => ({ value, state: 'lost' }));
      // The last node's next: the freed node it still points at, then the
      // rest of the chain, lost behind it.
      const chain = [...nodes, ...(list.end === 'freed' ? [{ value: '?', state: 'freed' }] : []), ...lost];
      chain.forEach((node, i) => {
        const x = (i % PER_ROW) * (W + GAP);
        const top = y + Math.floor(i / PER_ROW) * (H + 26);
        if (i > 0 && i % PER_ROW !== 0) {
          const cut = node.state === 'lost' && chain[i - 1].state !== 'lost';
          group.append(made('line', { x1: x - GAP, y1: top + H / 2, x2: x - 4, y2: top + H / 2, class: cut ? 'link cut' : 'link' }));
        }
        box(group, x, top, node.value, node.state, node.state === 'lost' ? words.lost : node.state === 'freed' ? words.freed : '');
        widest = Math.max(widest, x + W);
      });
      const rows = Math.max(1, Math.ceil(chain.length / PER_ROW));
      if (list.end === 'loop' && nodes.length > 0) {
        const i = nodes.length - 1;
        const x = (i % PER_ROW) * (W + GAP);
        const top = y + Math.floor(i / PER_ROW) * (H + 26);
        group.append(made('path', { d: `M${x + W} ${top + H / 2} c 18 0 18 -26 -${W / 2} -16`, class: 'link loop' }));
      }
      y += rows * (H + 26);
      list.leaked.forEach((value, i) => {
        box(group, i * (W + GAP), y, value, 'leaked', words.leaked);
        widest = Math.max(widest, i * (W + GAP) + W);
      });
      if (list.leaked.length > 0) {
        y += H + 26;
      }
      svg.append(group);
    }
    svg.setAttribute('viewBox', `-2 0 ${Math.max(widest, 200) + 4} ${y + 4}`);
    svg.setAttribute('aria-label', words.drawn);
  }

  // The terminal's lines less the indent they share (a tab and blanks).
  function unindented(text) {
    const lines = text.replace(/\n+$/, '').split('\n').map((line) => line.replace(/^\t/, '        '));
    const indent = Math.min(...lines.filter((line) => line.trim() !== '').map((line) => line.search(/\S/)));
    return lines.map((line) => line.slice(Number.isFinite(indent) ? indent : 0)).join('\n');
  }
  function showMoveResult(item) {
    showFeedback(item, unindented(item.drawing || ''));
    drawWrongMove(item.right ? [] : item.lists || []);
    bringIntoView(quizAnswer);
    if (item.again) {
      saidSinceWait = feedbackToSay;
      feedbackToSay = null;
    }
  }

  // The runs' scores in this page, as the program's --report lines (its
  // report records): Download results gives them as a CSV file.
  let reportHeader = '';
  const results = [];
  function reported(item) {
    reportHeader = item.header;
    results.push(item.line);
    downloadButton.hidden = false;
  }
  function resultsCsv() {
    return [reportHeader, ...results].map((line) => line + '\n').join('');
  }
  downloadButton.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([resultsCsv()], { type: 'text/csv;charset=utf-8' }));
    link.download = 'linklist-results.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  // A full-width letter (U+FF21-FF3A, U+FF41-FF5A, as a Chinese input
  // method types it) as its ASCII letter, as the terminal takes it; any other
  // key as it is. The ")" or "." that may follow a letter names nothing here.
  function asciiLetter(key) {
    const code = key.length === 1 ? key.charCodeAt(0) : 0;
    const fullWidth = (code >= 0xff21 && code <= 0xff3a) || (code >= 0xff41 && code <= 0xff5a);
    return fullWidth ? String.fromCharCode(code - 0xfee0) : key;
  }

  // Keys outside the terminal and text fields: Left goes back, Right or
  // Enter goes on, Space runs on, + and - move the slider, a choice's letter
  // answers. A button keeps Enter and Space, the slider its arrows.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (
      event.ctrlKey ||
      event.altKey ||
      event.metaKey ||
      target.closest('#terminal') ||
      target.closest('#start-form') ||
      target.matches('input[type=text], textarea, select')
    ) {
      return;
    }
    const key = asciiLetter(event.key);
    const choice = key.length === 1 ? key.toLowerCase().charCodeAt(0) - 97 : -1;
    if (questionWait && choice >= 0 && choice < quizChoices.children.length) {
      event.preventDefault();
      answer(key.toLowerCase());
      return;
    }
    const onButton = target.tagName === 'BUTTON' || target.tagName === 'SUMMARY';
    const onSlider = target === speed;
    const actions = {
      ArrowLeft: onSlider ? null : () => reply('b'),
      ArrowRight: onSlider ? null : () => reply(''),
      Enter: onButton ? null : () => reply(''),
      ' ': onButton ? null : () => (stepWait ? reply('c') : holdOrGoOn()),
      s: () => reply('s'),
      S: () => reply('s'),
      '+': () => nudgeSpeed(1),
      '=': () => nudgeSpeed(1),
      '-': () => nudgeSpeed(-1),
    };
    const action = actions[key];
    if (action) {
      event.preventDefault();
      action();
    }
  });

  // What the lesson says (a polite live region): a step shown by Back or
  // Next at once; while the steps run on, at most one a second, the latest
  // winning; nothing while a shared lesson replays.
  let runningOn = false; // the program paused before the step: it runs on
  let jumping = false; // Skip phase was typed: no pause until the next wait
  let lastSaid = -Infinity;
  let sayTimer = null;
  let toSay = null;
  function say(text, throttled) {
    toSay = text;
    if (replaying) {
      return;
    }
    if (!throttled) {
      clearTimeout(sayTimer);
      sayTimer = null;
    } else if (sayTimer !== null) {
      return;
    }
    const wait = throttled ? lastSaid + 1000 - performance.now() : 0;
    const put = () => {
      sayTimer = null;
      lastSaid = performance.now();
      said.textContent = toSay;
    };
    if (wait <= 0) {
      put();
    } else {
      sayTimer = setTimeout(put, wait);
    }
  }

  // ------------------------------------------------------------ the records

  // The records and events of the program (see console::pageEvent): step
  // records of the current run of an entry, kept until the next run. Each
  // is also dispatched on the window as a "linklistpage" event.
  let stepRecords = new Map();
  let shownStep = null; // the last show event
  const events = []; // the latest ones, for scripts that drive the page
  const pauses = []; // the pauses the program took, in milliseconds
  function record(item) {
    if (scorm) {
      scorm.record(item);
    }
    window.dispatchEvent(new CustomEvent('linklistpage', { detail: item }));
    events.push(item);
    if (events.length > 1000) {
      events.splice(0, events.length - 1000);
    }
    switch (item.type) {
      case 'intro':
        showIntro(item);
        break;
      case 'entry':
        byId('intro').hidden = true;
        showCode(null);
        stepRecords = new Map();
        setLanguage(item.lang);
        lesson.hidden = true;
        terminalToggle.hidden = true;
        quizBox.hidden = true;
        quizAnswer.hidden = true;
        quizQuestion.hidden = true;
        answeredStep = null;
        movesAsked = 0;
        stepShown.textContent = '';
        drawing('record', item);
        break;
      case 'list':
        drawing('record', item);
        break;
      case 'step':
        stepRecords.set(item.run + ':' + item.step, item);
        drawing('record', item);
        break;
      case 'show': {
        lessonBegins();
        shownStep = item;
        outputAtStep = log.dropped + log.text.length;
        if (answeredStep !== null && item.step !== answeredStep) {
          quizAnswer.hidden = true;
          answeredStep = null;
          showQuiz();
        }
        const shown = stepRecords.get(item.run + ':' + item.step);
        if (shown) {
          stepShown.textContent = WORDS[language].step(shown);
          saidSinceWait = (feedbackToSay ? feedbackToSay + ' ' : '') + stepShown.textContent;
          say(saidSinceWait, runningOn);
          feedbackToSay = null;
        }
        // A shared lesson replaying draws only where it lands.
        if (!replaying) {
          drawing('show', item);
        }
        showCode(item.code);
        break;
      }
      case 'wait':
        waitingFor = item.for;
        saidSinceWait = '';
        runningOn = false;
        jumping = false;
        held = false;
        setStepWait(item.for === 'step');
        showRunOn();
        if (item.skips === false) {
          // An assignment that allows no skipping.
          skipButton.disabled = runOnButton.disabled = true;
        }
        setQuestionWait(item.for === 'question' || item.for === 'move');
        if (focusLessonAtWait && [terminalToggle, document.body].includes(document.activeElement)) {
          focusLesson();
        }
        focusLessonAtWait = false;
        break;
      case 'ask':
        showQuestion(item);
        break;
      case 'question':
        break;
      case 'answer':
        showFeedback(item);
        break;
      case 'moveAsk':
        showMove(item);
        break;
      case 'moveResult':
        showMoveResult(item);
        break;
      case 'report':
        reported(item);
        break;
      case 'pause':
        runningOn = true;
        showRunOn();
        pauses.push(item.ms);
        if (pauses.length > 1000) {
          pauses.shift();
        }
        break;
      case 'growth':
        growthCharts('setLanguage', language);
        growthCharts('record', item);
        byId('growth').hidden = false;
        break;
      default:
        break;
    }
  }

  // ------------------------------------------------------------ the code

  // The code beside the drawing: the lines and marks the terminal shows under
  // the step, from the show event (none with --code=off).
  const codeBox = byId('code-box');
  const codeFile = byId('code-file');
  const codeLines = byId('code-lines');
  // Steps that run on come faster than frames: only the last code before
  // each frame is laid out, and none while a shared lesson replays.
  let codeToShow;
  let codeFrame = null;
  function showCode(code) {
    codeToShow = code;
    if (codeFrame === null && !replaying) {
      codeFrame = requestAnimationFrame(() => {
        codeFrame = null;
        layOutCode(codeToShow);
      });
    }
  }
  function layOutCode(code) {
    codeBox.hidden = !code;
    if (!code) {
      return;
    }
    codeFile.textContent = code.file;
    const digits = String(code.lines[code.lines.length - 1].line).length;
    codeLines.replaceChildren(
      ...code.lines.map((line) => {
        const row = document.createElement('span');
        row.dataset.line = line.line;
        if (line.mark === '=>') {
          row.className = 'current';
        } else if (line.mark === '..') {
          row.className = 'previous';
        }
        row.textContent = (line.mark || '  ') + ' ' + String(line.line).padStart(digits) + '  ' + line.text + '\n';
        return row;
      })
    );
    const current = codeLines.querySelector('.current');
    if (current) {
      const top = current.offsetTop - codeBox.offsetTop;
      if (top < codeBox.scrollTop || top > codeBox.scrollTop + codeBox.clientHeight - current.offsetHeight) {
        codeBox.scrollTop = Math.max(0, top - codeBox.clientHeight / 3);
      }
    }
  }
  // ------------------------------------------------------------ the address

  // The address holds the options of the run and the lines typed so far
  // (replay), so that it opens the same lesson at the same place. It is
  // brought up to date shortly after each line, not at every one of a long
  // paste (browsers limit how often a page may change its address).
  let runParams = [];
  let typed = '';
  let addressTimer = null;
  function updateAddress() {
    clearTimeout(addressTimer);
    addressTimer = null;
    const params = withParam(runParams, 'replay', typed === '' ? undefined : typed);
    try {
      history.replaceState(history.state, '', searchOf(params) || window.location.pathname);
    } catch (e) {
      // A browser that refuses keeps the address it had.
    }
  }
  function lineTyped(text) {
    if (text !== '') {
      typed += text;
    }
    if (addressTimer === null) {
      addressTimer = setTimeout(updateAddress, 100);
    }
  }

  function shareLink() {
    updateAddress();
    return window.location.href;
  }

  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) {
      const field = document.createElement('textarea');
      field.value = text;
      field.setAttribute('readonly', '');
      field.style.position = 'fixed';
      field.style.opacity = '0';
      document.body.appendChild(field);
      field.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (ignored) {
        copied = false;
      }
      field.remove();
      return copied;
    }
  }

  const fromDisk = window.location.protocol === 'file:';
  const DISK_NOTE = 'Opened from a file: the link works on this computer only. 从文件打开：链接只在本机有效。';
  shareNote.textContent = fromDisk ? DISK_NOTE : '';
  shareButton.addEventListener('click', async () => {
    const link = shareLink();
    const copied = await copyText(link);
    shareNote.textContent =
      (copied ? 'Link copied. 链接已复制。' : 'Copy the address: ' + link) + (fromDisk ? ' ' + DISK_NOTE : '');
  });

  // ------------------------------------------------------------ the start form

  // The form's fields and the parameters they stand for. A field left empty
  // (or on its first choice) gives no parameter: the program's default.
  function fillForm(params, seedChosen) {
    const value = (name) => paramValue(params, name);
    form.elements.lang.value = value('lang') === 'en' ? 'en' : 'zh';
    form.elements.list.value = value('list') || '';
    form.elements.second.value = value('second') || '';
    // A seed the page chose is not the student's: a new start chooses anew.
    form.elements.seed.value = seedChosen ? '' : value('seed') || '';
    const steps = value('steps');
    form.elements.steps.value =
      value('quiz') !== undefined
        ? 'quiz'
        : value('practice') !== undefined
          ? 'practice'
          : steps === undefined
            ? 'off'
            : steps === 'run'
              ? 'run'
              : 'on';
    form.elements.grading.value = value('grading') === 'undo' ? 'undo' : '';
    const count = value('quiz') || value('practice');
    form.elements.count.value = count && count !== null ? count : '';
    form.elements.code.value = value('code') === 'on' || value('code') === 'off' ? value('code') : '';
    form.elements.grow.value = value('grow') === undefined ? '' : 'all';
    form.elements.student.value = value('student') || '';
    form.elements.assignment.value = value('assignment') || '';
  }

  const FORM_PARAMS = ['lang', 'list', 'second', 'seed', 'steps', 'quiz', 'practice', 'grading', 'code', 'grow', 'student', 'assignment'];

  // The address's parameters for the form's choices; any other parameter of
  // the address (colour, encoding, delay, the page's view) stays.
  function formParams(params) {
    const fields = form.elements;
    let result = params.filter((param) => !FORM_PARAMS.includes(param.name) && param.name !== 'replay');
    const add = (name, value) => {
      result = withParam(result, name, value);
    };
    if (fields.lang.value === 'en') {
      add('lang', 'en');
    }
    // An assignment (its JSON) goes into the link, and sets the lists, the
    // seed and the mode itself.
    const assignment = fields.assignment.value.trim();
    if (assignment !== '') {
      add('assignment', assignment);
      if (fields.code.value !== '') {
        add('code', fields.code.value);
      }
      if (fields.student.value.trim() !== '') {
        add('student', fields.student.value.trim());
      }
      return result;
    }
    for (const name of ['list', 'second', 'seed']) {
      const text = fields[name].value.trim().replace(/\s+/g, '');
      if (text !== '') {
        add(name, text);
      }
    }
    const count = fields.count.value.trim();
    if (fields.steps.value === 'quiz') {
      add('quiz', count === '' ? null : count);
    } else if (fields.steps.value === 'practice') {
      // The number of moves per run, or the address's as ?practice=N gave it.
      const moves = count === '' ? paramValue(params, 'practice') : count;
      add('practice', moves === undefined ? null : moves);
      if (fields.grading.value !== '') {
        add('grading', fields.grading.value);
      }
    } else if (fields.steps.value !== 'off') {
      add('steps', fields.steps.value === 'run' ? 'run' : null);
    }
    if (fields.code.value !== '') {
      add('code', fields.code.value);
    }
    if (fields.grow.value !== '') {
      add('grow', null);
    }
    // Who does the work, where no LMS says it: the report's student.
    if (fields.student.value.trim() !== '') {
      add('student', fields.student.value.trim());
    }
    return result;
  }

  // The combinations the program refuses, said before it starts (in both
  // languages, as the form is); none: it may start.
  function formProblem() {
    const fields = form.elements;
    const mode = fields.steps.value;
    const count = fields.count.value.trim();
    const lists = fields.list.value.trim() !== '' || fields.second.value.trim() !== '';
    if (count !== '' && !/^[0-9]{1,2}$/.test(count)) {
      return 'Questions or moves per run: a number from 1 to 99. 题数或操作数：1 到 99 之间的数。';
    }
    if (count !== '' && Number(count) < 1) {
      return 'Questions or moves per run: a number from 1 to 99. 题数或操作数：1 到 99 之间的数。';
    }
    if (count !== '' && mode !== 'quiz' && mode !== 'practice') {
      return 'A number of questions or moves needs quiz or practice. 题数或操作数只用于测验或练习。';
    }
    if (fields.grading.value !== '' && mode !== 'practice') {
      return 'Practice grading needs practice. 练习评分只用于练习。';
    }
    if (fields.grow.value !== '' && (mode !== 'off' || lists || fields.code.value !== '')) {
      return 'The growth experiment takes no step mode, lists or code. 增长实验不能与单步演示、链表或代码同用。';
    }
    if (fields.code.value !== '' && mode === 'off') {
      return 'Code needs a step mode. 代码只用于单步演示。';
    }
    return '';
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const problem = formProblem();
    const said = byId('start-problem');
    said.textContent = problem;
    said.hidden = problem === '';
    if (problem !== '') {
      return;
    }
    const params = formParams(parseSearch(window.location.search));
    try {
      history.replaceState(history.state, '', searchOf(params) || window.location.pathname);
    } catch (e) {
      // The run starts with the options all the same.
    }
    form.closest('details').open = false;
    start();
  });

  // ------------------------------------------------------------ the runs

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
    // No more lines come: the address takes the last ones now, not later.
    if (addressTimer !== null) {
      updateAddress();
    }
    setStepWait(false);
    replayEnds();
    showState('ended', message);
    restartButton.focus();
  }

  // A seed for a run whose address has none, so that the address repeats
  // its random lists.
  function chosenSeed() {
    return String(crypto.getRandomValues(new Uint32Array(1))[0]);
  }

  const RUNNING = 'linklist-demo is running. 程序运行中。';

  // A shared link's lines are typed again without the pauses between steps
  // that run on, and nothing is said or moved until they are all taken; the
  // status line shows how far it has come.
  function replayBegins(lines) {
    replaying = true;
    replayProgress.max = lines;
    replayProgress.value = 0;
    replayProgress.hidden = false;
    statusText.textContent = WORDS[language].replaying;
  }
  function replayEnds() {
    if (!replaying) {
      return;
    }
    performance.mark('linklist-replayed');
    replaying = false;
    replayProgress.hidden = true;
    if (document.body.dataset.state === 'running') {
      statusText.textContent = RUNNING;
    }
    if (toSay !== null) {
      say(toSay, false);
    }
    if (shownStep) {
      drawing('show', shownStep);
      showCode(codeToShow);
    }
  }

  // Starts the program with the options of the address; replay, when given,
  // is typed ahead as the first lines.
  function start(replay) {
    run += 1;
    const thisRun = run;
    clearTimeout(addressTimer);
    addressTimer = null;
    runParams = withParam(parseSearch(window.location.search), 'replay', undefined);
    // An assignment fixes the seed itself.
    const seedChosen = paramValue(runParams, 'seed') === undefined && paramValue(runParams, 'assignment') === undefined;
    if (seedChosen) {
      runParams = withParam(runParams, 'seed', chosenSeed());
    }
    typed = '';
    updateAddress();
    fillForm(runParams, seedChosen);
    const args = programArguments(searchOf(runParams));
    if (scorm && scorm.studentId !== '') {
      args.push('--student=' + scorm.studentId);
    }

    showState('running', RUNNING);
    paintBackground(false);
    terminal.reset();
    stepRecords = new Map();
    shownStep = null;
    said.textContent = '';
    toSay = null;
    lessonMode = args.some((arg) => /^--(steps|quiz|practice)(=|$)/.test(arg));
    atPrompt = true;
    waitingFor = null;
    lesson.hidden = true;
    terminalToggle.hidden = true;
    showTerminal(true);
    quizBox.hidden = true;
    quizAnswer.hidden = true;
    quizQuestion.hidden = true;
    answeredStep = null;
    const lang = paramValue(runParams, 'lang');
    setLanguage(lang === 'en' ? 'en' : 'zh');
    terminal.focus();
    setStepWait(false);
    replaying = false;
    replayProgress.hidden = true;
    input = new CookedInput(
      (text) => terminal.write(text),
      lineTyped,
      () => {
        waitingFor = null;
        setStepWait(false);
        setQuestionWait(false);
        outputAtStep = log.dropped + log.text.length;
        if (replaying) {
          replayProgress.value = replayProgress.max - input.queue.length;
        }
      }
    );
    log = new OutputLog(1 << 16);
    let firstRead = true;
    const ended = (message) => {
      if (thisRun === run) {
        showEnd(message);
      }
    };
    window.linklistPage.log = log;
    // The program these arguments need (program.js).
    window.linklistProgram(args).then((create) => thisRun === run && create({
      arguments: args,
      // Standard output goes through webConsoleWrite; these two take what the
      // C library writes itself, standard error included, line by line.
      print: (line) => terminal.write(line + '\n'),
      printErr: (line) => terminal.write(line + '\n'),
      webConsoleWrite: (bytes) => {
        if (bytes.length === 0) {
          return;
        }
        setStepWait(false);
        if (erasesDisplay(bytes)) {
          paintBackground(true);
        }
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
        if (replaying && input.queue.length === 0) {
          replayEnds();
        }
        if (waitingFor === null) {
          promptReached();
        }
        input.read(size, deliver);
      },
      webPageEvent: (json) => {
        if (thisRun === run) {
          record(JSON.parse(json));
        }
      },
      webPagePause: () => (replaying || jumping ? 0 : Number(speed.value)),
      webPageHeld: () => held,
      onExit: (status) => ended('The program has ended (exit status ' + status + '). 程序已结束。'),
      onAbort: (what) => ended('The program stopped with an error: ' + what),
    })).catch((error) => ended('The program could not start: ' + error));
    if (replay) {
      replayBegins(replay.split('\n').length - (replay.endsWith('\n') ? 1 : 0));
      input.receive(replay);
    }
  }

  window.linklistPage = {
    terminal,
    log: null,
    programArguments,
    record,
    events,
    pauses,
    shareLink,
    resultsCsv,
    formParams: () => searchOf(formParams(parseSearch(window.location.search))),
  };
  terminal.onData((data) => input.receive(data));
  restartButton.addEventListener('click', () => start());

  // ------------------------------------------------------------ the course

  // The QR code of the Share link and the class summary load when first
  // asked for (course.js).
  const course = lazyModule(['qrcode.js', 'course.js'], () => window.LinklistCourse.create(byId('course')));
  byId('qr').addEventListener('click', () => course('showQr', shareLink(), language));
  byId('class-summary').addEventListener('click', () => course('openSummary', language));

  // An LMS's SCORM 1.2 API object, in this window's parents (at most 7 up)
  // or in its opener's, as SCORM 1.2 looks for it: with one, scorm.js reports
  // to it, and the student's id comes from it.
  function findScormApi() {
    for (let from = window; from; from = from === window ? window.opener : null) {
      try {
        for (let w = from, up = 0; w && up <= 7; w = w.parent === w ? null : w.parent, up += 1) {
          if (w.API && typeof w.API.LMSInitialize === 'function') {
            return w.API;
          }
        }
      } catch (e) {
        // a window of another origin: no API there
      }
    }
    return null;
  }
  const lmsApi = findScormApi();
  if (lmsApi) {
    const lmsNote = byId('lms-note');
    loadScript('scorm.js')
      .then(() => {
        scorm = window.LinklistScorm.create(lmsApi, {
          assignment: paramValue(pageParams, 'assignment'),
          show: (words) => {
            lmsNote.hidden = false;
            lmsNote.textContent = words;
          },
        });
      })
      .catch(() => {
        lmsNote.hidden = false;
        lmsNote.textContent = 'The LMS adapter could not load: no scores reach the LMS. 无法加载学习平台接口。';
      })
      .then(() => start(paramValue(pageParams, 'replay') || ''));
  } else {
    start(paramValue(pageParams, 'replay') || '');
  }
})();
