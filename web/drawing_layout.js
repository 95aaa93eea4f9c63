// The drawing's measures and the layout it shares: SVG elements, the
// changes of a step applied to the lists and undone, which places of a
// long list or circle are drawn and which counted, the drawing's words.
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

  // The drawing's words, from the page's texts (page_texts.js): those under
  // the circle the terminal's own.
  const word = (name, lang, ...args) => window.Linklist.word(name, lang, ...args);
  const wordsIn = (lang) => {
    const values = (list) => list.join(word('kDrawingValues', lang));
    return {
      title: (step) => word('kDrawingTitle', lang, step),
      empty: word('kDrawingEmpty', lang),
      leaving: (list) => word('kDrawingLeaving', lang, values(list)),
      more: (count) => word('kDrawingMore', lang, count),
      gone: (list) => word('kGone', lang) + list.join(word('kGoneSeparator', lang)),
      goneCount: (count) => word('kGoneCount', lang, count),
      circle: (people) => word('kDrawingCircle', lang, people.length, values(people)),
      counted: (list) => word('kDrawingCounted', lang, values(list)),
    };
  };
  const WORDS = { en: wordsIn('en'), zh: wordsIn('zh') };

  // The radius of a circle of `slots` boxes of width boxW at text size f.
  function circleRadius(f, slots, boxW) {
    const spacing = boxW + 1.9 * f;
    return Math.max(2.4 * f, spacing / (2 * Math.sin(Math.PI / Math.max(slots, 3))));
  }

  window.LinklistDrawing = Object.assign(window.LinklistDrawing || {}, {
    SVG,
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
    overlaps,
    applyChanges,
    keptPlaces,
    runsOf,
    windowed,
    windowedOrFewer,
    WORDS,
    circleRadius,
  });
})();
