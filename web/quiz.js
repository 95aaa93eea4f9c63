// Quiz and practice modes: the question or move asked, its choices as
// buttons, the feedback, a wrong move's lists drawn, and the results to
// download.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // Quiz mode: the question the program asks (its ask event) with a button
  // for each choice; a button types the choice's letter as a line, and works
  // only while the program waits for the answer. Once answered, the question
  // and the feedback in the terminal's words stand above the next question
  // until the next step.
  function setQuestionWait(waiting) {
    S.questionWait = waiting;
    for (const button of E.quizChoices.querySelectorAll('button')) {
      button.disabled = !waiting;
    }
  }
  function answer(letter) {
    if (S.questionWait && S.input) {
      S.input.receive('\x15' + letter + '\r');
    }
  }
  const letterOf = (index) => String.fromCharCode(97 + index);
  function showQuiz() {
    E.quizBox.hidden = E.quizAnswer.hidden && E.quizQuestion.hidden;
  }
  // A question's or a move's text and choices: title, and the choices' words.
  function showQuestion(ask, title = L.WORDS[S.language].question, choices = ask.choices) {
    L.lessonBegins();
    E.quizBox.lang = S.language === 'en' ? 'en' : 'zh-CN';
    E.quizBox.classList.toggle('practice', ask.type === 'moveAsk');
    E.quizText.textContent = title + ask.text;
    E.quizHint.hidden = true;
    E.quizChoices.replaceChildren(
      ...choices.map((choice, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = letterOf(index) + ') ' + choice;
        button.disabled = true;
        button.addEventListener('click', () => answer(letterOf(index)));
        return button;
      })
    );
    E.quizQuestion.hidden = false;
    showQuiz();
    const lettered = choices.map((choice, index) => letterOf(index) + ') ' + choice);
    // Said after the step and feedback said just before it, not instead.
    L.say((S.saidSinceWait ? S.saidSinceWait + ' ' : '') + E.quizText.textContent + ' ' + lettered.join(', '), false);
  }
  // The feedback on an answer or a move: its first line, a wrong move's
  // drawing and the lines after it (what it leaked or lost, why it is
  // wrong, what the program does now).
  function showFeedback(item, drawn = '') {
    const lines = item.text.split('\n');
    E.quizAnswered.textContent = E.quizText.textContent;
    E.quizFeedback.textContent = lines[0];
    E.quizFeedback.className = item.right ? 'right' : 'wrong';
    E.quizDrawing.textContent = drawn;
    E.quizDrawing.hidden = drawn === '';
    E.quizMore.textContent = lines.slice(1).join('\n');
    E.quizMore.hidden = lines.length < 2;
    E.quizAnswer.hidden = false;
    E.quizQuestion.hidden = true;
    showQuiz();
    S.answeredStep = item.step;
    const drawnLines = drawn.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    S.feedbackToSay = [lines[0], ...drawnLines, ...lines.slice(1)].join(' ');
  }

  // Practice mode: a move asked (its moveAsk event) as a question whose
  // choices are the moves; a node that a single move acts on is offered in
  // the drawing too, where a click chooses it. What the answer did stands
  // beside the drawing until the next step: a wrong move's drawing, what it
  // leaked or lost and why it is wrong. Asked again (undo), the same move
  // follows what was said about the last try at once.
  function showMove(ask) {
    if (ask.try === 1) {
      S.movesAsked += 1;
    }
    const choices = ask.choices.map((choice) => choice.text);
    showQuestion(ask, L.WORDS[S.language].move(S.movesAsked, ask.try), choices);
    E.quizHint.textContent = L.WORDS[S.language].nodeHint;
    E.quizHint.hidden = !ask.choices.some((choice) => choice.node);
    L.drawing('offer', ask);
    // The code as it stands before the move: the line that decides it marked.
    if (ask.code) {
      L.showCode(ask.code);
    }
    bringIntoView(E.quizQuestion);
  }
  // A move's choices, or what an answer did, brought into view once laid
  // out: a tall drawing (a large circle, the projector view) must not push
  // them out of sight.
  function bringIntoView(element) {
    requestAnimationFrame(() => {
      if (!element.hidden) {
        element.scrollIntoView({ block: 'nearest' });
      }
    });
  }
  // A wrong move's lists drawn as the drawing draws a step: a row of boxes
  // and arrows for each list as a walk from its head reaches it, the node
  // leaving crossed, a node leaked floating under the chain and labelled, the
  // rest lost greyed after a cut, a freed node hatched at the end, a node
  // that points at itself with an arrow back to it. Each node carries
  // data-state (leaving, leaked, lost, freed) and data-value.
  function drawWrongMove(lists) {
    const svg = L.byId('quiz-svg');
    svg.replaceChildren();
    // An SVG element has no hidden property: the attribute itself.
    svg.toggleAttribute('hidden', lists.length === 0);
    if (lists.length === 0) {
      return;
    }
    const NS = 'http://www.w3.org/2000/svg';
    const words = (L.WORDS[S.language] || L.WORDS.en).wrong;
    const made = (name, attributes, text) => {
      const node = document.createElementNS(NS, name);
      for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, String(value));
      }
      if (text !== undefined) {
        node.textContent = text;
      }
      return node;
    };
    const W = 44;
    const H = 28;
    const GAP = 22;
    const PER_ROW = 10;
    let y = 4;
    let widest = 0;
    const defs = made('defs', {});
    const hatch = made('pattern', { id: 'quiz-hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse' });
    hatch.append(made('path', { d: 'M0 6 L6 0', stroke: '#ddd', 'stroke-width': 1.5 }));
    defs.append(hatch);
    svg.append(defs);
    const box = (group, x, top, value, state, label) => {
      const node = made('g', { class: 'node ' + state, 'data-value': value, 'data-state': state });
      node.append(made('rect', { x, y: top, width: W, height: H, rx: 3 }));
      node.append(made('text', { x: x + W / 2, y: top + H / 2 + 5, 'text-anchor': 'middle' }, String(value)));
      if (label) {
        node.append(made('text', { x: x + W / 2, y: top + H + 14, 'text-anchor': 'middle', class: 'label' }, label));
      }
      group.append(node);
    };
    for (const list of lists) {
      const group = made('g', { 'data-list': list.name });
      group.append(made('text', { x: 0, y: y + 14, class: 'list-name' }, list.name));
      y += 22;
      const nodes = list.values.map((value) => ({ value, state: list.leaving.includes(value) ? 'leaving' : '' }));
      const lost = list.lost.map((value) => ({ value, state: 'lost' }));
      // The last node's next: the freed node it still points at, then the
      // rest of the chain, lost behind it.
      const chain = [...nodes, ...(list.end === 'freed' ? [{ value: '?', state: 'freed' }] : []), ...lost];
      chain.forEach((node, i) => {
        const x = (i % PER_ROW) * (W + GAP);
        const top = y + Math.floor(i / PER_ROW) * (H + 26);
        if (i > 0 && i % PER_ROW !== 0) {
          const cut = node.state === 'lost' && chain[i - 1].state !== 'lost';
          group.append(made('line', { x1: x - GAP, y1: top + H / 2, x2: x - 4, y2: top + H / 2, class: cut ? 'link cut' : 'link' }));
        }
        box(group, x, top, node.value, node.state, node.state === 'lost' ? words.lost : node.state === 'freed' ? words.freed : '');
        widest = Math.max(widest, x + W);
      });
      const rows = Math.max(1, Math.ceil(chain.length / PER_ROW));
      if (list.end === 'loop' && nodes.length > 0) {
        const i = nodes.length - 1;
        const x = (i % PER_ROW) * (W + GAP);
        const top = y + Math.floor(i / PER_ROW) * (H + 26);
        group.append(made('path', { d: `M${x + W} ${top + H / 2} c 18 0 18 -26 -${W / 2} -16`, class: 'link loop' }));
      }
      y += rows * (H + 26);
      list.leaked.forEach((value, i) => {
        box(group, i * (W + GAP), y, value, 'leaked', words.leaked);
        widest = Math.max(widest, i * (W + GAP) + W);
      });
      if (list.leaked.length > 0) {
        y += H + 26;
      }
      svg.append(group);
    }
    svg.setAttribute('viewBox', `-2 0 ${Math.max(widest, 200) + 4} ${y + 4}`);
    svg.setAttribute('aria-label', words.drawn);
  }

  // The terminal's lines less the indent they share (a tab and blanks).
  function unindented(text) {
    const lines = text.replace(/\n+$/, '').split('\n').map((line) => line.replace(/^\t/, '        '));
    const indent = Math.min(...lines.filter((line) => line.trim() !== '').map((line) => line.search(/\S/)));
    return lines.map((line) => line.slice(Number.isFinite(indent) ? indent : 0)).join('\n');
  }
  function showMoveResult(item) {
    showFeedback(item, unindented(item.drawing || ''));
    drawWrongMove(item.right ? [] : item.lists || []);
    bringIntoView(E.quizAnswer);
    if (item.again) {
      S.saidSinceWait = S.feedbackToSay;
      S.feedbackToSay = null;
    }
  }

  // The runs' scores in this page, as the program's --report lines (its
  // report records): Download results gives them as a CSV file.
  const results = [];
  function reported(item) {
    S.reportHeader = item.header;
    results.push(item.line);
    E.downloadButton.hidden = false;
  }
  function resultsCsv() {
    return [S.reportHeader, ...results].map((line) => line + '\n').join('');
  }
  E.downloadButton.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([resultsCsv()], { type: 'text/csv;charset=utf-8' }));
    link.download = 'linklist-results.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  Object.assign(L, {
    setQuestionWait,
    answer,
    letterOf,
    showQuiz,
    showQuestion,
    showFeedback,
    showMove,
    showMoveResult,
    reported,
    resultsCsv,
  });
})(window.Linklist);
