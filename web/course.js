// The course's parts of the page, loaded when first asked for: the Share
// link as a QR code (qrcode-generator, from npm, pinned in the lock file),
// for the projector view, so that phones in the room open the same lesson;
// and the class summary: report CSV files opened from the disk (nothing is
// sent anywhere), summed up as the program's --summary sums them (per
// student and entry, per entry, the misconceptions ranked by students), as
// tables and a bar chart of the misconceptions.
(function () {
  'use strict';

  // The page's texts (page_texts.js): the summary's headings and columns
  // are those of the program's --summary, less its indent and its colon.
  const word = (name, lang, ...args) => window.Linklist.word(name, lang, ...args);
  const heading = (name, lang, ...args) => word(name, lang, ...args).trim().replace(/[:：]$/, '');
  const wordsIn = (lang) => ({
    qr: word('kCourseQr', lang),
    tooLong: word('kCourseTooLong', lang),
    close: word('kCourseClose', lang),
    open: word('kCourseOpen', lang),
    title: (files, runs, students) => heading('kSummaryTitle', lang, files, runs, students),
    students: heading('kSummaryStudents', lang),
    entries: heading('kSummaryEntries', lang),
    mistakes: heading('kSummaryMistakes', lang),
    none: heading('kSummaryNoMistakes', lang),
    noId: word('kSummaryNoId', lang),
    heads: {
      student: word('kColStudent', lang),
      entry: word('kColEntry', lang),
      runs: word('kColRuns', lang),
      right: word('kColRight', lang),
      score: word('kColScore', lang),
      seconds: word('kColSeconds', lang),
      unanswered: word('kColUnanswered', lang),
      students: word('kColStudents', lang),
      misconception: word('kColMisconception', lang),
    },
    rightOf: (right, asked) => word('kRightOf', lang, right, asked),
    leftOut: (name, count) => word('kCourseLeftOut', lang, name, count),
    notReport: (name) => word('kCourseNotReport', lang, name),
  });
  const WORDS = { en: wordsIn('en'), zh: wordsIn('zh') };

  // ------------------------------------------------------------ CSV

  // The records of CSV text (RFC 4180), as the program reads them.
  function csvRecords(text) {
    const records = [];
    let record = [];
    let field = '';
    let quoted = false;
    let anything = false;
    for (let at = 0; at < text.length; at += 1) {
      const c = text[at];
      if (quoted) {
        if (c === '"' && text[at + 1] === '"') {
          field += '"';
          at += 1;
        } else if (c === '"') {
          quoted = false;
        } else {
          field += c;
        }
      } else if (c === '"') {
        quoted = anything = true;
      } else if (c === ',') {
        record.push(field);
        field = '';
        anything = true;
      } else if (c === '\n' || (c === '\r' && text[at + 1] === '\n')) {
        at += c === '\r' ? 1 : 0;
        if (anything || field !== '') {
          record.push(field);
          records.push(record);
        }
        record = [];
        field = '';
        anything = false;
      } else {
        field += c;
        anything = true;
      }
    }
    if (anything || field !== '') {
      record.push(field);
      records.push(record);
    }
    return records;
  }

  // An id as the report keeps it: control characters as '?', a formula's
  // first character behind an apostrophe.
  const neutralised = (id) => {
    const kept = id.replace(/[\x00-\x1f\x7f]/g, '?');
    return /^[=+\-@]/.test(kept) ? "'" + kept : kept;
  };

  const count = (text) => (/^\d{1,12}$/.test(text) ? Number(text) : null);

  // The class's runs summed up, as --summary sums them.
  function summaryOf(files, problems, words) {
    const students = new Map(); // "id\u0000entry" -> totals
    const entries = new Map();
    const mistakes = new Map(); // "id\u0000entry" -> set of students
    const everyone = new Set();
    let runs = 0;
    const totals = () => ({ runs: 0, asked: 0, right: 0, seconds: 0, timed: false, unanswered: 0, counted: false, who: new Set() });
    for (const file of files) {
      const records = csvRecords(file.text);
      if (records.length === 0) {
        continue;
      }
      const column = new Map(records[0].map((name, index) => [name, index]));
      if (!['entry', 'asked', 'right'].every((name) => column.has(name))) {
        problems.push(words.notReport(file.name));
        continue;
      }
      const field = (record, name) => (column.has(name) ? record[column.get(name)] : '');
      let bad = 0;
      for (const record of records.slice(1)) {
        const entry = count(field(record, 'entry'));
        const asked = count(field(record, 'asked'));
        const right = count(field(record, 'right'));
        if (record.length !== column.size || entry === null || asked === null || right === null || right > asked) {
          bad += 1;
          continue;
        }
        const student = neutralised(field(record, 'student'));
        const seconds = count(field(record, 'seconds'));
        const unanswered = count(field(record, 'unanswered'));
        for (const [map, key] of [[students, student + '\u0000' + entry], [entries, String(entry)]]) {
          if (!map.has(key)) {
            map.set(key, totals());
          }
          const sum = map.get(key);
          sum.runs += 1;
          sum.asked += asked;
          sum.right += right;
          sum.seconds += seconds || 0;
          sum.timed = sum.timed || seconds !== null;
          sum.unanswered += unanswered || 0;
          sum.counted = sum.counted || unanswered !== null;
          sum.who.add(student);
        }
        for (const id of field(record, 'mistakes').split(';').filter((id) => id !== '')) {
          const key = neutralised(id) + '\u0000' + entry;
          if (!mistakes.has(key)) {
            mistakes.set(key, new Set());
          }
          mistakes.get(key).add(student);
        }
        everyone.add(student);
        runs += 1;
      }
      if (bad > 0) {
        problems.push(words.leftOut(file.name, bad));
      }
    }
    const byKey = (a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0);
    const ranked = [...mistakes.entries()].sort(byKey).sort((a, b) => b[1].size - a[1].size);
    return {
      files: files.length,
      runs,
      students: everyone.size,
      perStudent: [...students.entries()].sort(byKey).map(([key, sum]) => {
        const [id, entry] = key.split('\u0000');
        return Object.assign({ id, entry: Number(entry) }, sum);
      }),
      perEntry: [...entries.entries()].sort((a, b) => Number(a[0]) - Number(b[0])).map(([entry, sum]) =>
        Object.assign({ entry: Number(entry) }, sum)
      ),
      mistakes: ranked.map(([key, who]) => {
        const [id, entry] = key.split('\u0000');
        return { id, entry: Number(entry), students: who.size };
      }),
    };
  }

  // ------------------------------------------------------------ drawing

  const SVG = 'http://www.w3.org/2000/svg';
  const element = (tag, text, attributes = {}) => {
    const made = document.createElement(tag);
    if (text !== undefined) {
      made.textContent = text;
    }
    Object.entries(attributes).forEach(([name, value]) => made.setAttribute(name, value));
    return made;
  };
  const percent = (sum) => (sum.asked === 0 ? '-' : Math.round((100 * sum.right) / sum.asked) + '%');

  function table(caption, heads, rows) {
    const made = element('table');
    made.append(element('caption', caption));
    const headRow = element('tr');
    heads.forEach((head) => headRow.append(element('th', head, { scope: 'col' })));
    const head = element('thead');
    head.append(headRow);
    made.append(head);
    const body = element('tbody');
    rows.forEach((row) => {
      const line = element('tr');
      row.forEach((cell) => line.append(element('td', String(cell))));
      body.append(line);
    });
    made.append(body);
    return made;
  }

  // The misconceptions as bars, one a row, as long as the students who met
  // them; the longest the whole width.
  function barChart(mistakes, words) {
    const rowHeight = 26;
    const labelWidth = 260;
    const width = 640;
    const most = Math.max(...mistakes.map((m) => m.students));
    const chart = document.createElementNS(SVG, 'svg');
    chart.setAttribute('viewBox', `0 0 ${width} ${rowHeight * mistakes.length + 4}`);
    chart.setAttribute('role', 'img');
    chart.setAttribute('aria-label', words.mistakes);
    chart.classList.add('course-bars');
    mistakes.forEach((mistake, row) => {
      const y = row * rowHeight + 2;
      const label = document.createElementNS(SVG, 'text');
      label.setAttribute('x', String(labelWidth - 8));
      label.setAttribute('y', String(y + rowHeight * 0.65));
      label.setAttribute('text-anchor', 'end');
      label.textContent = `${mistake.id} (${words.heads.entry} ${mistake.entry})`;
      const bar = document.createElementNS(SVG, 'rect');
      const length = ((width - labelWidth - 40) * mistake.students) / most;
      bar.setAttribute('x', String(labelWidth));
      bar.setAttribute('y', String(y + 3));
      bar.setAttribute('width', String(length));
      bar.setAttribute('height', String(rowHeight - 8));
      const value = document.createElementNS(SVG, 'text');
      value.setAttribute('x', String(labelWidth + length + 6));
      value.setAttribute('y', String(y + rowHeight * 0.65));
      value.textContent = String(mistake.students);
      chart.append(label, bar, value);
    });
    return chart;
  }

  function drawSummary(box, summary, problems, words) {
    const h = words.heads;
    const known = (flag, value) => (flag ? value : '-');
    const part = element('div', undefined, { class: 'course-summary' });
    part.append(element('h2', words.title(summary.files, summary.runs, summary.students)));
    problems.forEach((problem) => part.append(element('p', problem, { role: 'alert' })));
    part.append(
      table(
        words.students,
        [h.student, h.entry, h.runs, h.right, h.score, h.seconds, h.unanswered],
        summary.perStudent.map((s) => [
          s.id === '' ? words.noId : s.id, s.entry, s.runs, words.rightOf(s.right, s.asked), percent(s),
          known(s.timed, s.seconds), known(s.counted, s.unanswered),
        ])
      ),
      table(
        words.entries,
        [h.entry, h.students, h.runs, h.right, h.score, h.unanswered],
        summary.perEntry.map((e) => [
          e.entry, e.who.size, e.runs, words.rightOf(e.right, e.asked), percent(e), known(e.counted, e.unanswered),
        ])
      )
    );
    part.append(element('h3', words.mistakes));
    if (summary.mistakes.length === 0) {
      part.append(element('p', words.none));
    } else {
      part.append(barChart(summary.mistakes, words));
      part.append(
        table(words.mistakes, [h.students, h.entry, h.misconception], summary.mistakes.map((m) => [m.students, m.entry, m.id]))
      );
    }
    box.append(part);
  }

  // ------------------------------------------------------------ the part

  // The part's own look, added with it, so that the first menu loads none of it.
  const STYLE = `
    #course { padding: 1em; background: #fff; color: #111; }
    #course .course-close { float: right; }
    #course .course-qr svg { width: min(80vmin, 520px); height: auto; display: block; margin: auto; }
    #course .course-qr figcaption { text-align: center; font-size: 1.4em; }
    #course table { border-collapse: collapse; margin: 0.8em 0; }
    #course caption { text-align: left; font-weight: bold; }
    #course th, #course td { border: 1px solid #999; padding: 0.2em 0.6em; }
    #course td { text-align: right; }
    #course .course-bars { width: 100%; max-width: 900px; }
    #course .course-bars rect { fill: #1a35a8; }
    #course .course-bars text { font-size: 14px; fill: #111; }`;

  function create(box) {
    const style = document.createElement('style');
    style.textContent = STYLE;
    document.head.append(style);
    let language = 'zh';
    function open(content) {
      box.replaceChildren();
      const close = element('button', WORDS[language].close, { type: 'button', class: 'course-close' });
      close.addEventListener('click', () => {
        box.hidden = true;
        box.replaceChildren();
      });
      box.append(close, content);
      box.hidden = false;
      close.focus();
    }
    return {
      showQr(link, lang) {
        language = lang === 'en' ? 'en' : 'zh';
        const words = WORDS[language];
        const figure = element('figure', undefined, { class: 'course-qr' });
        try {
          const code = window.qrcode(0, 'M');
          code.addData(link, 'Byte');
          code.make();
          figure.innerHTML = code.createSvgTag({ cellSize: 8, margin: 4, scalable: true });
          figure.firstChild.setAttribute('role', 'img');
          figure.firstChild.setAttribute('aria-label', words.qr);
        } catch (e) {
          figure.append(element('p', words.tooLong, { role: 'alert' }));
        }
        figure.append(element('figcaption', words.qr));
        open(figure);
      },
      openSummary(lang) {
        language = lang === 'en' ? 'en' : 'zh';
        const words = WORDS[language];
        const label = element('label', words.open);
        const picker = element('input', undefined, { type: 'file', accept: '.csv,text/csv', multiple: '' });
        label.append(picker);
        const holder = element('div');
        holder.append(label);
        picker.addEventListener('change', async () => {
          const files = await Promise.all(
            [...picker.files].map(async (file) => ({ name: file.name, text: await file.text() }))
          );
          holder.querySelector('.course-summary')?.remove();
          const problems = [];
          drawSummary(holder, summaryOf(files, problems, words), problems, words);
        });
        open(holder);
      },
      summaryOf: (files) => summaryOf(files, [], WORDS.en),
    };
  }

  window.LinklistCourse = { create };
})();
