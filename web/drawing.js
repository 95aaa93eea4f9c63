// The lists of the step shown, drawn as nodes and arrows in SVG from the
// program's own step records (docs/trace-format.md): the `list` records give
// each list as first watched, each `step` record the changes it made, the
// lists it draws and, for the Josephus circle, the round as counted; a
// `show` event says which step the terminal now draws (after Back too). The
// drawing replays the changes up to that step, forwards or back, and never
// works out on its own what the algorithm did.
//
// The drawing fills its box at one scale, its text never below a least size
// (16 px, 14 px on a narrow screen, 28 px in the projector view): a long
// list is laid out in rows, whole where the box holds it; else it keeps the
// widest window round the nodes at hand that its rows hold and counts those
// it leaves out, as the terminal does. The list a decision is about is drawn
// whole, however many rows that takes. At a practice move the move's event
// gives the lists, the circle and that list as they stand. A pointer that moves slides to its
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
// before the move's step (and, at a move its step makes after others, after
// the step's changes before it), svg[data-move] its number; a node that one move
// acts on carries data-choice (the move's letter), and a click on it
// chooses that move.
'use strict';

(function () {
  const {
    MOTION_MS,
    WHOLE_CIRCLE_UP_TO,
    WHOLE_CHAIN_UP_TO,
    CHAR,
    BOX_H,
    GAP,
    LABEL,
    LINE,
    element,
    round1,
    path,
    applyChanges,
    keptPlaces,
    runsOf,
    WORDS,
    circleRadius,
  } = window.LinklistDrawing;

  function create(svg, description, options) {
    const box = svg.parentNode;
    // The drawing's state: the run's lists and steps as recorded, the lists
    // as the steps shown leave them, and what was drawn where. One reset,
    // at each entry record; language and pending outlast it.
    const S = { language: 'zh', pending: null };
    function reset(runNumber) {
      Object.assign(S, {
        run: runNumber,
        listRecords: new Map(), // id -> {name, ring, nodes}
        steps: new Map(), // step number -> record
        lists: new Map(), // id -> nodes as the steps shown so far leave them
        undos: [], // one per step applied
        values: new Map(), // node id -> its value
        homes: new Map(), // node id -> its list
        places: new Map(), // node id -> its place in its list as first watched
        shown: null, // the step drawn
        drawnAt: new Map(), // "node:ID" or "pointer:NAME" -> where it was drawn
        widest: 1, // the most characters of any value of the run
        need: null, // what the run's steps draw at most (needed())
        offered: null, // a move asked: {step, targets: node id -> the move's index, pointers, changes, lists, circle, whole}
      });
    }
    reset(null);
    const D = { S, options, boxWidth, labelSize, moreWidth, link, drawNode, drawLabel, placeLabels };
    const { drawChain } = window.LinklistDrawing.chainOf(D);
    const { drawCircle } = window.LinklistDrawing.circleOf(D);

    function record(item) {
      if (item.type === 'entry') {
        reset(item.run);
        S.language = item.lang === 'en' ? 'en' : 'zh';
        svg.replaceChildren();
        svg.removeAttribute('data-step');
      } else if (item.type === 'list' && item.run === S.run) {
        S.listRecords.set(item.id, { id: item.id, name: item.name, ring: item.ring, nodes: item.nodes });
        S.lists.set(item.id, item.nodes.map((node) => [node[0], node[1]]));
        item.nodes.forEach(([node, value], index) => {
          S.values.set(node, value);
          S.homes.set(node, item.id);
          S.places.set(node, index);
          S.widest = Math.max(S.widest, String(value).length);
        });
      } else if (item.type === 'step' && item.run === S.run) {
        S.steps.set(item.step, item);
        for (const change of item.changes || []) {
          if (change.op !== 'erase') {
            S.widest = Math.max(S.widest, String(change.value).length);
          }
        }
      }
    }

    // Brings the lists to the end of step `number`.
    function moveTo(number) {
      while (S.undos.length < number && S.steps.has(S.undos.length + 1)) {
        S.undos.push(applyChanges(S.lists, S.steps.get(S.undos.length + 1).changes || [], S.values, S.homes));
      }
      while (S.undos.length > number) {
        S.undos.pop()();
      }
    }

    function show(item) {
      if (item.run !== S.run || !S.steps.has(item.step)) {
        return;
      }
      const moved = S.shown !== null && S.shown !== item.step;
      S.shown = item.step;
      S.offered = null;
      schedule(moved);
    }

    // A practice move: the lists before its step, each node that a single
    // move acts on offered for a click.
    function offer(item) {
      if (item.run !== S.run) {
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
      // At a move its step makes after others (a long list's pass), the
      // step's changes before it: the lists are drawn as they leave them.
      S.offered = {
        step: item.step,
        targets,
        pointers: item.pointers || {},
        changes: item.changes || [],
        lists: item.lists,
        circle: item.circle,
        whole: item.whole,
      };
      schedule(false);
    }

    // Steps that run on without a pause come faster than frames: only the
    // last before each frame is drawn.
    function schedule(moved) {
      if (S.pending !== null) {
        S.pending.moved = S.pending.moved || moved;
        return;
      }
      S.pending = { moved };
      requestAnimationFrame(() => {
        const { moved: animate } = S.pending;
        S.pending = null;
        frame(animate);
      });
    }

    function frame(animate) {
      if (S.offered !== null) {
        moveTo(S.offered.step - 1);
        const undo = applyChanges(S.lists, S.offered.changes, S.values, S.homes);
        draw(beforeMove(S.offered), false);
        undo();
      } else if (S.shown !== null) {
        moveTo(S.shown);
        draw(S.steps.get(S.shown), animate);
      }
    }

    // The step a move's frame draws, as the move's event gives it: the lists
    // it names as the step before leaves them, no changes, the code's
    // pointers where they stand before the move; of a circle, those standing
    // and those out so far.
    function beforeMove(move) {
      const step = {
        step: move.step - 1,
        move: move.step,
        lists: move.lists,
        whole: move.whole,
        changes: [],
        pointers: move.pointers,
        choices: move.targets,
      };
      if (move.circle) {
        step.circle = move.circle;
      }
      return step;
    }

    new ResizeObserver(() => {
      if (S.pending === null) {
        frame(false);
      }
    }).observe(box);

    // The ids of the lists the step draws, in the terminal's order.
    function listsOf(step) {
      if (step.lists) {
        return step.lists.filter((id) => S.listRecords.has(id));
      }
      return [...S.listRecords.keys()];
    }

    // The node text's size: the largest at which the lists of the run's
    // steps fill the box's height, and most chains' nodes at hand, with a
    // node on each side, its width (every chain's alone, in two lines);
    // within bounds.
    function fontSize(width, height) {
      const boxEms = boxWidth(1);
      const least = options.big ? 28 : width < 600 ? 14 : 16;
      const most = options.big ? 64 : 40;
      const wants = needed();
      let fits;
      if (wants.circle > 0) {
        const diameter = circleRadius(1, wants.circle, boxEms) * 2;
        fits = Math.min(
          width / (diameter + boxEms + 2 * 8 * CHAR * LABEL),
          height / (diameter + BOX_H + 5.5 * LINE * LABEL + 1)
        );
      } else {
        const rowEms = 1.2 + 1.0 + BOX_H + 0.5 + 2 * LINE * LABEL;
        fits = Math.min(height / (wants.chains * rowEms), width / Math.max(wants.bare / 2, wants.roomy, 1));
        if (wants.long) {
          // A long list in rows: the largest size at which every step's
          // chains stand whole in the box; else the least, in windows.
          fits = Math.min(fits, wholeInRows(wants, width, height, least, most) || least);
        }
      }
      return Math.max(least, Math.min(most, Math.floor(fits * 2) / 2));
    }

    // The largest text size from most down to least (in half pixels) at
    // which the chains of each step, whole, laid out in rows, fill no more
    // than the box's height; null when none does.
    function wholeInRows(wants, width, height, least, most) {
      const fitsAt = (f) =>
        wants.counts.every((counts) => counts.reduce((sum, n) => sum + chainHeight(n, f, width), 0) <= height);
      for (let f = most; f >= least; f -= 0.5) {
        if (fitsAt(f)) {
          return f;
        }
      }
      return null;
    }

    // A chain of n nodes drawn whole at text size f: its name, its rows and
    // a line of labels under two of them.
    function chainHeight(n, f, width) {
      const boxW = boxWidth(f);
      const gap = GAP * f;
      const pad = f * 0.3;
      const headW = 4 * CHAR * f;
      let lines = 1;
      let x = pad + headW;
      for (let i = 0; i < n; i++) {
        const w = gap + boxW + (i === n - 1 ? gap + headW : 0);
        if (x + w > width - pad && x > pad + headW) {
          lines += 1;
          x = pad + gap;
        }
        x += gap + boxW;
      }
      const nameSize = Math.max(0.75 * f, options.big ? 22 : 13);
      return nameSize + 1.2 * f + lines * (BOX_H + 1.2) * f + 2 * LINE * labelSize(f);
    }

    // What the run's steps draw, in node ems: the most chains in one step,
    // people in a circle, the widest chain whose nodes at hand are drawn
    // alone (every step), and with a node on each side of each (three steps
    // in four). The steps are replayed for it when new ones have come.
    function needed() {
      if (S.need !== null && S.need.steps === S.steps.size) {
        return S.need;
      }
      // counts: the lengths of each step's chains; long: a chain longer than
      // one drawn whole in two lines.
      S.need = { steps: S.steps.size, chains: 1, circle: 0, bare: 0, roomy: 0, counts: [], long: false };
      const boxEms = boxWidth(1);
      const width = (items) =>
        9 * CHAR + 0.6 + GAP +
        items.reduce((sum, item) => sum + GAP + (item.more === undefined ? boxEms : moreWidth(item.more, 1)), 0);
      const replayed = new Map([...S.listRecords].map(([id, list]) => [id, list.nodes.map((node) => [...node])]));
      const roomy = [];
      for (let number = 1; S.steps.has(number); number++) {
        const step = S.steps.get(number);
        applyChanges(replayed, step.changes || [], new Map(), new Map());
        const ids = listsOf(step);
        const chains = ids.filter((id) => !S.listRecords.get(id).ring);
        S.need.chains = Math.max(S.need.chains, chains.length);
        const ring = ids.find((id) => S.listRecords.get(id).ring);
        if (ring !== undefined) {
          S.need.circle = Math.max(S.need.circle, Math.min(replayed.get(ring).length, WHOLE_CIRCLE_UP_TO + 1));
        }
        const wanted = new Set(Object.values(step.pointers || {}));
        (step.atHand || []).forEach((mark) => wanted.add(mark.node));
        (step.changes || []).forEach((change) => change.op !== 'set' && wanted.add(change.node));
        const counts = [];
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
          counts.push(nodes.length);
          S.need.long = S.need.long || !short;
          S.need.bare = Math.max(S.need.bare, width(short ? whole : runsOf(keptPlaces(nodes.length, centres, 0, false), false)));
          roomy.push(width(short ? whole : runsOf(keptPlaces(nodes.length, centres, 1, false), false)));
        }
        S.need.counts.push(counts);
      }
      roomy.sort((a, b) => a - b);
      S.need.roomy = roomy.length > 0 ? roomy[Math.floor((roomy.length - 1) * 0.75)] : 0;
      return S.need;
    }

    function moreWidth(count, f) {
      return WORDS[S.language].more(count).length * CHAR * 0.9 * f;
    }

    function boxWidth(f) {
      return Math.max(2.2, S.widest * CHAR + 0.9) * f;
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
      const before = S.drawnAt;
      S.drawnAt = new Map();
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
      // The list a step's decision is about (at a move, the one its event
      // names) is drawn whole, however many rows that takes.
      const searched = step.move ? step.whole : step.decision && step.decision.list;
      let y = 0;
      for (const id of ids) {
        const list = S.listRecords.get(id);
        const drawn = S.lists.get(id).map(([node, value]) => ({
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
              value: S.values.get(node),
              state: 'leaving',
              at: where.at,
            });
          }
        }
        const group = element('g', { 'data-list': id });
        svg.append(group);
        const context = { group, f, width, height: boxHeight, rows: ids.length, made, pointers, whole: id === searched };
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
      svg.dataset.run = String(S.run);
      if (step.move) {
        svg.dataset.move = String(step.move);
      } else {
        svg.removeAttribute('data-move');
      }
      const title = WORDS[S.language].title(step.step);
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
          const earlier = S.steps.get(number);
          const node = earlier && earlier.pointers ? earlier.pointers[name] : undefined;
          if (node !== undefined && node !== null) {
            home = ids.includes(S.homes.get(node)) ? S.homes.get(node) : home;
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
      S.drawnAt.set('node:' + node.id, { x, y });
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
      S.drawnAt.set('pointer:' + name, { x, y });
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
          const now = S.drawnAt.get(key);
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

  window.LinklistDrawing = Object.assign(window.LinklistDrawing || {}, { create });
})();
