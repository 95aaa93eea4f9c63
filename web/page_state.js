// The page's shared state: one object that every script of the page reads
// and writes (window.Linklist.state), the page's elements by name, and the
// one reset that puts a program run's or an entry run's fields back.
//
// The page's scripts are classic ones sharing the namespace window.Linklist
// (each adds its functions to it), so that the page also works when
// index.html is opened straight from the disk, where a browser refuses ES
// modules.
'use strict';

(function () {
  performance.mark('linklist-page-script'); // every script before this one is loaded
  const L = (window.Linklist = window.Linklist || {});
  const byId = (id) => document.getElementById(id);

  // Each field: its first value (a function, for a fresh object), and how
  // long it lasts: 'page' (never reset), 'run' (a run of the program), or
  // 'entry' (a run of an entry: reset at its entry record and with the run).
  const FIELDS = {
    run: [() => 0, 'page'], // counts the program's runs in this page
    input: [() => null, 'page'], // the run's CookedInput
    log: [() => null, 'page'], // the run's OutputLog
    language: [() => 'zh', 'page'], // of the page's own words: the run's, from its entry record
    painted: [() => false, 'page'], // the terminal's background is the program's blue
    scorm: [() => null, 'page'], // the LMS's adapter (scorm.js), when the page reports to one
    reportHeader: [() => '', 'page'], // of the runs' report lines
    runParams: [() => [], 'page'], // the address's parameters of the run
    typed: [() => '', 'page'], // the lines typed so far in the run
    addressTimer: [() => null, 'page'], // the address is brought up to date shortly
    focusLessonAtWait: [() => false, 'page'], // the focus was in the terminal when it folded
    outputAtStep: [() => 0, 'page'], // where the output stood after the step shown, or the last line taken
    focusedControl: [() => null, 'page'], // a step button that had the focus when they were turned off
    stepWait: [() => false, 'page'], // the program waits for a step (set by setStepWait)
    questionWait: [() => false, 'page'], // the program waits for an answer or a move
    poolWait: [() => false, 'page'], // the program waits for a move's statements in order
    poolOffered: [() => [], 'run'], // the statements offered, as lettered at this try
    poolOrder: [() => [], 'run'], // the letters put in order so far
    held: [() => false, 'page'], // Pause: the program holds before the next step
    runningOn: [() => false, 'page'], // the program paused before the step: it runs on
    jumping: [() => false, 'page'], // Skip phase was typed: no pause until the next wait
    feedbackToSay: [() => null, 'page'], // said with the next step
    saidSinceWait: [() => '', 'page'], // what the live region said since the program last waited
    lastSaid: [() => -Infinity, 'page'], // when the live region last spoke
    sayTimer: [() => null, 'page'],
    codeToShow: [() => undefined, 'page'], // the code laid out at the next frame
    codeFrame: [() => null, 'page'],
    toSay: [() => null, 'run'], // what the live region says next (or would have, replaying)
    replaying: [() => false, 'run'], // the lines of a shared link are typed again
    lessonMode: [() => false, 'run'], // the run has step, quiz or practice mode
    atPrompt: [() => true, 'run'], // the program's last read was not for a step or a question
    waitingFor: [() => null, 'run'], // what the last wait event was for, until a line is taken
    shownStep: [() => null, 'run'], // the last show event
    stepRecords: [() => new Map(), 'entry'], // 'run:step' -> the step records of the entry's run
    answeredStep: [() => null, 'entry'], // the step whose question's feedback the panel shows
    movesAsked: [() => 0, 'entry'], // practice moves asked in the entry's run
  };

  const state = {};
  // Puts back the fields of a level and of those it holds: 'entry', 'run'
  // (the run's and its entries'), 'page' (all).
  function reset(level) {
    const levels = { entry: ['entry'], run: ['run', 'entry'], page: ['page', 'run', 'entry'] }[level];
    for (const [name, [first, lasts]] of Object.entries(FIELDS)) {
      if (levels.includes(lasts)) {
        state[name] = first();
      }
    }
  }
  reset('page');

  const elements = {};
  const ids = {
    statusText: 'status-text',
    restartButton: 'restart',
    replayProgress: 'replay-progress',
    lesson: 'lesson',
    backButton: 'back',
    nextButton: 'next',
    runOnButton: 'run-on',
    skipButton: 'skip',
    speed: 'speed',
    speedLabel: 'speed-label',
    speedValue: 'speed-value',
    stepShown: 'step-shown',
    said: 'said',
    keysHint: 'keys-hint',
    terminalBox: 'terminal-box',
    terminalHint: 'terminal-hint',
    terminalToggle: 'terminal-toggle',
    shareButton: 'share',
    shareNote: 'share-note',
    form: 'start-form',
    quizBox: 'quiz',
    quizText: 'quiz-text',
    quizChoices: 'quiz-choices',
    quizAnswer: 'quiz-answer',
    quizAnswered: 'quiz-answered',
    quizFeedback: 'quiz-feedback',
    quizQuestion: 'quiz-question',
    quizDrawing: 'quiz-drawing',
    quizMore: 'quiz-more',
    quizHint: 'quiz-hint',
    downloadButton: 'download',
    codeBox: 'code-box',
    codeFile: 'code-file',
    codeLines: 'code-lines',
  };
  for (const [name, id] of Object.entries(ids)) {
    elements[name] = byId(id);
  }
  elements.stepButtons = [elements.backButton, elements.nextButton, elements.skipButton, elements.runOnButton];

  Object.assign(L, { state, reset, elements, byId });
})();
