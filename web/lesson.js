// The lesson beside the terminal: the page's language, the step controls,
// the pause slider, the keys outside the terminal, the live region and the
// code; the drawing and the growth charts, loaded when first used.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // The lesson takes the window's height under the tool bar, which wraps on
  // a narrow screen; the terminal keeps the size it has without the lesson.
  const barsObserver = new ResizeObserver(() => {
    document.documentElement.style.setProperty('--tools-height', L.byId('tools').offsetHeight + 'px');
    document.documentElement.style.setProperty('--status-height', L.byId('status').offsetHeight + 'px');
  });
  barsObserver.observe(L.byId('tools'));
  barsObserver.observe(L.byId('status'));

  // The language of the page's own words: the run's, from its entry record;
  // before any, the language the program starts in.
  function setLanguage(lang) {
    S.language = lang === 'en' ? 'en' : 'zh';
    const words = L.WORDS[S.language];
    const tag = S.language === 'en' ? 'en' : 'zh-CN';
    for (const element of [E.lesson, E.terminalHint, E.terminalToggle]) {
      element.lang = tag;
    }
    E.backButton.textContent = words.back;
    E.nextButton.textContent = words.next;
    E.runOnButton.textContent = words.runOn;
    E.skipButton.textContent = words.skip;
    E.downloadButton.textContent = words.download;
    E.downloadButton.lang = tag;
    E.quizDrawing.setAttribute('aria-label', words.wrongDrawing);
    E.speedLabel.textContent = words.pause;
    E.speedValue.textContent = words.ms(E.speed.value);
    E.keysHint.textContent = words.keys;
    E.terminalHint.textContent = words.terminalHint;
    E.terminalToggle.textContent = words.terminal;
  }

  // The lesson put away, in the language given, for a new run or entry: it
  // shows again at the entry's first step or question.
  function clearLesson(lang) {
    setLanguage(lang);
    E.lesson.hidden = true;
    E.terminalToggle.hidden = true;
    E.quizBox.hidden = true;
    E.quizAnswer.hidden = true;
    E.quizQuestion.hidden = true;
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
          // Loaded together, run in the order asked for.
          script.async = false;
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
        Promise.all(sources.map(loadScript)).then(() => {
          made = make();
          calls.forEach(([name, given]) => made[name](...given));
          calls = null;
        });
      }
      calls.push([method, args]);
    };
  }
  const DRAWING = ['drawing_layout.js', 'drawing_chain.js', 'drawing_circle.js', 'drawing.js'];
  const drawing = lazyModule(DRAWING, () =>
    window.LinklistDrawing.create(L.byId('drawing'), L.byId('drawing-text'), {
      big: L.bigView,
      moving: () => !S.replaying,
      choose: (index) => L.answer(L.letterOf(index)),
    })
  );
  const growthCharts = lazyModule(['drawing_layout.js', 'growth.js'], () => window.LinklistGrowth.create(L.byId('growth')));

  // The pause between steps that run on, which the program asks for before
  // each: from the address's delay, else 300 ms, until the slider moves.
  const DEFAULT_PAUSE_MS = 300;
  {
    const delay = L.paramValue(L.pageParams, 'delay');
    const ms = /^\d{1,5}$/.test(delay || '') ? Number(delay) : DEFAULT_PAUSE_MS;
    if (ms > Number(E.speed.max)) {
      E.speed.max = String(ms);
    }
    E.speed.value = String(ms);
  }
  E.speed.addEventListener('input', () => setLanguage(S.language));
  const NUDGE_MS = 50; // what + and - change
  function nudgeSpeed(direction) {
    E.speed.value = String(Number(E.speed.value) + direction * NUDGE_MS);
    setLanguage(S.language);
  }

  // ------------------------------------------------------------ the lesson and the terminal

  // In step and quiz mode the drawing, the narration, the controls and the
  // code (the lesson) stand above the terminal once an entry's first step or
  // question comes. The terminal shows whenever the program waits at a
  // prompt or the menu; on a narrow screen it folds away at the first step
  // after one, and the button in the tool bar shows or hides it at any time.
  const narrowScreen = window.matchMedia('(max-width: 700px)');

  // The lesson begins: at an entry's first step or question after a prompt.
  function lessonBegins() {
    if (!S.atPrompt) {
      return;
    }
    S.atPrompt = false;
    E.lesson.hidden = false;
    E.terminalToggle.hidden = false;
    L.terminalSpeaks(false);
    if (narrowScreen.matches) {
      L.showTerminal(false);
    }
    if (!S.replaying) {
      window.scrollTo({ top: 0 });
    }
  }

  // The program reads a line that no step or question waits for: a prompt
  // of the entry, the pause after it, or the menu.
  function promptReached() {
    if (!S.lessonMode || S.atPrompt) {
      return;
    }
    S.atPrompt = true;
    if (!E.lesson.hidden) {
      // What the program wrote after the steps: the results and the cost.
      const text = S.log.text
        .slice(Math.max(0, S.outputAtStep - S.log.dropped))
        .replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')
        .replace(/\s+/g, ' ')
        .trim();
      if (text !== '') {
        say(L.WORDS[S.language].results + text, false);
      }
    }
    L.terminalSpeaks(true);
    L.showTerminal(true);
    if (!S.replaying) {
      E.terminalBox.scrollIntoView({ block: 'nearest' });
    }
    // The focus goes back to the terminal from where the lesson took it.
    const active = document.activeElement;
    const taken = S.focusLessonAtWait && active === E.terminalToggle;
    if (!active || active === document.body || taken || E.stepButtons.includes(active) || E.quizChoices.contains(active)) {
      L.terminal.focus();
    }
    S.focusLessonAtWait = false;
  }

  // Where the focus goes from the terminal: the control the program waits
  // for, when it waits for one.
  function focusLesson() {
    const target = !E.nextButton.disabled ? E.nextButton : E.quizChoices.querySelector('button:not(:disabled)');
    if (target) {
      target.focus();
    }
    return target !== null;
  }

  // ------------------------------------------------------------ the step controls

  // The step controls work only while the program waits for a step: its
  // last wait was for one, and it has written and taken nothing since.
  function setStepWait(waiting) {
    S.stepWait = waiting;
    if (!waiting && E.stepButtons.includes(document.activeElement)) {
      S.focusedControl = document.activeElement;
    }
    for (const button of E.stepButtons) {
      button.disabled = !waiting;
    }
    if (waiting && S.focusedControl && document.activeElement === document.body) {
      S.focusedControl.focus();
    }
    document.body.dataset.stepWait = waiting ? 'yes' : 'no';
  }

  // The lesson before an entry's first step (quiz and practice modes): its
  // first line the panel's heading, each other line a paragraph; it stands
  // above the steps until the next entry.
  function showIntro(item) {
    const [title, ...lines] = item.lines;
    L.byId('intro-title').textContent = title || '';
    const box = L.byId('intro-lines');
    box.replaceChildren(
      ...lines.map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
      })
    );
    L.byId('intro').hidden = false;
  }

  // A reply, typed as a line: whatever was typed on the line before is
  // erased first (Ctrl-U).
  function reply(text) {
    if (S.stepWait && S.input) {
      // Skip phase jumps: the steps it runs past take no pause, up to the
      // next wait.
      S.jumping = text === 's';
      S.input.receive('\x15' + text + '\r');
    }
  }
  E.backButton.addEventListener('click', () => reply('b'));
  E.nextButton.addEventListener('click', () => reply(''));
  E.skipButton.addEventListener('click', () => reply('s'));
  E.runOnButton.addEventListener('click', () => (S.stepWait ? reply('c') : holdOrGoOn()));

  // While the steps run on, Run on becomes Pause: the program holds before
  // the next step until Go on (the same button, or Space).
  function holdOrGoOn() {
    if (!S.runningOn) {
      return;
    }
    S.held = !S.held;
    showRunOn();
  }
  function showRunOn() {
    const words = L.WORDS[S.language] || L.WORDS.en;
    E.runOnButton.textContent = S.stepWait || !S.runningOn ? words.runOn : S.held ? words.goOn : words.hold;
    if (S.runningOn && !S.stepWait) {
      E.runOnButton.disabled = false;
    }
  }

  // A full-width letter (U+FF21-FF3A, U+FF41-FF5A, as a Chinese input
  // method types it) as its ASCII letter, as the terminal takes it; any other
  // key as it is. The ")" or "." that may follow a letter names nothing here.
  function asciiLetter(key) {
    const code = key.length === 1 ? key.charCodeAt(0) : 0;
    const fullWidth = (code >= 0xff21 && code <= 0xff3a) || (code >= 0xff41 && code <= 0xff5a);
    return fullWidth ? String.fromCharCode(code - 0xfee0) : key;
  }

  // Whether a key press is the page's own: not a shortcut with Ctrl, Alt or
  // Meta, and not typed into the terminal, the start form or a text field.
  function pageKey(event) {
    const target = event.target;
    return !(
      event.ctrlKey ||
      event.altKey ||
      event.metaKey ||
      target.closest('#terminal') ||
      target.closest('#start-form') ||
      target.matches('input[type=text], textarea, select')
    );
  }

  // Keys outside the terminal and text fields: Left goes back, Right or
  // Enter goes on, Space runs on, + and - move the slider, a choice's letter
  // answers. A button keeps Enter and Space, the slider its arrows.
  document.addEventListener('keydown', (event) => {
    if (!pageKey(event)) {
      return;
    }
    const target = event.target;
    const key = asciiLetter(event.key);
    const choice = key.length === 1 ? key.toLowerCase().charCodeAt(0) - 97 : -1;
    if (S.questionWait && choice >= 0 && choice < E.quizChoices.children.length) {
      event.preventDefault();
      L.answer(key.toLowerCase());
      return;
    }
    const onButton = target.tagName === 'BUTTON' || target.tagName === 'SUMMARY';
    const onSlider = target === E.speed;
    const actions = {
      ArrowLeft: onSlider ? null : () => reply('b'),
      ArrowRight: onSlider ? null : () => reply(''),
      Enter: onButton ? null : () => reply(''),
      ' ': onButton ? null : () => (S.stepWait ? reply('c') : holdOrGoOn()),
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
  function say(text, throttled) {
    S.toSay = text;
    if (S.replaying) {
      return;
    }
    if (!throttled) {
      clearTimeout(S.sayTimer);
      S.sayTimer = null;
    } else if (S.sayTimer !== null) {
      return;
    }
    const wait = throttled ? S.lastSaid + 1000 - performance.now() : 0;
    const put = () => {
      S.sayTimer = null;
      S.lastSaid = performance.now();
      E.said.textContent = S.toSay;
    };
    if (wait <= 0) {
      put();
    } else {
      S.sayTimer = setTimeout(put, wait);
    }
  }

  // ------------------------------------------------------------ the code

  // The code beside the drawing: the lines and marks the terminal shows under
  // the step, from the show event (none with --code=off).

  // Steps that run on come faster than frames: only the last code before
  // each frame is laid out, and none while a shared lesson replays.
  function showCode(code) {
    S.codeToShow = code;
    if (S.codeFrame === null && !S.replaying) {
      S.codeFrame = requestAnimationFrame(() => {
        S.codeFrame = null;
        layOutCode(S.codeToShow);
      });
    }
  }
  function layOutCode(code) {
    E.codeBox.hidden = !code;
    if (!code) {
      return;
    }
    E.codeFile.textContent = code.file;
    const digits = String(code.lines[code.lines.length - 1].line).length;
    E.codeLines.replaceChildren(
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
    const current = E.codeLines.querySelector('.current');
    if (current) {
      const top = current.offsetTop - E.codeBox.offsetTop;
      if (top < E.codeBox.scrollTop || top > E.codeBox.scrollTop + E.codeBox.clientHeight - current.offsetHeight) {
        E.codeBox.scrollTop = Math.max(0, top - E.codeBox.clientHeight / 3);
      }
    }
  }

  Object.assign(L, {
    asciiLetter,
    pageKey,
    clearLesson,
    loadScript,
    lazyModule,
    drawing,
    growthCharts,
    lessonBegins,
    promptReached,
    focusLesson,
    setStepWait,
    showIntro,
    showRunOn,
    say,
    showCode,
  });
})(window.Linklist);
