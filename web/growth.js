// The growth experiment (?grow) drawn as charts: for each entry, part and
// counter, the counts the program measured against n, both on log scales,
// with the order its profile states drawn beside them as a dashed line
// through the last point. The points come from the program's own `growth`
// records (the CSV of --grow --format=csv); the page computes nothing of
// the algorithms.
'use strict';

(function () {
  const { element } = window.LinklistDrawing; // an SVG element with its attributes and text
  const W = 260;
  const H = 170;
  const PAD = { left: 44, right: 10, top: 22, bottom: 34 };
  const PARTS = { sorting: { en: 'sorting', zh: '排序' }, rest: { en: 'the rest', zh: '其余' } };
  const COUNTERS = {
    comparisons: { en: 'comparisons', zh: '比较次数' },
    visits: { en: 'node visits', zh: '访问结点次数' },
    allocated: { en: 'nodes allocated', zh: '申请结点数' },
    released: { en: 'nodes released', zh: '释放结点数' },
  };

  // The series of a CSV: one per part and counter, in the order they come.
  function seriesOf(csv) {
    const series = new Map();
    for (const line of csv.trim().split('\n').slice(1)) {
      const [entry, part, counter, n, count, order] = line.split(',');
      const key = part + ',' + counter;
      if (!series.has(key)) {
        series.set(key, { entry: Number(entry), part, counter, order, points: [] });
      }
      series.get(key).points.push([Number(n), Number(count)]);
    }
    return [...series.values()];
  }

  function chart(one, language) {
    const exponent = one.order === '0' ? null : Number(one.order.slice(2));
    const title =
      (language === 'en' ? `Entry ${one.entry}, ` : `第 ${one.entry} 项，`) +
      `${PARTS[one.part][language]}: ${COUNTERS[one.counter][language]} (${one.order})`;
    const svg = element('svg', {
      viewBox: `0 0 ${W} ${H}`,
      width: W,
      height: H,
      role: 'img',
      class: 'growth-chart',
      'data-entry': one.entry,
      'data-part': one.part,
      'data-counter': one.counter,
      'data-order': one.order,
    });
    const points = one.points.filter(([, count]) => count > 0);
    const description = one.points.map(([n, count]) => `n ${n}: ${count}`).join(', ');
    svg.setAttribute(
      'aria-label',
      `${title}. ${description}.` + (language === 'en' ? ` Stated order ${one.order}.` : ` 声称的增长阶 ${one.order}。`)
    );
    svg.append(element('text', { x: 4, y: 14, class: 'growth-title' }, title));
    const x0 = PAD.left;
    const x1 = W - PAD.right;
    const y0 = H - PAD.bottom;
    const y1 = PAD.top;
    svg.append(element('line', { x1: x0, y1: y0, x2: x1, y2: y0, class: 'axis' }));
    svg.append(element('line', { x1: x0, y1: y0, x2: x0, y2: y1, class: 'axis' }));
    svg.append(element('text', { x: (x0 + x1) / 2, y: H - 6, 'text-anchor': 'middle', class: 'axis-label' }, 'log n'));
    svg.append(
      element('text', { x: 12, y: (y0 + y1) / 2, transform: `rotate(-90 12 ${(y0 + y1) / 2})`, 'text-anchor': 'middle', class: 'axis-label' }, 'log count')
    );
    if (points.length === 0) {
      svg.append(element('text', { x: (x0 + x1) / 2, y: (y0 + y1) / 2, 'text-anchor': 'middle', class: 'axis-label' }, '0'));
      return svg;
    }
    const logs = points.map(([n, count]) => [Math.log2(n), Math.log2(count)]);
    const last = logs[logs.length - 1];
    const stated = exponent === null ? [] : logs.map(([ln]) => [ln, last[1] + exponent * (ln - last[0])]);
    const all = logs.concat(stated);
    const [minX, maxX] = [Math.min(...all.map((p) => p[0])), Math.max(...all.map((p) => p[0]))];
    const [minY, maxY] = [Math.min(...all.map((p) => p[1])), Math.max(...all.map((p) => p[1]))];
    const sx = (v) => x0 + ((v - minX) / Math.max(maxX - minX, 1e-9)) * (x1 - x0);
    const sy = (v) => y0 - ((v - minY) / Math.max(maxY - minY, 1e-9)) * (y0 - y1);
    points.forEach(([n], index) => {
      svg.append(element('text', { x: sx(logs[index][0]), y: y0 + 12, 'text-anchor': 'middle', class: 'tick' }, String(n)));
    });
    if (stated.length > 0) {
      svg.append(
        element('polyline', {
          points: stated.map(([x, y]) => `${sx(x)},${sy(y)}`).join(' '),
          class: 'stated',
          'data-stated': one.order,
        })
      );
    }
    logs.forEach(([x, y], index) => {
      svg.append(element('circle', { cx: sx(x), cy: sy(y), r: 3, class: 'measured', 'data-n': points[index][0], 'data-count': points[index][1] }));
    });
    return svg;
  }

  function create(box) {
    let language = 'zh';
    return {
      setLanguage(lang) {
        language = lang;
      },
      record(item) {
        if (item.type !== 'growth') {
          return;
        }
        box.hidden = false;
        for (const one of seriesOf(item.csv)) {
          box.append(chart(one, language));
        }
      },
    };
  }

  window.LinklistGrowth = { create };
})();
