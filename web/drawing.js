// The lists of the step shown, drawn as nodes and arrows in SVG from the
// program's own step records (docs/trace-format.md): the `list` records give
// each list as first watched, each `step` record the changes it made, the
// lists it draws and, for the Josephus circle, the round as counted; a
// `show` event says which step the terminal now draws (after Back too). The
// drawing replays the changes up to that step, forwards or back, and never
// works out on its own what the algorithm did.
//
// The drawing fills its box at one scale, its text never below a least size
// (16 px, 14 px on a narrow screen, 28 px in the projector view): a list too
// long for the width keeps a window round the nodes at hand and counts those
// it leaves out, as the terminal does. A pointer that moves slides to its
// node, a node that leaves fades where it stood, crossed, while the link
// before it swings past it, and a node that arrives grows in; none of it with
// prefers-reduced-motion.
//
// Contract for the tests: each list is a g[data-list=ID]; its nodes, in
// list order, carry data-node and data-value; a node the step unlinks is
// drawn with data-state="leaving", one it links in with "arriving"; each
// pointer label carries data-pointer (the code's name) and data-target (the
// node's id, or "null" when it points at NULL); a count of nodes left out
// carries data-more; each link carries data-from and data-to (node ids, or
// "more" for a count). The circle's people gone are text, data-gone-count.
// At a practice move (an `offer`) the drawing shows the lists as they stand
// before the move's step, svg[data-move] its number; a node that one move
// acts on carries data-choice (the move's letter), and a click on it
// chooses that move.
'use strict';

(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const MOTION_MS = 300;
  const WHOLE_CIRCLE_UP_TO = 12; // a larger circle shows a window round the counting
  const WHOLE_CHAIN_UP_TO = 12; // a shorter chain is drawn whole where two lines hold it
  const CHAR = 0.62; // a monospace character's width, in ems
  const BOX_H = 1.8; // a node's height, in ems
  const GAP = 1.6; // the arrow between two nodes, in ems
  const LABEL = 0.85; // pointer labels, of the node text's size
  const LINE = 1.25; // a line of labels, in the labels' ems

  function element(name, attributes, text) {
    const made = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes || {})) {
      made.setAttribute(key, String(value));
    }
    if (text !== undefined) {
      made.textContent = text;
    }
    return made;
  }

  const round1 = (value) => Math.round(value * 10) / 10;
  // An SVG path from its commands and numbers: path('M', 1.04, 2, 'H', 3).
  const path = (...parts) => parts.map((part) => (typeof part === 'number' ? round1(part) : part)).join(' ');
  const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

  // Applies a step's changes to the lists, noting the value and list of
  // each node, and returns how to undo them.
  function applyChanges(lists, changes, values, homes) {
    const undo = [];
    for (const change of changes) {
      const nodes = lists.get(change.list);
      const at = change.at - 1;
      if (change.op === 'insert') {
        nodes.splice(at, 0, [change.node, change.value]);
        values.set(change.node, change.value);
        homes.set(change.node, change.list);
        undo.push(() => nodes.splice(at, 1));
      } else if (change.op === 'erase') {
        const [removed] = nodes.splice(at, 1);
        undo.push(() => nodes.splice(at, 0, removed));
      } else {
        const previous = nodes[at][1];
        nodes[at][1] = change.value;
        undo.push(() => (nodes[at][1] = previous));
      }
    }
    return () => undo.reverse().forEach((step) => step());
  }

  // Which of n places (in a row, or round a ring) are drawn: those within
  // `radius` of a key place; a gap of one place is drawn, not counted.
  function keptPlaces(n, keys, radius, ring) {
    const kept = new Array(n).fill(false);
    for (const key of keys) {
      for (let d = -radius; d <= radius; d++) {
        const place = ring ? (((key + d) % n) + n) % n : key + d;
        if (place >= 0 && place < n) {
          kept[place] = true;
        }
      }
    }
    for (let i = 0; i < n; i++) {
      const before = ring ? kept[(i + n - 1) % n] : i === 0 || kept[i - 1];
      const after = ring ? kept[(i + 1) % n] : i === n - 1 || kept[i + 1];
      if (!kept[i] && before && after && kept.some(Boolean)) {
        kept[i] = true;
      }
    }
    return kept;
  }

  // The places drawn, in order, and a count where places are left out:
  // [{place}] and [{more: count}].
  function runsOf(kept, ring) {
    const n = kept.length;
    let start = 0;
    if (ring && kept.some((k) => !k) && kept.some(Boolean)) {
      while (!(kept[start] && !kept[(start + n - 1) % n])) {
        start = (start + 1) % n; // begin where a kept run begins
      }
    }
    const items = [];
    for (let k = 0; k < n; k++) {
      const place = (start + k) % n;
      if (kept[place]) {
        items.push({ place });
      } else if (items.length > 0 && items[items.length - 1].more !== undefined) {
        items[items.length - 1].more += 1;
      } else {
        items.push({ more: 1 });
      }
    }
    return items;
  }

  // The widest window round the keys, of at least `least` places on each
  // side, whose drawing fits: fits(items); null when none does.
  function windowed(n, keys, ring, fits, least = 0) {
    const whole = runsOf(new Array(n).fill(true), ring);
    if (fits(whole)) {
      return whole;
    }
    const centres = keys.length > 0 ? keys : [0];
    for (let radius = n; radius >= least; radius--) {
      const items = runsOf(keptPlaces(n, centres, radius, ring), ring);
      if (fits(items)) {
        return items;
      }
    }
    return null;
  }

  // The same, or failing that as many keys alone as fit, the first always.
  function windowedOrFewer(n, keys, ring, fits) {
    const found = windowed(n, keys, ring, fits);
    if (found) {
      return found;
    }
    const centres = keys.length > 0 ? keys : [0];
    for (let count = centres.length - 1; count >= 1; count--) {
      const items = runsOf(keptPlaces(n, centres.slice(0, count), 0, ring), ring);
      if (fits(items)) {
        return items;
      }
    }
    return runsOf(keptPlaces(n, [centres[0]], 0, ring), ring);
  }

  const WORDS = {
    en: {
      title: (step) => `The lists at step ${step}`,
      empty: 'empty',
      leaving: (values) => ` Leaving: ${values}.`,
      more: (count) => `… ${count} …`,
      gone: (values) => `Out: ${values.join(', ')}`,
      goneCount: (count) => `Out: ${count} people`,
      circle: (people) => `${people.length} in the circle: ${people.join(', ')}.`,
      counted: (values) => ` Counted: ${values.join(', ')}.`,
    },
    zh: {
      title: (step) => `第 ${step} 步的链表`,
      empty: '空',
      leaving: (values) => ` 正在删去：${values}。`,
      more: (count) => `… ${count} …`,
      gone: (values) => `已出列：${values.join('、')}`,
      goneCount: (count) => `已出列 ${count} 人`,
      circle: (people) => `圈中 ${people.length} 人：${people.join('，')}。`,
      counted: (values) => ` 报数：${values.join('，')}。`,
    },
  };

  function create(svg, description, options) {
    const box = svg.parentNode;
    let run = null;
    let listRecords = new Map(); // id -> {name, ring, nodes}
    let steps = new Map(); // step number -> record
    let lists = new Map(); // id -> nodes as the steps shown so far leave them
    let undos = []; // one per step applied
    let values = new Map(); // node id -> its value
    let homes = new Map(); // node id -> its list
    let places = new Map(); // node id -> its place in its list as first watched
    let language = 'zh';
    let shown = null; // the step drawn
    let pending = null; // a draw waiting for the next frame
    let drawnAt = new Map(); // "node:ID" or "pointer:NAME" -> where it was drawn
    let widest = 1; // the most characters of any value of the run
    let need = null; // what the run's steps draw at most (needed())
    let offered = null; // a move asked: {step, targets: node id -> the move's index, pointers}

    function reset(runNumber) {
      run = runNumber;
      listRecords = new Map();
      steps = new Map();
      lists = new Map();
      undos = [];
      values = new Map();
      homes = new Map();
      places = new Map();
      shown = null;
      drawnAt = new Map();
      widest = 1;
      need = null;
      offered = null;
    }

    function record(item) {
      if (item.type === 'entry') {
        reset(item.run);
        language = item.lang === 'en' ? 'en' : 'zh';
        svg.replaceChildren();
        svg.removeAttribute('data-step');
      } else if (item.type === 'list' && item.run === run) {
        listRecords.set(item.id, { id: item.id, name: item.name, ring: item.ring, nodes: item.nodes });
        lists.set(item.id, item.nodes.map((node) => [node[0], node[1]]));
        item.nodes.forEach(([node, value], index) => {
          values.set(node, value);
          homes.set(node, item.id);
          places.set(node, index);
          widest = Math.max(widest, String(value).length);
        });
      } else if (item.type === 'step' && item.run === run) {
        steps.set(item.step, item);
        for (const change of item.changes || []) {
          if (change.op !== 'erase') {
            widest = Math.max(widest, String(change.value).length);
          }
        }
      }
    }

    // Brings the lists to the end of step `number`.
    function moveTo(number) {
      while (undos.length < number && steps.has(undos.length + 1)) {
        undos.push(applyChanges(lists, steps.get(undos.length + 1).changes || [], values, homes));
      }
      while (undos.length > number) {
        undos.pop()();
      }
    }

    function show(item) {
      if (item.run !== run || !steps.has(item.step)) {
        return;
      }
      const moved = shown !== null && shown !== item.step;
      shown = item.step;
      offered = null;
      schedule(moved);
    }

    // A practice move: the lists before its step, each node that a single
    // move acts on offered for a click.
    function offer(item) {
      if (item.run !== run) {
        return;
      }
      const targets = new Map();
      const counts = new Map();
      item.choices.forEach((choice, index) => {
        if (choice.node) {
          counts.set(choice.node, (counts.get(choice.node) || 0) + 1);
          targets.set(choice.node, index);
        }
      });
      counts.forEach((count, node) => count > 1 && targets.delete(node));
      offered = { step: item.step, targets, pointers: item.pointers };
      schedule(false);
    }

    // Steps that run on without a pause come faster than frames: only the
    // last before each frame is drawn.
    function schedule(moved) {
      if (pending !== null) {
        pending.moved = pending.moved || moved;
        return;
      }
      pending = { moved };
      requestAnimationFrame(() => {
        const { moved: animate } = pending;
        pending = null;
        frame(animate);
      });
    }

    function frame(animate) {
      if (offered !== null) {
        moveTo(offered.step - 1);
        draw(beforeMove(offered), false);
      } else if (shown !== null) {
        moveTo(shown);
        draw(steps.get(shown), animate);
      }
    }

    // The step a move's frame draws: the lists as the step before it leaves
    // them (as first watched, before the first), no changes, the code's
    // pointers where the move's event says they stand; of a circle, those
    // who have left so far.
    function beforeMove(move) {
      const previous = steps.get(move.step - 1);
      const ids = previous && previous.lists ? [...previous.lists] : [...listRecords.keys()];
      for (const node of move.targets.keys()) {
        if (homes.has(node) && !ids.includes(homes.get(node))) {
          ids.push(homes.get(node));
        }
      }
      const step = { step: move.step - 1, move: move.step, lists: ids, changes: [], pointers: move.pointers || {}, choices: move.targets };
      if (previous) {
        const round = previous.circle;
        if (round) {
          const left = round.leaving === null || round.leaving === undefined ? [] : [values.get(round.leaving)];
          const goneCount = (round.goneCount || 0) + left.length;
          const gone = (round.gone || []).length === (round.goneCount || 0) ? [...(round.gone || []), ...left] : [];
          step.circle = { standing: round.standing, goneCount, gone, from: round.next };
        }
      }
      return step;
    }

    new ResizeObserver(() => {
      if (pending === null) {
        frame(false);
      }
    }).observe(box);

    // The ids of the lists the step draws, in the terminal's order.
    function listsOf(step) {
      if (step.lists) {
        return step.lists.filter((id) => listRecords.has(id));
      }
      return [...listRecords.keys()];
    }

    // The node text's size: the largest at which the lists of the run's
    // steps fill the box's height, and most chains' nodes at hand, with a
    // node on each side, its width (every chain's alone, in two lines);
    // within bounds.
    function fontSize(width, height) {
      const boxEms = boxWidth(1);
      const least = options.big ? 28 : width < 600 ? 14 : 16;
      const most = options.big ? 64 : 40;
      const need = needed();
      let fits;
      if (need.circle > 0) {
        const diameter = circleRadius(1, need.circle, boxEms) * 2;
        fits = Math.min(
          width / (diameter + boxEms + 2 * 8 * CHAR * LABEL),
          height / (diameter + BOX_H + 5.5 * LINE * LABEL + 1)
        );
      } else {
        const rowEms = 1.2 + 1.0 + BOX_H + 0.5 + 2 * LINE * LABEL;
        fits = Math.min(height / (need.chains * rowEms), width / Math.max(need.bare / 2, need.roomy, 1));
      }
      return Math.max(least, Math.min(most, Math.floor(fits * 2) / 2));
    }

    // What the run's steps draw, in node ems: the most chains in one step,
    // people in a circle, the widest chain whose nodes at hand are drawn
    // alone (every step), and with a node on each side of each (three steps
    // in four). The steps are replayed for it when new ones have come.
    function needed() {
      if (need !== null && need.steps === steps.size) {
        return need;
      }
      need = { steps: steps.size, chains: 1, circle: 0, bare: 0, roomy: 0 };
      const boxEms = boxWidth(1);
      const width = (items) =>
        9 * CHAR + 0.6 + GAP +
        items.reduce((sum, item) => sum + GAP + (item.more === undefined ? boxEms : moreWidth(item.more, 1)), 0);
      const replayed = new Map([...listRecords].map(([id, list]) => [id, list.nodes.map((node) => [...node])]));
      const roomy = [];
      for (let number = 1; steps.has(number); number++) {
        const step = steps.get(number);
        applyChanges(replayed, step.changes || [], new Map(), new Map());
        const ids = listsOf(step);
        const chains = ids.filter((id) => !listRecords.get(id).ring);
        need.chains = Math.max(need.chains, chains.length);
        const ring = ids.find((id) => listRecords.get(id).ring);
        if (ring !== undefined) {
          need.circle = Math.max(need.circle, Math.min(replayed.get(ring).length, WHOLE_CIRCLE_UP_TO + 1));
        }
        const wanted = new Set(Object.values(step.pointers || {}));
        (step.atHand || []).forEach((mark) => wanted.add(mark.node));
        (step.changes || []).forEach((change) => change.op !== 'set' && wanted.add(change.node));
        for (const id of chains) {
          // The list as the step draws it: the nodes it unlinked among the rest.
          const nodes = [...replayed.get(id)];
          for (const change of step.changes || []) {
            if (change.op === 'erase' && change.list === id) {
              nodes.splice(Math.min(change.at - 1, nodes.length), 0, [change.node]);
            }
          }
          const keys = [];
          nodes.forEach(([node], index) => wanted.has(node) && keys.push(index));
          const whole = runsOf(new Array(nodes.length).fill(true), false);
          const centres = keys.length === 0 ? [0] : keys;
          const short = nodes.length <= WHOLE_CHAIN_UP_TO;
          need.bare = Math.max(need.bare, width(short ? whole : runsOf(keptPlaces(nodes.length, centres, 0, false), false)));
          roomy.push(width(short ? whole : runsOf(keptPlaces(nodes.length, centres, 1, false), false)));
        }
      }
      roomy.sort((a, b) => a - b);
      need.roomy = roomy.length > 0 ? roomy[Math.floor((roomy.length - 1) * 0.75)] : 0;
      return need;
    }

    function moreWidth(count, f) {
      return WORDS[language].more(count).length * CHAR * 0.9 * f;
    }

    function boxWidth(f) {
      return Math.max(2.2, widest * CHAR + 0.9) * f;
    }

    function labelSize(f) {
      return Math.max(LABEL * f, options.big ? 22 : 13);
    }

    // ------------------------------------------------------------ a frame

    function draw(step, moved) {
      const width = box.clientWidth;
      if (width === 0) {
        return;
      }
      // A box that grows with its drawing up to a limit is sized by the limit.
      const limit = parseFloat(getComputedStyle(box).maxHeight);
      const boxHeight = Number.isFinite(limit) ? limit : box.clientHeight;
      const f = fontSize(width, boxHeight);
      const before = drawnAt;
      drawnAt = new Map();
      const made = []; // [element, key, kind]
      svg.replaceChildren(arrowHead(f));
      const words = [];
      const changes = step.changes || [];
      const leaving = new Map(); // node id -> {list, at}
      const arriving = new Set();
      for (const change of changes) {
        if (change.op === 'insert') {
          arriving.add(change.node);
        } else if (change.op === 'erase') {
          leaving.set(change.node, { list: change.list, at: change.at });
        }
      }
      for (const change of changes) {
        if (change.op === 'insert') {
          leaving.delete(change.node);
        }
      }
      const pointers = Object.entries(step.pointers || {});
      const atHand = new Set((step.atHand || []).map((mark) => mark.node));
      const choices = step.choices || new Map();
      const ids = listsOf(step);
      const nullHome = homesOfNullPointers(step, pointers, ids);
      let y = 0;
      for (const id of ids) {
        const list = listRecords.get(id);
        const drawn = lists.get(id).map(([node, value]) => ({
          id: node,
          value,
          state: arriving.has(node) ? 'arriving' : '',
          atHand: atHand.has(node),
          choice: choices.get(node),
        }));
        for (const [node, where] of leaving) {
          if (where.list === id) {
            drawn.splice(Math.min(where.at - 1, drawn.length), 0, {
              id: node,
              value: values.get(node),
              state: 'leaving',
              at: where.at,
            });
          }
        }
        const group = element('g', { 'data-list': id });
        svg.append(group);
        const context = { group, f, width, height: boxHeight, rows: ids.length, made, pointers };
        const height = list.ring
          ? drawCircle(context, y, list, drawn, step, words)
          : drawChain(context, y, list, drawn, nullHome, words);
        y += height;
      }
      const height = Math.ceil(Math.max(y, 1));
      // One unit a CSS pixel: the text is the size it is drawn at.
      svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
      svg.setAttribute('width', String(width));
      svg.setAttribute('height', String(height));
      svg.dataset.step = String(step.step);
      svg.dataset.run = String(run);
      if (step.move) {
        svg.dataset.move = String(step.move);
      } else {
        svg.removeAttribute('data-move');
      }
      const title = WORDS[language].title(step.step);
      svg.setAttribute('aria-label', title);
      description.textContent = `${title}: ${words.join(' ')}`;
      if (moved && options.moving() && !window.matchMedia('(prefers-reduced-motion: reduce)').matches) {
        animate(made, before);
      }
    }

    // Each pointer at NULL is labelled once: at the list its last node was
    // in, else the first list drawn.
    function homesOfNullPointers(step, pointers, ids) {
      const found = new Map();
      for (const [name, target] of pointers) {
        if (target !== null) {
          continue;
        }
        let home = ids[0];
        for (let number = step.step - 1; number >= 1; number--) {
          const earlier = steps.get(number);
          const node = earlier && earlier.pointers ? earlier.pointers[name] : undefined;
          if (node !== undefined && node !== null) {
            home = ids.includes(homes.get(node)) ? homes.get(node) : home;
            break;
          }
        }
        found.set(name, home);
      }
      return found;
    }

    function arrowHead(f) {
      const size = Math.max(7, f * 0.45);
      const marker = element('marker', {
        id: 'drawing-arrow',
        viewBox: '0 0 10 10',
        refX: 9,
        refY: 5,
        markerWidth: size,
        markerHeight: size,
        markerUnits: 'userSpaceOnUse',
        orient: 'auto',
      });
      marker.append(element('path', { d: 'M 0 0 L 10 5 L 0 10 Z', class: 'arrow-head' }));
      const defs = element('defs');
      defs.append(marker);
      return defs;
    }

    function link(context, d, from, to, kind) {
      const made = element('path', {
        d,
        class: 'link' + (kind ? ' ' + kind : ''),
        'data-from': from,
        'data-to': to,
        'marker-end': 'url(#drawing-arrow)',
        'stroke-width': round1(Math.max(1.5, context.f / 10)),
      });
      context.group.append(made);
      return made;
    }

    function drawNode(context, node, x, y, boxW) {
      const { f } = context;
      const classes = ['node', node.state, node.atHand ? 'at-hand' : '', node.counted ? 'counted' : '']
        .filter(Boolean)
        .join(' ');
      const attributes = { 'data-node': node.id, 'data-value': node.value, class: classes };
      if (node.state) {
        attributes['data-state'] = node.state;
      }
      const made = element('g', attributes);
      const h = BOX_H * f;
      made.append(element('rect', { x: round1(x), y: round1(y), width: round1(boxW), height: round1(h), rx: round1(f / 4) }));
      if (node.choice !== undefined) {
        // A move offered on the node: its letter above it; a click chooses it.
        const letter = String.fromCharCode(97 + node.choice);
        made.classList.add('choice');
        made.dataset.choice = letter;
        made.append(
          element('text', { x: round1(x + boxW / 2), y: round1(y - f * 0.25), 'text-anchor': 'middle', class: 'choice-letter', 'font-size': labelSize(f) }, letter + ')')
        );
        made.addEventListener('click', () => options.choose(node.choice));
      }
      made.append(
        element(
          'text',
          { x: round1(x + boxW / 2), y: round1(y + h / 2 + 0.36 * f), 'text-anchor': 'middle', 'font-size': f },
          String(node.value)
        )
      );
      if (node.state === 'leaving') {
        const inset = f * 0.25;
        for (const [x1, y1, x2, y2] of [
          [x + inset, y + inset, x + boxW - inset, y + h - inset],
          [x + inset, y + h - inset, x + boxW - inset, y + inset],
        ]) {
          made.append(element('line', { x1: round1(x1), y1: round1(y1), x2: round1(x2), y2: round1(y2), class: 'cross' }));
        }
      }
      context.group.append(made);
      context.made.push([made, 'node:' + node.id, node.state]);
      drawnAt.set('node:' + node.id, { x, y });
      return made;
    }

    // A pointer's label at (x, y), its line up to the node at (x, top).
    function drawLabel(context, name, target, x, y, top, anchor = 'middle') {
      const size = labelSize(context.f);
      // The head node as predecessor is no pointer of the record's.
      const label = element('g', { 'data-pointer': name, 'data-target': target, class: 'pointer' });
      if (top !== null) {
        label.append(element('line', { x1: round1(x), y1: round1(y - size * 0.95), x2: round1(x), y2: round1(top) }));
      }
      label.append(element('text', { x: round1(x), y: round1(y), 'text-anchor': anchor, 'font-size': size }, name));
      context.group.append(label);
      context.made.push([label, 'pointer:' + name, '']);
      drawnAt.set('pointer:' + name, { x, y });
    }

    // Labels under a row, each on the first line where it meets no other.
    function placeLabels(context, wanted, top) {
      const size = labelSize(context.f);
      const lines = [];
      for (const label of wanted.sort((a, b) => a.x - b.x)) {
        const half = (label.name.length * CHAR * size) / 2 + size * 0.3;
        const x = Math.min(Math.max(label.x, half), context.width - half);
        let line = 0;
        while ((lines[line] || -Infinity) > x - half) {
          line += 1;
        }
        lines[line] = x + half;
        drawLabel(context, label.name, label.target, x, top + (line + 1) * LINE * size, label.nodeBottom);
      }
      return lines.length;
    }

    // ------------------------------------------------------------ a chain

    // The measures of a chain at text size f, in pixels.
    function chainMeasures(context) {
      const { f } = context;
      return {
        boxW: boxWidth(f),
        gap: GAP * f,
        pad: f * 0.3,
        headW: 4 * CHAR * f,
        nullW: 4 * CHAR * f,
        mid: (BOX_H * f) / 2,
      };
    }

    // Each item's line and left edge, items going on in a new line where the
    // width ends; the end of the last line.
    function chainLayout(context, m, items) {
      const widthOf = (item) => (item.more === undefined ? m.boxW : moreWidth(item.more, context.f));
      let line = 0;
      let x = m.pad + m.headW;
      const placed = items.map((item, index) => {
        const w = m.gap + widthOf(item) + (index === items.length - 1 ? m.gap + m.nullW : 0);
        if (x + w > context.width - m.pad && x > m.pad + m.headW) {
          line += 1;
          x = m.pad + m.gap;
        }
        const at = { line, left: x + m.gap, right: x + m.gap + widthOf(item) };
        x = at.right;
        return at;
      });
      return { placed, lines: line + 1, end: x };
    }

    // The nodes and counts a chain draws: a short list whole, in two lines if
    // need be; else one line with the most nodes beside each at hand, at
    // least one; else more lines with one beside each; else the nodes at
    // hand alone, in as many lines as that takes. A chain may take its share
    // of the box's height, up to three lines; three at the least text size,
    // where the box scrolls.
    function chainItems(context, m, drawn) {
      const { f, width, pointers } = context;
      const keys = [];
      drawn.forEach((node, index) => {
        if (node.state || node.atHand || node.choice !== undefined || pointers.some(([, target]) => target === node.id)) {
          keys.push(index);
        }
      });
      const lineHeight = f * (1.2 + BOX_H) + 2 * LINE * labelSize(f);
      const least = f <= (options.big ? 28 : width < 600 ? 14 : 16);
      const most = least ? 3 : Math.max(1, Math.min(3, Math.floor(context.height / context.rows / lineHeight)));
      const inLines = (count) => (candidate) => chainLayout(context, m, candidate).lines <= count;
      const centred = (radius, count) => {
        const candidate = runsOf(keptPlaces(drawn.length, keys.length > 0 ? keys : [0], radius, false), false);
        return inLines(count)(candidate) ? candidate : null;
      };
      const whole = runsOf(new Array(drawn.length).fill(true), false);
      let items = drawn.length <= WHOLE_CHAIN_UP_TO && inLines(Math.max(most, 2))(whole) ? whole : null;
      items = items || windowed(drawn.length, keys, false, inLines(1), 1);
      for (let count = 2; count <= most && !items; count++) {
        items = centred(1, count);
      }
      for (let count = 1; count <= Math.max(most, 6) && !items; count++) {
        items = centred(0, count);
      }
      return items || windowedOrFewer(drawn.length, keys, false, inLines(6));
    }

    // A chain: head, its nodes (or a window of them with counts of those
    // left out), NULL; the labels of its pointers under their nodes.
    function drawChain(context, top, list, drawn, nullHome, words) {
      const { f } = context;
      const m = chainMeasures(context);
      const items = chainItems(context, m, drawn);
      const { placed, lines, end } = chainLayout(context, m, items);
      const nameSize = Math.max(0.75 * f, options.big ? 22 : 13);
      context.group.append(
        element('text', { x: m.pad, y: round1(top + nameSize), class: 'list-name', 'font-size': nameSize }, list.name)
      );
      const chain = { list, drawn, items, placed, end, nullHome, tops: [], ends: [] };
      let lineTop = top + nameSize + f * 1.2; // room above the nodes for a link that goes round one
      for (let line = 0; line < lines; line++) {
        chain.tops.push(lineTop);
        const labels = drawChainLine(context, m, chain, line, line === lines - 1);
        const used = placeLabels(context, labels, lineTop + BOX_H * f);
        lineTop += BOX_H * f + used * LINE * labelSize(f) + f * 1.2;
      }
      drawBypasses(context, m, chain);
      words.push(describeChain(list.name, drawn, context.pointers));
      return lineTop - top - f * 0.3;
    }

    // One line of a chain, its links and, on the last, NULL; the labels it
    // wants under it.
    function drawChainLine(context, m, chain, line, last) {
      const { f, pointers, group } = context;
      const y = chain.tops[line];
      const mid = y + m.mid;
      const textY = mid + 0.36 * f;
      const labels = [];
      const want = (name, target, x) => labels.push({ name, target, x, nodeBottom: y + BOX_H * f });
      let previous = { id: 'head', right: m.pad + m.headW - f * 0.2 };
      if (line === 0) {
        group.append(element('text', { x: m.pad, y: round1(textY), class: 'head', 'font-size': f }, 'head'));
        // A pointer at the head node (predecessor, when the first node leaves).
        pointers.filter(([, target]) => target === 'head').forEach(([name]) => want(name, 'head', m.pad + m.headW / 2));
      } else {
        // The link goes on from the line above, out at its right edge.
        const above = chain.ends[chain.ends.length - 1];
        const out = path('M', above.right, chain.tops[line - 1] + m.mid, 'H', context.width - m.pad);
        group.append(element('path', { d: out, class: 'link' }));
        previous = { id: above.id, right: m.pad };
      }
      chain.items.forEach((item, index) => {
        const at = chain.placed[index];
        if (at.line !== line) {
          return;
        }
        const node = item.more === undefined ? chain.drawn[item.place] : null;
        const leaving = node !== null && node.state === 'leaving';
        const kind = previous.leaving || leaving ? 'old' : '';
        link(context, path('M', previous.right, mid, 'H', at.left), previous.id, node ? node.id : 'more', kind);
        if (node) {
          drawNode(context, node, at.left, y, m.boxW);
          pointers.filter(([, target]) => target === node.id).forEach(([name]) => want(name, node.id, at.left + m.boxW / 2));
        } else {
          const text = WORDS[language].more(item.more);
          const attributes = { x: round1((at.left + at.right) / 2), y: round1(textY), 'text-anchor': 'middle' };
          group.append(element('text', { ...attributes, class: 'more', 'data-more': item.more, 'font-size': round1(f * 0.9) }, text));
        }
        chain.ends.push({ id: node ? node.id : 'more', left: at.left, right: at.right, line, leaving });
        previous = { id: node ? node.id : 'more', right: at.right, leaving };
      });
      if (last) {
        const nullX = chain.end + m.gap + f * 0.2;
        link(context, path('M', previous.right, mid, 'H', chain.end + m.gap), previous.id, 'null', previous.leaving ? 'old' : '');
        group.append(element('text', { x: round1(nullX), y: round1(textY), class: 'null', 'font-size': f }, 'NULL'));
        chain.ends.push({ id: 'null', left: nullX - f * 0.2, right: nullX + m.nullW, line });
        for (const [name, target] of pointers) {
          if (target === null && chain.nullHome.get(name) === chain.list.id) {
            want(name, 'null', nullX + m.nullW / 2);
          }
        }
      }
      return labels;
    }

    // The link that goes round each node leaving: from the node before it
    // (the head when it was first) to the one after it; it swings there
    // from the node.
    function drawBypasses(context, m, chain) {
      const { f } = context;
      chain.ends.forEach((end, index) => {
        if (!end.leaving) {
          return;
        }
        const from = index > 0 ? chain.ends[index - 1] : { id: 'head', right: m.pad + m.headW - f * 0.2, line: 0 };
        const to = chain.ends[index + 1];
        const startY = chain.tops[from.line] + m.mid - f * 0.3;
        const endY = chain.tops[to.line] + m.mid - f * 0.3;
        const lift = Math.min(chain.tops[from.line], chain.tops[to.line]) - f * 0.9;
        const past = path('M', from.right, startY, 'C', from.right + m.gap, lift, ',', to.left - m.gap, lift, ',', to.left, endY);
        const before = path(
          'M', from.right, startY, 'C', from.right + m.gap / 3, startY, ',', end.left - m.gap / 3, startY, ',', end.left, startY
        );
        const bypass = link(context, past, from.id, to.id, 'bypass');
        bypass.dataset.bypass = end.id;
        context.made.push([bypass, 'bypass:' + end.id, 'swing', before]);
      });
    }

    function describeChain(name, drawn, pointers) {
      const text = WORDS[language];
      const members = drawn.filter((node) => node.state !== 'leaving').map((node) => node.value);
      const gone = drawn.filter((node) => node.state === 'leaving').map((node) => node.value);
      const placed = pointers
        .filter(([, target]) => target === null || target === 'head' || drawn.some((node) => node.id === target))
        .map(([pointer, target]) => {
          const node = drawn.find((each) => each.id === target);
          return `${pointer} → ${node ? node.value : target === null ? 'NULL' : 'head'}`;
        });
      return (
        `${name}: ${members.join(', ') || text.empty}.` +
        (gone.length > 0 ? text.leaving(gone.join(', ')) : '') +
        (placed.length > 0 ? ` ${placed.join('; ')}.` : '')
      );
    }

    // ------------------------------------------------------------ the circle

    function circleRadius(f, slots, boxW) {
      const spacing = boxW + 1.9 * f;
      return Math.max(2.4 * f, spacing / (2 * Math.sin(Math.PI / Math.max(slots, 3))));
    }

    // The round as the circle record gives it: the people standing before
    // the removal (the list's first nodes after the step, and the one who
    // left, at the place they left), each counted one's number in the count.
    function roundOf(drawn, step) {
      const round = step.circle || {};
      const standing = round.standing !== undefined ? round.standing : drawn.length;
      const leavingCount = drawn.filter((node) => node.state === 'leaving').length;
      const people = drawn.slice(0, standing + leavingCount);
      const counted = round.counted || [];
      const countedCount = round.countedCount || counted.length;
      const numbers = new Map(); // node id -> its number in the count
      counted.forEach((node, index) => {
        // A long run is recorded by its first, its last and the one leaving.
        const number = counted.length < countedCount && index > 0 ? countedCount - (counted.length - 1 - index) : index + 1;
        numbers.set(node, number);
      });
      people.forEach((node) => {
        node.counted = numbers.has(node.id) && node.state !== 'leaving';
      });
      const goneCount = round.goneCount !== undefined ? round.goneCount : 0;
      return { round, people, numbers, goneCount, gone: round.gone || [] };
    }

    // Where the people drawn stand: up to 12 in all keep their places of the
    // first circle; a larger circle shows a window round the counting, the
    // count of those it leaves out at the bottom.
    function circleSpots(context, list, turn, top, labelLines) {
      const { f, width, pointers } = context;
      const { people, numbers, round } = turn;
      const keys = [];
      people.forEach((node, index) => {
        const named = node.id === round.from || node.id === round.next || pointers.some(([, target]) => target === node.id);
        if (node.state === 'leaving' || numbers.has(node.id) || named || node.choice !== undefined) {
          keys.push(index);
        }
      });
      const items = windowedOrFewer(people.length, keys, true, (candidate) => candidate.length <= WHOLE_CIRCLE_UP_TO + 1);
      const first = listRecords.get(list.id).nodes.length;
      const fixed = first <= WHOLE_CIRCLE_UP_TO && items.every((item) => item.more === undefined);
      const slots = fixed ? first : items.length;
      const boxW = boxWidth(f);
      const radius = circleRadius(f, slots, boxW);
      const cx = Math.max(width / 2, radius + boxW / 2 + 11 * CHAR * labelSize(f));
      const cy = top + labelLines + radius + (BOX_H * f) / 2;
      const moreAt = items.findIndex((item) => item.more !== undefined);
      const start = moreAt >= 0 ? Math.PI / 2 - (2 * Math.PI * moreAt) / slots : -Math.PI / 2;
      const spots = items.map((item, index) => {
        const angle = fixed
          ? -Math.PI / 2 + (2 * Math.PI * places.get(people[item.place].id)) / first
          : start + (2 * Math.PI * index) / slots;
        const node = item.more === undefined ? people[item.place] : null;
        const half = node ? boxW / 2 + f * 0.25 : WORDS[language].more(item.more).length * CHAR * f * 0.45;
        return {
          item,
          node,
          id: node ? node.id : 'more',
          angle,
          half: Math.min(Math.PI / 3, half / radius), // the angle it takes on each side
          x: cx + radius * Math.cos(angle),
          y: cy + radius * Math.sin(angle),
        };
      });
      return { spots, cx, cy, radius, boxW };
    }

    // The people round a circle, with links, the counted run marked and
    // numbered, the one leaving passed by a new link; those gone as text.
    function drawCircle(context, top, list, drawn, step, words) {
      const { f } = context;
      const turn = roundOf(drawn, step);
      const size = labelSize(f);
      const nameSize = Math.max(0.75 * f, options.big ? 22 : 13);
      context.group.append(
        element('text', { x: round1(f * 0.3), y: round1(top + nameSize), class: 'list-name', 'font-size': nameSize }, list.name)
      );
      // Those gone, as the terminal lists them, under the circle's name.
      if (turn.goneCount > 0) {
        const text = turn.gone.length === turn.goneCount ? WORDS[language].gone(turn.gone) : WORDS[language].goneCount(turn.goneCount);
        const attributes = { x: round1(f * 0.3), y: round1(top + nameSize + size * LINE), class: 'gone', 'font-size': size };
        context.group.append(element('text', { ...attributes, 'data-gone-count': turn.goneCount, 'data-gone': turn.gone.join(',') }, text));
      }
      // A pointer at the head node (predecessor, when the first person
      // leaves), as the terminal writes it: predecessor:head.
      const atHead = context.pointers.filter(([, target]) => target === 'head');
      atHead.forEach(([name], index) => {
        const label = element('g', { 'data-pointer': name, 'data-target': 'head', class: 'pointer' });
        const y = top + nameSize + size * LINE * (turn.goneCount > 0 ? 2 + index : 1 + index);
        label.append(element('text', { x: round1(f * 0.3), y: round1(y), 'font-size': size }, name + ': head'));
        context.group.append(label);
      });
      const above = nameSize + size * (1 + 2 * LINE) + atHead.length * size * LINE;
      const circle = circleSpots(context, list, turn, top, above);
      drawCircleLinks(context, circle);
      drawCirclePeople(context, circle, turn.numbers);
      words.push(describeCircle(list.name, turn, context.pointers));
      return circle.cy + circle.radius + (BOX_H * f) / 2 + size * 2 * LINE - top + f * 0.5;
    }

    // The point of the circle at an angle.
    function onCircle(circle, angle) {
      return { x: circle.cx + circle.radius * Math.cos(angle), y: circle.cy + circle.radius * Math.sin(angle) };
    }

    // An arc of the circle from one spot to the next, clockwise.
    function arc(circle, from, to) {
      const a1 = from.angle + from.half;
      let a2 = to.angle - to.half;
      while (a2 <= a1) {
        a2 += 2 * Math.PI;
      }
      const [start, end] = [onCircle(circle, a1), onCircle(circle, a2)];
      return path('M', start.x, start.y, 'A', circle.radius, circle.radius, 0, a2 - a1 > Math.PI ? 1 : 0, 1, end.x, end.y);
    }

    // Each spot linked to the next; the one leaving by old links, passed by a
    // new one from the one before to the one after (the last but one
    // leaving: the one left linked to themselves).
    function drawCircleLinks(context, circle) {
      const { f } = context;
      const { spots } = circle;
      const leavingAt = spots.findIndex((spot) => spot.node && spot.node.state === 'leaving');
      if (spots.length > 1) {
        spots.forEach((spot, index) => {
          const next = spots[(index + 1) % spots.length];
          const old = index === leavingAt || (index + 1) % spots.length === leavingAt;
          link(context, arc(circle, spot, next), spot.id, next.id, old ? 'old' : !spot.node || !next.node ? 'to-more' : '');
        });
      }
      if (leavingAt < 0 || spots.length < 2) {
        return;
      }
      const leaving = spots[leavingAt];
      let bypass;
      if (spots.length === 2) {
        const stays = spots[1 - leavingAt];
        const out = { x: Math.cos(stays.angle), y: Math.sin(stays.angle) };
        const reach = Math.max(circle.boxW, BOX_H * f) * 0.5;
        const at = (along, across) => [stays.x + out.x * along - out.y * across, stays.y + out.y * along + out.x * across];
        const far = reach + 2.2 * f;
        const loop = path('M', ...at(reach, -f / 2), 'C', ...at(far, -1.6 * f), ',', ...at(far, 1.6 * f), ',', ...at(reach, f / 2));
        bypass = link(context, loop, stays.id, stays.id, 'bypass');
      } else {
        const from = spots[(leavingAt + spots.length - 1) % spots.length];
        const to = spots[(leavingAt + 1) % spots.length];
        const start = onCircle(circle, from.angle + from.half);
        const end = onCircle(circle, to.angle - to.half);
        const toLeaving = onCircle(circle, leaving.angle - leaving.half);
        const inward = { x: circle.cx + (leaving.x - circle.cx) * 0.55, y: circle.cy + (leaving.y - circle.cy) * 0.55 };
        bypass = link(context, path('M', start.x, start.y, 'Q', inward.x, inward.y, end.x, end.y), from.id, to.id, 'bypass');
        const halfway = { x: (start.x + toLeaving.x) / 2, y: (start.y + toLeaving.y) / 2 };
        const before = path('M', start.x, start.y, 'Q', halfway.x, halfway.y, toLeaving.x, toLeaving.y);
        context.made.push([bypass, 'bypass:' + leaving.id, 'swing', before]);
      }
      bypass.dataset.bypass = leaving.id;
    }

    // The people drawn and the counts left out; each counted one's number
    // inside the circle; their pointers outside, clear of every box and
    // label.
    function drawCirclePeople(context, circle, numbers) {
      const { f, pointers, group } = context;
      const size = labelSize(f);
      const h = BOX_H * f;
      const taken = circle.spots.map((spot) => ({
        left: spot.x - circle.boxW / 2 - 2,
        right: spot.x + circle.boxW / 2 + 2,
        top: spot.y - h / 2 - 2,
        bottom: spot.y + h / 2 + 2,
      }));
      for (const spot of circle.spots) {
        if (!spot.node) {
          const attributes = { x: round1(spot.x), y: round1(spot.y + 0.33 * f), 'text-anchor': 'middle', class: 'more' };
          const count = WORDS[language].more(spot.item.more);
          group.append(element('text', { ...attributes, 'data-more': spot.item.more, 'font-size': f * 0.9 }, count));
          continue;
        }
        drawNode(context, spot.node, spot.x - circle.boxW / 2, spot.y - h / 2, circle.boxW);
        const cos = Math.cos(spot.angle);
        const sin = Math.sin(spot.angle);
        if (numbers.has(spot.id)) {
          const inner = circle.radius - Math.max(circle.boxW, h) * 0.5 - size * 0.9;
          const attributes = { x: round1(circle.cx + inner * cos), y: round1(circle.cy + inner * sin + size * 0.35), 'text-anchor': 'middle' };
          const number = numbers.get(spot.id);
          group.append(element('text', { ...attributes, class: 'count', 'data-count': number, 'font-size': size }, String(number)));
        }
        const anchor = cos > 0.35 ? 'start' : cos < -0.35 ? 'end' : 'middle';
        for (const [name] of pointers.filter(([, target]) => target === spot.id)) {
          const w = name.length * CHAR * size;
          for (let reach = 0; reach < 12; reach++) {
            const x = spot.x + cos * (circle.boxW / 2 + size * (0.3 + reach * 0.6));
            const y = spot.y + sin * (h / 2 + size * (0.3 + reach * 0.6)) + size * 0.35;
            const left = anchor === 'start' ? x : anchor === 'end' ? x - w : x - w / 2;
            const rect = { left: left - 2, right: left + w + 2, top: y - size * 1.05, bottom: y + size * 0.35 };
            if (!taken.some((other) => overlaps(rect, other)) || reach === 11) {
              taken.push(rect);
              drawLabel(context, name, spot.id, x, y, null, anchor);
              break;
            }
          }
        }
      }
    }

    function describeCircle(name, turn, pointers) {
      const { people, numbers, goneCount, gone } = turn;
      const text = WORDS[language];
      const values = (nodes) => nodes.map((node) => node.value);
      const staying = people.filter((node) => node.state !== 'leaving');
      const leaving = people.filter((node) => node.state === 'leaving');
      const counted = people.filter((node) => numbers.has(node.id)).sort((a, b) => numbers.get(a.id) - numbers.get(b.id));
      const placed = pointers
        .filter(([, target]) => people.some((node) => node.id === target))
        .map(([pointer, target]) => `${pointer} → ${people.find((node) => node.id === target).value}`);
      return (
        `${name}: ${text.circle(values(staying))}` +
        (counted.length > 0 ? text.counted(values(counted)) : '') +
        (leaving.length > 0 ? text.leaving(values(leaving).join(', ')) : '') +
        (placed.length > 0 ? ` ${placed.join('; ')}.` : '') +
        (goneCount > 0 ? ' ' + (gone.length === goneCount ? text.gone(gone) : text.goneCount(goneCount)) + '.' : '')
      );
    }

    // ------------------------------------------------------------ motion

    // Pointers and nodes that moved slide from where they were; a node that
    // arrives grows in, one that leaves fades, and the link round it swings
    // from the node to the one after it.
    function animate(made, before) {
      const timing = { duration: MOTION_MS, easing: 'ease-out' };
      for (const [shape, key, kind, from] of made) {
        try {
          if (kind === 'swing') {
            shape.animate([{ d: `path("${from}")` }, { d: `path("${shape.getAttribute('d')}")` }], timing);
            continue;
          }
          if (kind === 'arriving') {
            shape.animate([{ transform: 'scale(0.2)', opacity: 0 }, { transform: 'scale(1)', opacity: 1 }], timing);
            continue;
          }
          if (kind === 'leaving') {
            shape.animate([{ opacity: 1 }, { opacity: 0.45 }], timing);
          }
          const was = before.get(key);
          const now = drawnAt.get(key);
          if (was && now && (Math.abs(was.x - now.x) > 0.5 || Math.abs(was.y - now.y) > 0.5)) {
            shape.animate([{ transform: `translate(${was.x - now.x}px, ${was.y - now.y}px)` }, { transform: 'translate(0, 0)' }], timing);
          }
        } catch (e) {
          // A browser that cannot animate this shows it where it ends.
        }
      }
    }

    return { record, show, offer };
  }

  window.LinklistDrawing = { create, element };
})();
