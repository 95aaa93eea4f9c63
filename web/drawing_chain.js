// A chain drawn: its head, its nodes in lines that the width holds (or a
// window of them, with counts of those left out), NULL, the labels of its
// pointers, and the link round each node leaving.
'use strict';

(function () {
  const {
    WHOLE_CHAIN_UP_TO,
    CHAR,
    BOX_H,
    GAP,
    LINE,
    element,
    round1,
    path,
    keptPlaces,
    runsOf,
    windowed,
    windowedOrFewer,
    WORDS,
  } = window.LinklistDrawing;

  // The drawing's state and helpers (drawing.js): D.S, D.options, D.boxWidth...
  function chainOf(D) {
    const { S, options, boxWidth, labelSize, moreWidth, link, drawNode, drawLabel, placeLabels } = D;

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

    // The nodes and counts a chain draws: the list a decision searches
    // whole; a list whole where its share of the box's height holds it in
    // rows (a short one in two lines at the least); else the widest window
    // round the nodes at hand, with a node beside each, that those rows hold;
    // else the nodes at hand alone, in as many lines as that takes. A chain
    // takes its share of the box's height, at least three rows at the least
    // text size, where the box scrolls.
    function chainItems(context, m, drawn) {
      const { f, width, pointers } = context;
      const whole = runsOf(new Array(drawn.length).fill(true), false);
      if (context.whole) {
        return whole;
      }
      const keys = [];
      drawn.forEach((node, index) => {
        if (node.state || node.atHand || node.choice !== undefined || pointers.some(([, target]) => target === node.id)) {
          keys.push(index);
        }
      });
      const lineHeight = f * (1.2 + BOX_H) + 2 * LINE * labelSize(f);
      const least = f <= (options.big ? 28 : width < 600 ? 14 : 16);
      const share = Math.floor(context.height / context.rows / lineHeight);
      const most = least ? Math.max(3, share) : Math.max(1, share);
      const inLines = (count) => (candidate) => chainLayout(context, m, candidate).lines <= count;
      const centred = (radius, count) => {
        const candidate = runsOf(keptPlaces(drawn.length, keys.length > 0 ? keys : [0], radius, false), false);
        return inLines(count)(candidate) ? candidate : null;
      };
      const short = drawn.length <= WHOLE_CHAIN_UP_TO;
      let items = inLines(short ? Math.max(most, 2) : most)(whole) ? whole : null;
      items = items || windowed(drawn.length, keys, false, inLines(most), 1);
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
          const text = WORDS[S.language].more(item.more);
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
      const text = WORDS[S.language];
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
        (gone.length > 0 ? text.leaving(gone) : '') +
        (placed.length > 0 ? ` ${placed.join('; ')}.` : '')
      );
    }


    return { drawChain };
  }

  window.LinklistDrawing = Object.assign(window.LinklistDrawing || {}, { chainOf });
})();
