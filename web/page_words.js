// The page's own words in its two languages, from its texts (page_texts.js,
// made at build time from the .texts files, where the words the page shares
// with the terminal are the terminal's own).
'use strict';

(function (L) {
  const T = L.texts;

  // A text of the page in a language, its places {k} filled in in order.
  function word(name, lang, ...args) {
    return T[name][lang].replace(/\{(\d+)\}/g, (place, k) => String(args[Number(k)]));
  }

  const wordsIn = (lang) => ({
    back: word('kBack', lang),
    next: word('kNext', lang),
    runOn: word('kRunOn', lang),
    hold: word('kHold', lang),
    goOn: word('kGoOn', lang),
    skip: word('kSkip', lang),
    pause: word('kPauseLabel', lang),
    ms: (ms) => word('kMilliseconds', lang, ms),
    step: (record) =>
      record.phaseTitle
        ? word('kStepShownInPhase', lang, record.step, record.phaseTitle, record.text)
        : word('kStepShown', lang, record.step, record.text),
    question: word('kQuestion', lang),
    move: (number, attempt) => (attempt > 1 ? word('kMoveTry', lang, number, attempt) : word('kMove', lang, number)),
    nodeHint: word('kNodeHint', lang),
    wrongDrawing: word('kWrongDrawing', lang),
    download: word('kDownload', lang),
    terminal: word('kTerminal', lang),
    terminalHint: word('kTerminalHint', lang),
    keys: word('kKeys', lang),
    replaying: word('kReplaying', lang),
    results: word('kResults', lang),
    wrong: {
      leaked: word('kWrongLeaked', lang),
      lost: word('kWrongLost', lang),
      freed: word('kWrongFreed', lang),
      drawn: word('kWrongDrawn', lang),
    },
  });
  const WORDS = { en: wordsIn('en'), zh: wordsIn('zh') };

  // A text in both languages at once, English first, as the page's words
  // that stand before any run's language is known.
  function both(name, separator, ...args) {
    return word(name, 'en', ...args) + separator + word(name, 'zh', ...args);
  }

  // The page's fixed labels, which stand before any run's language is known:
  // both languages, English first. Each row: the element (a selector), the
  // text, and where it goes (its text, by default; a label's words stand
  // before its control; or an attribute).
  const LABELS = [
    ['#start-options > summary', 'kLabelOptions'],
    ['#start-form [name=lang]', 'kLabelLanguage', 'label'],
    ['#start-form [name=list]', 'kLabelMainList', 'label'],
    ['#start-form [name=second]', 'kLabelSecondList', 'label'],
    ['#start-form [name=seed]', 'kLabelSeed', 'label'],
    ['#start-form [name=steps]', 'kLabelSteps', 'label'],
    ['#start-form [name=steps] [value=off]', 'kLabelOff'],
    ['#start-form [name=steps] [value=on]', 'kLabelStepByStep'],
    ['#start-form [name=steps] [value=run]', 'kLabelRunOn'],
    ['#start-form [name=steps] [value=quiz]', 'kLabelQuiz'],
    ['#start-form [name=steps] [value=practice]', 'kLabelPractice'],
    ['#start-form [name=count]', 'kLabelCount', 'label'],
    ['#start-form [name=grading]', 'kLabelGrading', 'label'],
    ['#start-form [name=grading] [value=""]', 'kLabelFix'],
    ['#start-form [name=grading] [value=undo]', 'kLabelUndo'],
    ['#start-form [name=grow]', 'kLabelGrow', 'label'],
    ['#start-form [name=grow] [value=""]', 'kLabelOff'],
    ['#start-form [name=grow] [value=all]', 'kLabelAllEntries'],
    ['#start-form [name=code]', 'kLabelCode', 'label'],
    ['#start-form [name=code] [value=""]', 'kLabelDefault'],
    ['#start-form [name=code] [value=on]', 'kLabelShown'],
    ['#start-form [name=code] [value=off]', 'kLabelHidden'],
    ['#start-form [name=student]', 'kLabelStudent', 'label'],
    ['#start-form [name=assignment]', 'kLabelAssignment', 'label'],
    ['#start-form button[type=submit]', 'kLabelStart'],
    ['#share', 'kLabelShare'],
    ['#qr', 'kLabelQr'],
    ['#class-summary', 'kLabelClassSummary'],
    ['main > h1', 'kLabelHeading'],
    ['#drawing', 'kLabelDrawing', 'aria-label'],
    ['#terminal-box', 'kTerminal', 'aria-label'],
    ['#course', 'kLabelCourse', 'aria-label'],
    ['#growth', 'kLabelGrowth', 'aria-label'],
    ['#replay-progress', 'kLabelReplay', 'aria-label'],
    ['#restart', 'kLabelRestart'],
  ];
  // Placeholders: the example, then what an empty field means.
  const PLACEHOLDERS = [
    ['list', '5,-3,8', 'kLabelRandom'],
    ['second', '5,-3', 'kLabelRandom'],
    ['seed', '', 'kLabelChosen'],
  ];

  function label(control, words) {
    const box = control.closest('label');
    const first = box.firstChild;
    if (first && first.nodeType === Node.TEXT_NODE) {
      first.textContent = words + '\n';
    } else {
      box.insertBefore(document.createTextNode(words + '\n'), first);
    }
  }

  for (const [selector, name, place] of LABELS) {
    const element = document.querySelector(selector);
    const words = both(name, ' / ');
    if (place === 'label') {
      label(element, words);
    } else if (place) {
      element.setAttribute(place, words);
    } else {
      element.textContent = words;
    }
  }
  for (const [name, example, meaning] of PLACEHOLDERS) {
    const words = '(' + both(meaning, ' / ') + ')';
    document.querySelector('#start-form [name=' + name + ']').placeholder = example ? example + ' ' + words : words;
  }
  document.getElementById('status-text').textContent = both('kLoading', ' ');

  Object.assign(L, { WORDS, word, both });
})(window.Linklist);
