// The Josephus circle drawn: the people round it, the counted run marked
// and numbered, the one leaving passed by a new link, those gone as text.
'use strict';

(function () {
  const {
    WHOLE_CIRCLE_UP_TO,
    CHAR,
    BOX_H,
    LINE,
    element,
    round1,
    path,
    overlaps,
    windowedOrFewer,
    WORDS,
    circleRadius,
  } = window.LinklistDrawing;

  // The drawing's state and helpers (drawing.js): D.S, D.options, D.boxWidth...
  function circleOf(D) {
    const { S, options, boxWidth, labelSize, moreWidth, link, drawNode, drawLabel, placeLabels } = D;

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
      const first = S.listRecords.get(list.id).nodes.length;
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
          ? -Math.PI / 2 + (2 * Math.PI * S.places.get(people[item.place].id)) / first
          : start + (2 * Math.PI * index) / slots;
        const node = item.more === undefined ? people[item.place] : null;
        const half = node ? boxW / 2 + f * 0.25 : WORDS[S.language].more(item.more).length * CHAR * f * 0.45;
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
        const text = turn.gone.length === turn.goneCount ? WORDS[S.language].gone(turn.gone) : WORDS[S.language].goneCount(turn.goneCount);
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
          const count = WORDS[S.language].more(spot.item.more);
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
      const text = WORDS[S.language];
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
        (leaving.length > 0 ? text.leaving(values(leaving)) : '') +
        (placed.length > 0 ? ` ${placed.join('; ')}.` : '') +
        (goneCount > 0 ? ' ' + (gone.length === goneCount ? text.gone(gone) : text.goneCount(goneCount)) + '.' : '')
      );
    }


    return { drawCircle };
  }

  window.LinklistDrawing = Object.assign(window.LinklistDrawing || {}, { circleOf });
})();
