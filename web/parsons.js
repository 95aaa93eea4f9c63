// Practice mode: a move built from its statements. Once the student takes a
// move's acting choice (delete it, append it), the program offers the act's
// statements (its poolAsk event) and waits for their order. Here each
// statement is a button: clicked (or Tab, then Enter or Space) it joins the
// order, its letter typed outside the terminal does the same; Undo last takes
// the last one back (Backspace too) and Put in order (Enter) types the
// letters in order as the terminal reads them. The terminal still takes the
// letters typed there.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // The page's words for the pool (src/words/page.texts).
  const words = () => ({
    heading: L.word('kPoolPanelHeading', S.language),
    order: L.word('kPoolOrderSoFar', S.language),
    none: L.word('kPoolNoneYet', S.language),
    undo: L.word('kPoolUndo', S.language),
    submit: L.word('kPoolSubmit', S.language),
  });

  const box = L.byId('pool');
  const heading = L.byId('pool-heading');
  const statements = L.byId('pool-statements');
  const chosen = L.byId('pool-order');
  const undoButton = L.byId('pool-undo');
  const submitButton = L.byId('pool-submit');

  function render() {
    for (const button of statements.querySelectorAll('button')) {
      const letter = button.dataset.letter;
      const at = S.poolOrder.indexOf(letter);
      button.disabled = !S.poolWait || at >= 0;
      button.dataset.placed = at >= 0 ? String(at + 1) : '';
      button.setAttribute('aria-pressed', at >= 0 ? 'true' : 'false');
    }
    chosen.dataset.order = S.poolOrder.join(' ');
    chosen.textContent =
      words().order +
      (S.poolOrder.length === 0
        ? words().none
        : S.poolOrder.map((letter) => letter + ') ' + S.poolOffered[letter.charCodeAt(0) - 97]).join('; '));
    undoButton.disabled = !S.poolWait || S.poolOrder.length === 0;
    submitButton.disabled = !S.poolWait || S.poolOrder.length === 0;
  }

  // The statements offered at a try: a button each, in the order lettered.
  function showPool(item) {
    S.poolOffered = item.statements;
    S.poolOrder = [];
    box.lang = S.language === 'en' ? 'en' : 'zh-CN';
    heading.textContent = words().heading;
    undoButton.textContent = words().undo;
    submitButton.textContent = words().submit;
    statements.replaceChildren(
      ...S.poolOffered.map((statement, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.letter = L.letterOf(index);
        button.dataset.statement = statement;
        button.textContent = L.letterOf(index) + ') ' + statement;
        button.addEventListener('click', () => put(button.dataset.letter));
        return button;
      })
    );
    box.dataset.step = item.step;
    box.dataset.try = item.try;
    box.hidden = false;
    render();
    L.say(heading.textContent + ' ' + S.poolOffered.map((s, i) => L.letterOf(i) + ') ' + s).join(', '), false);
    requestAnimationFrame(() => box.scrollIntoView({ block: 'nearest' }));
  }

  function put(letter) {
    if (S.poolWait && !S.poolOrder.includes(letter) && letter.charCodeAt(0) - 97 < S.poolOffered.length) {
      S.poolOrder.push(letter);
      render();
    }
  }
  function undoLast() {
    if (S.poolWait && S.poolOrder.length > 0) {
      S.poolOrder.pop();
      render();
    }
  }
  function submit() {
    if (S.poolWait && S.poolOrder.length > 0 && S.input) {
      S.input.receive('\x15' + S.poolOrder.join(' ') + '\r');
    }
  }

  // The program waits for an order (wait for "order"), or for something else.
  function setPoolWait(isWaiting) {
    S.poolWait = isWaiting;
    if (!isWaiting) {
      box.hidden = true;
    }
    render();
  }

  undoButton.addEventListener('click', undoLast);
  submitButton.addEventListener('click', submit);

  // Outside the terminal and text fields, while an order is awaited: a
  // statement's letter puts it, Backspace takes the last back, Enter puts the
  // order in (a focused button keeps its own Enter and Space).
  document.addEventListener(
    'keydown',
    (event) => {
      const target = event.target;
      if (
        !S.poolWait ||
        event.ctrlKey ||
        event.altKey ||
        event.metaKey ||
        target.closest('#terminal') ||
        target.closest('#start-form') ||
        target.matches('input[type=text], textarea, select')
      ) {
        return;
      }
      const key = L.asciiLetter(event.key).toLowerCase();
      const onButton = target.tagName === 'BUTTON';
      let handled = true;
      if (key.length === 1 && key >= 'a' && key <= 'z') {
        put(key);
      } else if (event.key === 'Backspace') {
        undoLast();
      } else if (event.key === 'Enter' && !onButton) {
        submit();
      } else {
        handled = event.key === ' ' && !onButton; // no running on while an order is put
      }
      if (handled) {
        event.preventDefault();
        event.stopImmediatePropagation();
      }
    },
    true
  );

  Object.assign(L, { showPool, setPoolWait });
})(window.Linklist);
