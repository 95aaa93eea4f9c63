// The lists of the step shown, drawn as nodes and arrows in SVG from the
// program's own step records (docs/trace-format.md): the `list` records give
// each list as first watched, each `step` record the changes it made, and a
// `show` event says which step the terminal now draws (after Back too). The
// drawing replays the changes up to that step, forwards or back, and never
// works out on its own what the algorithm did.
//
// Contract for the tests: each list is a g[data-list=ID]; its element nodes,
// in list order, carry data-node and data-value; a node the step unlinks is
// drawn with data-state="leaving", one it links in with "arriving"; each
// pointer label carries data-pointer (the code's name) and data-target (the
// node's id, or "null" when it points at NULL).
'use strict';

(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const BOX_W = 46;
  const BOX_H = 28;
  const GAP = 22; // the arrow between two boxes
  const ROW_H = 92; // a list's row: its name, the nodes, the pointer labels
  const WHOLE_UP_TO = 12; // longer lists show a window round the nodes at hand
  const WINDOW = 3; // nodes kept on each side of a node at hand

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

  // Applies a step's changes to the lists, noting the value of each node
  // unlinked, and returns how to undo them.
  function applyChanges(lists, changes, erasedValues) {
    const undo = [];
    for (const change of changes) {
      const nodes = lists.get(change.list);
      const at = change.at - 1;
      if (change.op === 'insert') {
        nodes.splice(at, 0, [change.node, change.value]);
        undo.push(() => nodes.splice(at, 1));
      } else if (change.op === 'erase') {
        const [removed] = nodes.splice(at, 1);
        erasedValues.set(removed[0], removed[1]);
        undo.push(() => nodes.splice(at, 0, removed));
      } else {
        const previous = nodes[at][1];
        nodes[at][1] = change.value;
        undo.push(() => (nodes[at][1] = previous));
      }
    }
    return () => undo.reverse().forEach((step) => step());
  }

  // The positions of a long list that are drawn: a window round each node at
  // hand (the first nodes when none is), as [first, last] pairs from 0.
  function stretches(length, atHand) {
    if (length <= WHOLE_UP_TO) {
      return length === 0 ? [] : [[0, length - 1]];
    }
    const centres = atHand.length > 0 ? [...atHand].sort((a, b) => a - b) : [WINDOW];
    const joined = [];
    for (const centre of centres) {
      const first = Math.max(0, centre - WINDOW);
      const last = Math.min(length - 1, centre + WINDOW);
      const previous = joined[joined.length - 1];
      if (previous && first <= previous[1] + 2) {
        previous[1] = Math.max(previous[1], last);
      } else {
        joined.push([first, last]);
      }
    }
    return joined;
  }

  function create(svg, description) {
    let run = null;
    let listRecords = new Map(); // id -> {name, ring, nodes, firstStep}
    let steps = new Map(); // step number -> record
    let waitingLists = []; // lists whose first step has not come yet
    let lists = new Map(); // id -> nodes as the steps shown so far leave them
    let undos = []; // one per step applied
    let erasedValues = new Map(); // node id -> the value it held when unlinked
    let language = 'zh';

    function reset(runNumber) {
      run = runNumber;
      listRecords = new Map();
      steps = new Map();
      waitingLists = [];
      lists = new Map();
      undos = [];
      erasedValues = new Map();
    }

    function record(item) {
      if (item.type === 'entry') {
        reset(item.run);
        language = item.lang;
      } else if (item.type === 'list' && item.run === run) {
        const list = { name: item.name, ring: item.ring, nodes: item.nodes, firstStep: Infinity };
        listRecords.set(item.id, list);
        waitingLists.push(list);
        lists.set(item.id, item.nodes.map((node) => [node[0], node[1]]));
      } else if (item.type === 'step' && item.run === run) {
        steps.set(item.step, item);
        for (const list of waitingLists) {
          list.firstStep = item.step;
        }
        waitingLists = [];
      }
    }

    // Brings the lists to the end of step `number`.
    function moveTo(number) {
      while (undos.length < number && steps.has(undos.length + 1)) {
        undos.push(applyChanges(lists, steps.get(undos.length + 1).changes || [], erasedValues));
      }
      while (undos.length > number) {
        undos.pop()();
      }
    }

    function show(item) {
      if (item.run !== run || !steps.has(item.step)) {
        return;
      }
      moveTo(item.step);
      draw(steps.get(item.step));
    }

    // How many stand in a circle at this step, from the step's own words.
    function circleCount(step, length) {
      const args = step.args || {};
      if (args.remaining !== undefined) {
        return args.remaining;
      }
      if (args.people !== undefined) {
        return args.people;
      }
      return args.winner !== undefined ? 1 : length;
    }

    function draw(step) {
      svg.replaceChildren();
      const leaving = new Map(); // node id -> where it was unlinked: {list, at}
      const arriving = new Set();
      for (const change of step.changes || []) {
        if (change.op === 'insert') {
          arriving.add(change.node);
        } else if (change.op === 'erase') {
          leaving.set(change.node, { list: change.list, at: change.at });
        }
      }
      for (const change of step.changes || []) {
        if (change.op === 'insert' && leaving.has(change.node)) {
          leaving.delete(change.node);
        }
      }
      const pointers = Object.entries(step.pointers || {});
      const atHand = new Set((step.atHand || []).map((mark) => mark.node)); // the terminal's [x]
      const words = [];
      let row = 0;
      let widest = 0;
      for (const [id, list] of listRecords) {
        if (list.firstStep > step.step) {
          continue;
        }
        const members = lists.get(id);
        // The nodes drawn: the members, and each node the step unlinks, at
        // the place it left.
        const drawn = members.map((node) => ({
          id: node[0],
          value: node[1],
          state: arriving.has(node[0]) ? 'arriving' : '',
          atHand: atHand.has(node[0]),
        }));
        for (const [node, where] of leaving) {
          if (where.list === id) {
            const value = erasedValues.get(node);
            drawn.splice(Math.min(where.at - 1, drawn.length), 0, { id: node, value, state: 'leaving' });
          }
        }
        const group = element('g', { 'data-list': id, transform: `translate(0, ${row * ROW_H})` });
        group.append(element('text', { x: 4, y: 16, class: 'list-name' }, list.name));
        const width = list.ring
          ? drawRing(group, drawn, circleCount(step, drawn.length), pointers)
          : drawChain(group, drawn, pointers);
        widest = Math.max(widest, width);
        svg.append(group);
        words.push(describe(list.name, drawn, pointers));
        row += list.ring ? 3 : 1;
      }
      svg.setAttribute('viewBox', `0 0 ${Math.max(widest, 200)} ${Math.max(row, 1) * ROW_H}`);
      svg.setAttribute('height', String(Math.max(row, 1) * ROW_H));
      const title = language === 'en' ? `The lists at step ${step.step}` : `第 ${step.step} 步的链表`;
      svg.setAttribute('aria-label', title);
      description.textContent = `${title}: ${words.join(' ')}`;
    }

    function pointersAt(node, pointers) {
      return pointers.filter(([, target]) => target === node).map(([name]) => name);
    }

    // Pointer labels stand under their node; `row` staggers those of
    // neighbours so that long names do not run into each other.
    function drawNode(group, node, x, y, pointers, row = 0) {
      const names = pointersAt(node.id, pointers);
      const attributes = { 'data-node': node.id, 'data-value': node.value, class: 'node', transform: `translate(${x}, ${y})` };
      if (node.state) {
        attributes['data-state'] = node.state;
        attributes.class += ' ' + node.state;
      }
      if (node.atHand) {
        attributes.class += ' at-hand';
      }
      const made = element('g', attributes);
      made.append(element('rect', { width: BOX_W, height: BOX_H, rx: 4 }));
      made.append(element('text', { x: BOX_W / 2, y: BOX_H / 2 + 5, 'text-anchor': 'middle' }, String(node.value)));
      group.append(made);
      names.forEach((name, index) => {
        const label = element('g', { 'data-pointer': name, 'data-target': node.id, class: 'pointer' });
        const labelY = y + BOX_H + 14 + (row + index) * 14;
        label.append(element('line', { x1: x + BOX_W / 2, y1: labelY - 10, x2: x + BOX_W / 2, y2: y + BOX_H + 2 }));
        label.append(element('text', { x: x + BOX_W / 2, y: labelY + 2, 'text-anchor': 'middle' }, name));
        group.append(label);
      });
    }

    function arrow(group, x1, x2, y, broken) {
      group.append(element('line', { x1, y1: y, x2: x2 - 4, y2: y, class: broken ? 'arrow bypass' : 'arrow' }));
      group.append(element('path', { d: `M ${x2 - 6} ${y - 4} L ${x2} ${y} L ${x2 - 6} ${y + 4} Z`, class: 'arrow-head' }));
    }

    function drawChain(group, drawn, pointers) {
      const y = 24;
      let x = 4;
      group.append(element('text', { x, y: y + BOX_H / 2 + 5, class: 'head' }, 'head'));
      x += 40;
      const atHand = [];
      drawn.forEach((node, index) => {
        if (node.state || node.atHand || pointersAt(node.id, pointers).length > 0) {
          atHand.push(index);
        }
      });
      let next = 0;
      for (const [first, last] of stretches(drawn.length, atHand)) {
        if (first > next) {
          arrow(group, x - 2, x + GAP, y + BOX_H / 2);
          x += GAP;
          group.append(element('text', { x, y: y + BOX_H / 2 + 5, class: 'more' }, `… ${first - next} …`));
          x += 54;
        }
        for (let index = first; index <= last; index++) {
          const isLeaving = drawn[index].state === 'leaving';
          arrow(group, x - 2, x + GAP, y + BOX_H / 2, isLeaving);
          if (isLeaving) {
            // The link that now goes round the node being unlinked.
            const from = x - 2;
            const to = x + GAP + BOX_W + GAP - 4;
            group.append(element('path', { d: `M ${from} ${y + 4} C ${from + 20} ${y - 18}, ${to - 20} ${y - 18}, ${to} ${y + 4}`, class: 'bypass-link', 'data-bypass': drawn[index].id }));
          }
          x += GAP;
          drawNode(group, drawn[index], x, y, pointers, index % 2);
          x += BOX_W;
        }
        next = last + 1;
      }
      if (next < drawn.length) {
        arrow(group, x - 2, x + GAP, y + BOX_H / 2);
        x += GAP;
        group.append(element('text', { x, y: y + BOX_H / 2 + 5, class: 'more' }, `… ${drawn.length - next} …`));
        x += 54;
      }
      arrow(group, x - 2, x + GAP, y + BOX_H / 2);
      x += GAP;
      const nullPointers = pointers.filter(([, target]) => target === null);
      group.append(element('text', { x, y: y + BOX_H / 2 + 5, class: 'null' }, 'NULL'));
      nullPointers.forEach(([name], index) => {
        const label = element('g', { 'data-pointer': name, 'data-target': 'null', class: 'pointer' });
        label.append(element('text', { x: x + 16, y: y + BOX_H + 16 + index * 14, 'text-anchor': 'middle' }, name));
        group.append(label);
      });
      return x + 60;
    }

    // The people still in the circle round a circle, from the first place;
    // those already out are counted beside it.
    function drawRing(group, drawn, standing, pointers) {
      const inCircle = drawn.slice(0, standing).concat(drawn.filter((node, index) => index >= standing && node.state));
      const shown = inCircle.length > WHOLE_UP_TO ? inCircle.slice(0, WHOLE_UP_TO) : inCircle;
      const radius = Math.max(60, (shown.length * (BOX_W + 12)) / (2 * Math.PI));
      const cx = radius + BOX_W;
      const cy = 30 + radius;
      shown.forEach((node, index) => {
        const angle = -Math.PI / 2 + (2 * Math.PI * index) / Math.max(shown.length, 1);
        drawNode(group, node, cx + radius * Math.cos(angle) - BOX_W / 2, cy + radius * Math.sin(angle) - BOX_H / 2, pointers);
      });
      const out = drawn.length - standing;
      const left = inCircle.length - shown.length;
      const note = [left > 0 ? `+${left}` : '', out > 0 ? (language === 'en' ? `${out} out` : `已出列 ${out} 人`) : '']
        .filter(Boolean)
        .join('  ');
      group.append(element('text', { x: cx, y: cy + 5, 'text-anchor': 'middle', class: 'more' }, note));
      return 2 * cx;
    }

    function describe(name, drawn, pointers) {
      const values = drawn
        .filter((node) => node.state !== 'leaving')
        .map((node) => node.value)
        .join(', ');
      const gone = drawn.filter((node) => node.state === 'leaving').map((node) => node.value);
      const placed = pointers
        .filter(([, target]) => target === null || drawn.some((node) => node.id === target))
        .map(([pointer, target]) => {
          const node = drawn.find((each) => each.id === target);
          return `${pointer} → ${node ? node.value : 'NULL'}`;
        });
      return (
        `${name}: ${values || (language === 'en' ? 'empty' : '空')}.` +
        (gone.length > 0 ? (language === 'en' ? ` Leaving: ${gone.join(', ')}.` : ` 正在删去：${gone.join('，')}。`) : '') +
        (placed.length > 0 ? ` ${placed.join('; ')}.` : '')
      );
    }

    return { record, show };
  }

  window.LinklistDrawing = { create, element };
})();
