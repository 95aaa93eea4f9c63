// Practice mode: a move built from its statements. Once the student takes a
// move's acting choice (delete it, append it), the program offers the act's
// statements (its poolAsk event) and waits for their order. Here each
// statement is a button: clicked (or Tab, then Enter or Space) it joins the
// order, its letter typed outside the terminal does the same; Undo last takes
// the last one back (Backspace too) and Put in order (Enter) types the
// letters in order as the terminal reads them. A statement can be dragged
// too (pointer events: a mouse, a pen or a finger): dropped on the order, it
// goes in where it is dropped; a statement of the order dragged off it is
// taken back. The terminal still takes the letters typed there. The move's
// choice that was taken stays marked while the pool is shown.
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
    taken: L.word('kPoolChoiceTaken', S.language),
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
    // The order so far, a piece for each statement put (a drop's places).
    const pieces = [document.createTextNode(words().order)];
    if (S.poolOrder.length === 0) {
      pieces.push(document.createTextNode(words().none));
    }
    S.poolOrder.forEach((letter, at) => {
      if (at > 0) {
        pieces.push(document.createTextNode('; '));
      }
      const piece = document.createElement('span');
      piece.className = 'pool-placed';
      piece.dataset.letter = letter;
      piece.textContent = letter + ') ' + S.poolOffered[letter.charCodeAt(0) - 97];
      draggable(piece, () => letter);
      pieces.push(piece);
    });
    chosen.replaceChildren(...pieces);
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
        button.addEventListener('click', () => {
          if (!dragged) {
            put(button.dataset.letter);
          }
        });
        draggable(button, () => button.dataset.letter);
        return button;
      })
    );
    markTaken(item.chosen);
    box.dataset.step = item.step;
    box.dataset.try = item.try;
    box.hidden = false;
    render();
    L.say(heading.textContent + ' ' + S.poolOffered.map((s, i) => L.letterOf(i) + ') ' + s).join(', '), false);
    requestAnimationFrame(() => box.scrollIntoView({ block: 'nearest' }));
  }

  // The move's choice taken (as lettered at this try), marked in words as
  // well as by its look; the next move's choices replace the buttons.
  function markTaken(index) {
    const buttons = [...E.quizChoices.querySelectorAll('button')];
    buttons.forEach((button, at) => {
      const taken = at === index;
      button.querySelector('.choice-taken')?.remove();
      button.toggleAttribute('data-chosen', taken);
      if (taken) {
        const mark = document.createElement('span');
        mark.className = 'choice-taken';
        mark.textContent = ' ' + words().taken;
        button.append(mark);
        button.setAttribute('aria-current', 'true');
      } else {
        button.removeAttribute('aria-current');
      }
    });
  }

  function put(letter, at = S.poolOrder.length) {
    if (S.poolWait && !S.poolOrder.includes(letter) && letter.charCodeAt(0) - 97 < S.poolOffered.length) {
      S.poolOrder.splice(at, 0, letter);
      render();
    }
  }

  // Dragging: past a few pixels a press becomes a drag, the element follows
  // the pointer, and the click that ends it is not a put of its own.
  let dragged = false;
  function draggable(element, letterOf) {
    element.addEventListener('pointerdown', (down) => {
      if (!S.poolWait || element.disabled || down.button !== 0) {
        return;
      }
      const letter = letterOf();
      const fromOrder = element.classList.contains('pool-placed');
      let moving = false;
      element.setPointerCapture(down.pointerId);
      const move = (event) => {
        const dx = event.clientX - down.clientX;
        const dy = event.clientY - down.clientY;
        moving = moving || Math.hypot(dx, dy) > 8;
        if (moving) {
          element.dataset.dragging = 'true';
          element.style.transform = `translate(${dx}px, ${dy}px)`;
          chosen.toggleAttribute('data-over', inside(chosen, event));
        }
      };
      const end = (event) => {
        element.removeEventListener('pointermove', move);
        element.removeEventListener('pointerup', end);
        element.removeEventListener('pointercancel', end);
        element.style.transform = '';
        delete element.dataset.dragging;
        chosen.removeAttribute('data-over');
        if (!moving || event.type === 'pointercancel') {
          return;
        }
        dragged = true;
        setTimeout(() => (dragged = false), 0);
        const rest = S.poolOrder.filter((other) => other !== letter);
        if (inside(chosen, event)) {
          S.poolOrder = rest;
          put(letter, dropPlace(event, letter));
        } else if (fromOrder) {
          S.poolOrder = rest;
          render();
        }
      };
      element.addEventListener('pointermove', move);
      element.addEventListener('pointerup', end);
      element.addEventListener('pointercancel', end);
    });
  }
  function inside(element, event) {
    const box = element.getBoundingClientRect();
    return event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom;
  }
  // Where a drop goes in the order: before the first statement put (the one
  // dragged aside) whose middle is after the pointer, reading line by line.
  function dropPlace(event, letter) {
    const placed = [...chosen.querySelectorAll('.pool-placed')].filter((piece) => piece.dataset.letter !== letter);
    const before = placed.findIndex((piece) => {
      const box = piece.getBoundingClientRect();
      return box.top > event.clientY || (box.bottom >= event.clientY && box.left + box.width / 2 > event.clientX);
    });
    return before < 0 ? placed.length : before;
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
      if (!S.poolWait || !L.pageKey(event)) {
        return;
      }
      const target = event.target;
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
