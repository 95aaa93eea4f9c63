// "Open a trace" (打开轨迹): replays a trace file of format 1
// (docs/trace-format.md) with the page's own drawing and code panel: any
// mode's trace, and a --check trace with the student's own lines. The
// records go to the page as the program's would (window.linklistPage.record),
// and a step is shown by the page's own "show" event, built here from the
// step's code; the replay has its controls and keys of its own (Back, Next,
// Skip phase, Run on; ArrowLeft or b, ArrowRight or Enter, s, c), so that
// the program in the terminal is left as it is.
'use strict';

(function () {
  const page = window.linklistPage;
  if (!page || typeof page.record !== 'function') {
    return;
  }
  const byId = (id) => document.getElementById(id);

  // The page's texts in both languages (page_texts.js); the controls those
  // of the lesson's.
  const { both } = window.Linklist;
  const WORDS = {
    open: both('kTraceOpen', ' / '),
    back: both('kBack', ' / '),
    next: both('kNext', ' / '),
    skip: both('kSkip', ' / '),
    runOn: both('kRunOn', ' / '),
    notATrace: (name, why) => name + ': ' + both('kTraceNotATrace', ' / ', why),
    shown: (name, at, of) => name + ': ' + both('kTraceShown', ' / ', at, of),
  };

  // ------------------------------------------------------------ the controls

  const open = document.createElement('button');
  open.type = 'button';
  open.id = 'open-trace';
  open.textContent = WORDS.open;
  const chooser = document.createElement('input');
  chooser.type = 'file';
  chooser.accept = '.jsonl,.json,.trace,application/json,text/plain';
  chooser.hidden = true;
  chooser.id = 'trace-file';
  const bar = document.createElement('div');
  bar.id = 'trace-replay';
  bar.hidden = true;
  const status = document.createElement('span');
  status.id = 'trace-status';
  status.setAttribute('role', 'status');
  const buttons = ['back', 'next', 'skip', 'runOn'].map((name) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.replay = name;
    button.textContent = WORDS[name];
    return button;
  });
  bar.append(...buttons, status);
  const header = document.querySelector('header') || document.body;
  header.append(open, chooser);
  (byId('side') || document.body).prepend(bar);

  // ------------------------------------------------------------ the trace

  let name = '';
  let steps = []; // the step records, in the file's order
  let at = -1;
  let runTimer = null;

  function parse(text) {
    const records = [];
    for (const line of text.split('\n')) {
      if (line.trim() !== '') {
        records.push(JSON.parse(line));
      }
    }
    if (records.length === 0 || records[0].type !== 'trace') {
      throw new Error('its first record is not "trace"');
    }
    if (records[0].version !== 1) {
      throw new Error('version ' + records[0].version);
    }
    return records;
  }

  // The code panel of a step: the lines of its file that the trace's steps
  // name, the step's own marked.
  function codeOf(step) {
    if (!step.code) {
      return null;
    }
    const lines = new Map();
    for (const other of steps) {
      if (other.code && other.code.file === step.code.file) {
        lines.set(other.code.line, other.code.text);
      }
    }
    return {
      file: step.code.file,
      lines: [...lines.keys()]
        .sort((a, b) => a - b)
        .map((line) => ({ line, text: lines.get(line), mark: line === step.code.line ? '=>' : '' })),
    };
  }

  function show(index) {
    if (index < 0 || index >= steps.length) {
      return;
    }
    at = index;
    const step = steps[at];
    byId('lesson').hidden = false;
    page.record({ type: 'show', entry: step.entry, run: step.run, step: step.step, code: codeOf(step) });
    status.textContent = WORDS.shown(name, at + 1, steps.length);
    buttons[0].disabled = at === 0;
    buttons[1].disabled = buttons[2].disabled = at === steps.length - 1;
  }

  function stopRunning() {
    clearInterval(runTimer);
    runTimer = null;
  }

  const moves = {
    back: () => show(at - 1),
    next: () => show(at + 1),
    skip: () => {
      const phase = steps[at].phase;
      let next = at + 1;
      while (next < steps.length - 1 && steps[next].phase === phase && steps[next].run === steps[at].run) {
        next += 1;
      }
      show(next);
    },
    runOn: () => {
      stopRunning();
      const speed = byId('speed');
      runTimer = setInterval(() => {
        if (at >= steps.length - 1) {
          stopRunning();
        } else {
          show(at + 1);
        }
      }, Math.max(50, Number(speed ? speed.value : 300)));
    },
  };

  function replay(fileName, text) {
    stopRunning();
    name = fileName;
    let records;
    try {
      records = parse(text);
    } catch (error) {
      bar.hidden = false;
      buttons.forEach((button) => (button.disabled = true));
      status.textContent = WORDS.notATrace(fileName, error.message);
      return;
    }
    steps = [];
    for (const item of records) {
      if (item.type === 'entry' || item.type === 'list' || item.type === 'step') {
        page.record(item);
      }
      if (item.type === 'step') {
        steps.push(item);
      }
    }
    bar.hidden = false;
    at = -1;
    if (steps.length === 0) {
      buttons.forEach((button) => (button.disabled = true));
      status.textContent = WORDS.shown(name, 0, 0);
      return;
    }
    show(0);
  }

  open.addEventListener('click', () => chooser.click());
  chooser.addEventListener('change', () => {
    const file = chooser.files && chooser.files[0];
    if (file) {
      file.text().then((text) => replay(file.name, text));
    }
    chooser.value = '';
  });
  bar.addEventListener('click', (event) => {
    const name = event.target.dataset && event.target.dataset.replay;
    if (name && moves[name]) {
      if (name !== 'runOn') {
        stopRunning();
      }
      moves[name]();
    }
  });
  // The keys, while the replay has steps and the terminal does not have the focus.
  const KEYS = { ArrowLeft: 'back', b: 'back', ArrowRight: 'next', Enter: 'next', s: 'skip', c: 'runOn' };
  document.addEventListener('keydown', (event) => {
    const terminal = byId('terminal');
    if (bar.hidden || steps.length === 0 || (terminal && terminal.contains(document.activeElement))) {
      return;
    }
    if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) {
      return;
    }
    const move = KEYS[event.key];
    if (move) {
      event.preventDefault();
      if (move !== 'runOn') {
        stopRunning();
      }
      moves[move]();
    }
  });

  page.replayTrace = replay; // for scripts that drive the page, and its tests
})();
