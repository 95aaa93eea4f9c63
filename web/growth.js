// The growth experiment (?grow) drawn as charts: for each entry, one chart
// per part (the sort's share, the rest) with every counter that is not 0 on
// the same log-log axes, so that n, n^2 and n^3 rise at visibly different
// slopes; powers of ten and the lengths n labelled, a legend, and for each
// counter the order its entry states drawn dashed through its last point.
// A counter that stays 0 is a line of text. The points come from the
// program's own `growth` records (their series: the points and the stated
// exponents as numbers); the page computes nothing of the algorithms.
'use strict';

(function () {
  const { element } = window.LinklistDrawing; // an SVG element with its attributes and text
  const W = 460;
  const H = 300;
  const PAD = { left: 62, right: 14, top: 14, bottom: 52 };
  // The page's texts (page_texts.js): the counters' and parts' names the
  // terminal's own.
  const word = (name, lang, ...args) => window.Linklist.word(name, lang, ...args);
  const COUNTERS = {
    comparisons: { text: 'kGrowComparisons', colour: '#ffd400', mark: 'circle' },
    visits: { text: 'kGrowVisits', colour: '#6ef6ff', mark: 'square' },
    allocated: { text: 'kGrowAllocated', colour: '#5cf27a', mark: 'triangle' },
    released: { text: 'kGrowReleased', colour: '#ff8cff', mark: 'diamond' },
  };
  for (const counter of Object.values(COUNTERS)) {
    counter.en = word(counter.text, 'en');
    counter.zh = word(counter.text, 'zh');
  }
  const wordsIn = (lang) => ({
    entry: (entry) => word('kGrowEntry', lang, entry),
    parts: { sorting: word('kGrowSorting', lang), rest: word('kGrowRest', lang) },
    x: word('kGrowX', lang),
    y: word('kGrowY', lang),
    stated: (order) => word('kGrowStated', lang, order),
    zero: (names) => word('kGrowZero', lang, names.join(word('kGrowNames', lang))),
    partZero: (part) => word('kGrowPartZero', lang, part),
    point: (n, count) => word('kGrowPoint', lang, n, count),
    separator: word('kGrowSeparator', lang),
  });
  const WORDS = { en: wordsIn('en'), zh: wordsIn('zh') };
  const SUPERSCRIPT = '⁰¹²³⁴⁵⁶⁷⁸⁹';

  // The series of a growth record, one per part and counter, as the program
  // sends them: the points, the order stated (its id and as shown) and its
  // exponent.
  function seriesOf(item) {
    return item.series.map((one) => ({
      entry: item.entry,
      part: one.part,
      counter: one.counter,
      order: one.order,
      shown: one.shown,
      exponent: one.exponent,
      points: one.points,
    }));
  }

  // The stated order's line through the last point: log10 counts at each n.
  function statedLine(one) {
    const k = one.exponent;
    const [lastN, lastCount] = one.points[one.points.length - 1];
    if (k === null || lastCount <= 0) {
      return null;
    }
    return one.points.map(([n]) => [n, Math.log10(lastCount) + k * Math.log10(n / lastN)]);
  }

  const powerOfTen = (k) => (k <= 3 ? String(10 ** k) : '10' + [...String(k)].map((d) => SUPERSCRIPT[d]).join(''));

  function marker(kind, x, y, size, colour) {
    const r = size / 2;
    const shapes = {
      circle: () => element('circle', { cx: x, cy: y, r }),
      square: () => element('rect', { x: x - r, y: y - r, width: size, height: size }),
      triangle: () => element('path', { d: `M ${x} ${y - r * 1.15} L ${x + r * 1.15} ${y + r} L ${x - r * 1.15} ${y + r} Z` }),
      diamond: () => element('path', { d: `M ${x} ${y - r * 1.3} L ${x + r * 1.3} ${y} L ${x} ${y + r * 1.3} L ${x - r * 1.3} ${y} Z` }),
    };
    const made = shapes[kind]();
    made.setAttribute('fill', colour);
    return made;
  }

  // One part's chart on the entry's scale.
  function chart(entry, part, series, scale, language) {
    const words = WORDS[language];
    const x0 = PAD.left;
    const x1 = W - PAD.right;
    const y0 = H - PAD.bottom;
    const y1 = PAD.top;
    const sx = (n) => x0 + ((Math.log10(n) - scale.x[0]) / (scale.x[1] - scale.x[0] || 1)) * (x1 - x0);
    const sy = (log) => y0 - ((log - scale.y[0]) / (scale.y[1] - scale.y[0] || 1)) * (y0 - y1);
    const svg = element('svg', {
      viewBox: `0 0 ${W} ${H}`,
      width: W,
      height: H,
      role: 'img',
      class: 'growth-chart',
      'data-entry': entry,
      'data-part': part,
      'data-y-min': scale.y[0],
      'data-y-max': scale.y[1],
    });
    const said = series.map(
      (one) =>
        `${COUNTERS[one.counter][language]}${words.stated(one.shown)}: ` +
        one.points.map(([n, count]) => words.point(n, count)).join(words.separator)
    );
    svg.setAttribute('aria-label', `${words.parts[part]}. ${words.x}, ${words.y}. ${said.join('. ')}.`);
    // Powers of ten across, the lengths up.
    for (let k = scale.y[0]; k <= scale.y[1]; k++) {
      svg.append(element('line', { x1: x0, y1: sy(k), x2: x1, y2: sy(k), class: 'grid' }));
      svg.append(element('text', { x: x0 - 6, y: sy(k) + 4, 'text-anchor': 'end', class: 'tick' }, powerOfTen(k)));
    }
    const sizes = series[0].points.map(([n]) => n);
    const every = (x1 - x0) / Math.max(sizes.length - 1, 1) < 34 ? 2 : 1;
    sizes.forEach((n, index) => {
      svg.append(element('line', { x1: sx(n), y1: y0, x2: sx(n), y2: y0 + 5, class: 'tick-line' }));
      if (index % every === 0 || index === sizes.length - 1) {
        svg.append(element('text', { x: sx(n), y: y0 + 18, 'text-anchor': 'middle', class: 'tick' }, String(n)));
      }
    });
    svg.append(element('line', { x1: x0, y1: y0, x2: x1, y2: y0, class: 'axis' }));
    svg.append(element('line', { x1: x0, y1: y0, x2: x0, y2: y1, class: 'axis' }));
    svg.append(element('text', { x: (x0 + x1) / 2, y: H - 8, 'text-anchor': 'middle', class: 'axis-label' }, words.x));
    svg.append(
      element(
        'text',
        { x: 14, y: (y0 + y1) / 2, transform: `rotate(-90 14 ${(y0 + y1) / 2})`, 'text-anchor': 'middle', class: 'axis-label' },
        words.y
      )
    );
    for (const one of series) {
      const { colour, mark } = COUNTERS[one.counter];
      const group = element('g', { class: 'series', 'data-counter': one.counter, 'data-order': one.order });
      const stated = statedLine(one);
      if (stated) {
        group.append(
          element('polyline', {
            points: stated.map(([n, log]) => `${sx(n)},${sy(log)}`).join(' '),
            class: 'stated',
            stroke: colour,
            'data-stated': one.order,
            'data-exponent': one.exponent,
          })
        );
      }
      const measured = one.points.filter(([, count]) => count > 0);
      group.append(
        element('polyline', {
          points: measured.map(([n, count]) => `${sx(n)},${sy(Math.log10(count))}`).join(' '),
          class: 'measured-line',
          stroke: colour,
        })
      );
      for (const [n, count] of measured) {
        const point = marker(mark, sx(n), sy(Math.log10(count)), 8, colour);
        point.setAttribute('class', 'measured');
        point.dataset.n = n;
        point.dataset.count = count;
        group.append(point);
      }
      svg.append(group);
    }
    return svg;
  }

  // The legend: each counter's mark, its name and the order stated.
  function legend(series, language) {
    const list = document.createElement('ul');
    list.className = 'growth-legend';
    for (const one of series) {
      const { colour, mark } = COUNTERS[one.counter];
      const item = document.createElement('li');
      const sample = element('svg', { width: 34, height: 14, 'aria-hidden': 'true' });
      sample.append(element('line', { x1: 1, y1: 7, x2: 33, y2: 7, stroke: colour, 'stroke-width': 2, 'stroke-dasharray': '6 4' }));
      sample.append(marker(mark, 17, 7, 9, colour));
      item.append(sample, ` ${COUNTERS[one.counter][language]}${WORDS[language].stated(one.shown)}`);
      list.append(item);
    }
    return list;
  }

  // The scale of every chart of an entry: its lengths across, and up the
  // decades from below its least count (or stated line) to above its most.
  function scaleOf(series) {
    const logs = [];
    for (const one of series) {
      for (const [, count] of one.points) {
        if (count > 0) {
          logs.push(Math.log10(count));
        }
      }
      for (const [, log] of statedLine(one) || []) {
        logs.push(log);
      }
    }
    const sizes = series[0].points.map(([n]) => Math.log10(n));
    return {
      x: [Math.min(...sizes), Math.max(...sizes)],
      y: [Math.floor(Math.min(...logs)), Math.max(Math.ceil(Math.max(...logs)), Math.floor(Math.min(...logs)) + 1)],
    };
  }

  function entryFigure(all, language) {
    const words = WORDS[language];
    const entry = all[0].entry;
    const figure = document.createElement('figure');
    figure.className = 'growth-entry';
    figure.dataset.entry = entry;
    const caption = document.createElement('figcaption');
    caption.textContent = words.entry(entry);
    figure.append(caption);
    const counting = all.filter((one) => one.points.some(([, count]) => count > 0));
    const scale = counting.length > 0 ? scaleOf(counting) : null;
    const charts = document.createElement('div');
    charts.className = 'growth-charts';
    const notes = [];
    for (const part of ['sorting', 'rest']) {
      const ofPart = all.filter((one) => one.part === part);
      const shown = ofPart.filter((one) => counting.includes(one));
      const zero = ofPart.filter((one) => !counting.includes(one));
      if (ofPart.length === 0) {
        continue;
      }
      if (shown.length === 0) {
        notes.push(zeroNote(entry, part, zero, words.partZero(words.parts[part])));
        continue;
      }
      const box = document.createElement('figure');
      box.className = 'growth-part';
      const title = document.createElement('figcaption');
      title.textContent = words.parts[part];
      box.append(title, chart(entry, part, shown, scale, language), legend(shown, language));
      if (zero.length > 0) {
        box.append(zeroNote(entry, part, zero, words.zero(zero.map((one) => COUNTERS[one.counter][language]))));
      }
      charts.append(box);
    }
    figure.append(charts, ...notes);
    return figure;
  }

  function zeroNote(entry, part, zero, text) {
    const note = document.createElement('p');
    note.className = 'growth-zero';
    note.dataset.entry = entry;
    note.dataset.part = part;
    note.dataset.zeroCounters = zero.map((one) => one.counter).join(',');
    note.textContent = text;
    return note;
  }

  function create(box) {
    let language = 'zh';
    return {
      setLanguage(lang) {
        language = lang === 'en' ? 'en' : 'zh';
      },
      record(item) {
        if (item.type !== 'growth') {
          return;
        }
        box.hidden = false;
        box.lang = language === 'en' ? 'en' : 'zh-CN';
        box.append(entryFigure(seriesOf(item), language));
      },
    };
  }

  window.LinklistGrowth = { create };
})();
