// "Open a trace" (打开轨迹): replays a trace file of format 1
// (docs/trace-format.md) with the page's own drawing and code panel: any
// mode's trace, and a --check trace with the student's own lines. The
// records go to the page as the program's would (window.linklistPage.record),
// and a step is shown by the page's own "show" event, built here from the
// step's code; the replay has its controls and keys of its own (Back, Next,
// Skip phase, Run on; ArrowLeft or b, ArrowRight or Enter, s, c), so that
// the program in the terminal is left as it is.
'use strict';

// A trace file's compact steps are read back first (docs/trace-format.md,
// "Compact steps"): on a step of a ring whose list record says `derived`,
// the `circle` and `leave` decision the file left out are derived again
// from the step's other fields and the ring as replayed, so the page draws
// the records the program would have given it.
const traceExpansion = (function () {
  const DERIVED = ['decision', 'circle'];
  const WHOLE_UP_TO = 7; // a circle offered whole as who leaves
  const SIDE_PEOPLE = 3; // else the people on each side of the one who leaves
  const GONE_LISTED = 12; // gone people listed by number up to this many

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const memberOf = (object, name) => (isObject(object) && name in object ? object[name] : null);
  const arrayOf = (value) => (Array.isArray(value) ? value : []);
  const isInteger = (value) => Number.isInteger(value);
  const isList = (item, ring) => memberOf(item, 'list') === ring.id;
  const floorMod = (value, divisor) => ((value % divisor) + divisor) % divisor;

  // The ring a step draws, of those the run replays.
  function ringOf(rings, step) {
    const lists = arrayOf(memberOf(step, 'lists'));
    return rings.find((ring) => lists.includes(ring.id)) || null;
  }

  // The position of the one person the step unlinks from those standing; 0: none.
  function unlinkedAt(ring, step) {
    let at = 0;
    let erases = 0;
    for (const change of arrayOf(memberOf(step, 'changes'))) {
      if (isList(change, ring) && memberOf(change, 'op') === 'erase') {
        erases += 1;
        at = isInteger(memberOf(change, 'at')) ? change.at : 0;
      }
    }
    return erases === 1 && at >= 1 && at <= ring.standing ? at : 0;
  }

  function standingWith(ring, value) {
    if (!isInteger(value)) {
      return 0;
    }
    const at = ring.values.slice(0, ring.standing).indexOf(value);
    return at < 0 ? 0 : ring.ids[at];
  }

  function derivedCircle(ring, step, at) {
    const args = memberOf(step, 'args');
    const s = memberOf(memberOf(step, 'pointers'), 's');
    const all = ring.ids.length;
    const people = ring.standing;
    const reporting = memberOf(args, 'reporting');
    let from = 0;
    if (at > 0) {
      from = standingWith(ring, memberOf(args, 'countedFrom'));
      if (from === 0 || !isInteger(reporting)) {
        return null;
      }
    } else if (people === all && isInteger(s)) {
      from = s; // nobody has left yet: the count starts at s
    }
    const counted = [];
    if (at > 0) {
      for (const mark of arrayOf(memberOf(step, 'atHand'))) {
        if (isList(mark, ring)) {
          counted.push(memberOf(mark, 'node'));
        }
      }
      counted.push(ring.ids[at - 1]);
    }
    return {
      list: ring.id,
      standing: people - (at > 0 ? 1 : 0),
      from: from === 0 ? null : from,
      counted,
      countedCount: at > 0 ? Math.min(reporting >= 1 ? reporting : 2 - reporting, people) : 0,
      leaving: at > 0 ? ring.ids[at - 1] : null,
      next: isInteger(s) ? s : null,
      gone: all - people <= GONE_LISTED ? ring.values.slice(people, all) : [],
      goneCount: all - people,
    };
  }

  function derivedDecision(ring, step, at) {
    const args = memberOf(step, 'args');
    const about = {};
    for (const name of ['reporting', 'countedFrom', 'removed']) {
      if (!isInteger(memberOf(args, name))) {
        return null;
      }
      about[name] = args[name];
    }
    const people = ring.standing;
    const valueAt = (position) => String(ring.values[position - 1]);
    const choices = [];
    if (people <= WHOLE_UP_TO) {
      for (let position = 1; position <= people; position += 1) {
        choices.push(valueAt(position));
      }
    } else {
      for (let k = -SIDE_PEOPLE; k <= SIDE_PEOPLE; k += 1) {
        choices.push(valueAt(floorMod(at - 1 + k, people) + 1));
      }
    }
    return { kind: 'leave', about, choices, taken: valueAt(at), list: ring.id, decisive: people - 1 === 1 };
  }

  // The ring past a step: how many stand as its circle says, its changes applied.
  function replayPast(ring, step) {
    const circle = memberOf(step, 'circle');
    if (isList(circle, ring) && isInteger(memberOf(circle, 'standing'))) {
      ring.standing = circle.standing;
    }
    for (const change of arrayOf(memberOf(step, 'changes'))) {
      const at = memberOf(change, 'at');
      if (!isList(change, ring) || !isInteger(at)) {
        continue;
      }
      const position = at - 1;
      const size = ring.ids.length;
      const op = memberOf(change, 'op');
      const { node, value } = change;
      if (op === 'insert' && position >= 0 && position <= size && isInteger(node) && isInteger(value)) {
        ring.ids.splice(position, 0, node);
        ring.values.splice(position, 0, value);
      } else if (op === 'erase' && position >= 0 && position < size) {
        ring.ids.splice(position, 1);
        ring.values.splice(position, 1);
      } else if (op === 'set' && position >= 0 && position < size && isInteger(value)) {
        ring.values[position] = value;
      }
    }
  }

  // A reader of one trace: each record, in the file's order, in full.
  function expander() {
    let rings = [];
    return function expand(record) {
      if (!isObject(record)) {
        return record;
      }
      if (record.type === 'entry') {
        rings = [];
      } else if (record.type === 'list' && 'derived' in record) {
        delete record.derived;
        if (record.ring === true) {
          const nodes = arrayOf(record.nodes);
          const [ids, values] = [nodes.map((node) => node[0]), nodes.map((node) => node[1])];
          rings.push({ id: record.id, ids, values, standing: nodes.length });
        }
      } else if (record.type === 'step') {
        const ring = ringOf(rings, record);
        if (ring) {
          const at = unlinkedAt(ring, record);
          const derived = [at > 0 ? derivedDecision(ring, record, at) : null, derivedCircle(ring, record, at)];
          DERIVED.forEach((field, f) => {
            if (field in record) {
              derived[f] = record[field]; // as written; null: none
              delete record[field];
            }
          });
          DERIVED.forEach((field, f) => {
            if (derived[f] !== null) {
              record[field] = derived[f];
            }
          });
          replayPast(ring, record);
        }
      }
      return record;
    };
  }

  return { expander };
})();

if (typeof module === 'object' && module.exports) {
  module.exports = traceExpansion; // for the tests, in node
}

(function () {
  if (typeof window === 'undefined') {
    return;
  }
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
    const inFull = traceExpansion.expander();
    for (const item of records.map(inFull)) {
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
