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

  Object.assign(L, { WORDS, word, both });
})(window.Linklist);
