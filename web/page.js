// Runs linklist-demo (linklist-demo.js, WebAssembly) in the page's terminal:
// starts the program with the options from the page's address, offers to
// start it again once it has ended, replays a shared link's lines, and
// finds an LMS to report to. The scripts loaded before it (page_state.js
// first) make the rest of the page.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // ------------------------------------------------------------ the runs

  function showState(state, message) {
    document.body.dataset.state = state;
    E.statusText.textContent = message;
    E.restartButton.hidden = state !== 'ended';
  }

  function showEnd(message) {
    performance.mark('linklist-ended');
    S.input.close();
    // No more lines come: the address takes the last ones now, not later.
    if (S.addressTimer !== null) {
      L.updateAddress();
    }
    L.setStepWait(false);
    replayEnds();
    showState('ended', message);
    E.restartButton.focus();
  }

  // A seed for a run whose address has none, so that the address repeats
  // its random lists.
  function chosenSeed() {
    return String(crypto.getRandomValues(new Uint32Array(1))[0]);
  }

  const RUNNING = L.both('kRunning', ' ');

  // A shared link's lines are typed again without the pauses between steps
  // that run on, and nothing is said or moved until they are all taken; the
  // status line shows how far it has come.
  function replayBegins(lines) {
    S.replaying = true;
    E.replayProgress.max = lines;
    E.replayProgress.value = 0;
    E.replayProgress.hidden = false;
    E.statusText.textContent = L.WORDS[S.language].replaying;
  }
  function replayEnds() {
    if (!S.replaying) {
      return;
    }
    performance.mark('linklist-replayed');
    S.replaying = false;
    E.replayProgress.hidden = true;
    if (document.body.dataset.state === 'running') {
      E.statusText.textContent = RUNNING;
    }
    if (S.toSay !== null) {
      L.say(S.toSay, false);
    }
    if (S.shownStep) {
      L.drawing('show', S.shownStep);
      L.showCode(S.codeToShow);
    }
  }

  // Starts the program with the options of the address; replay, when given,
  // is typed ahead as the first lines.
  function start(replay) {
    S.run += 1;
    const thisRun = S.run;
    clearTimeout(S.addressTimer);
    S.addressTimer = null;
    S.runParams = L.withParam(L.parseSearch(window.location.search), 'replay', undefined);
    // An assignment fixes the seed itself.
    const seedChosen = L.paramValue(S.runParams, 'seed') === undefined && L.paramValue(S.runParams, 'assignment') === undefined;
    if (seedChosen) {
      S.runParams = L.withParam(S.runParams, 'seed', chosenSeed());
    }
    S.typed = '';
    L.updateAddress();
    L.fillForm(S.runParams, seedChosen);
    const args = L.programArguments(L.searchOf(S.runParams));
    if (S.scorm && S.scorm.studentId !== '') {
      args.push('--student=' + S.scorm.studentId);
    }

    showState('running', RUNNING);
    L.paintBackground(false);
    L.terminal.reset();
    L.reset('run');
    S.lessonMode = args.some((arg) => /^--(steps|quiz|practice)(=|$)/.test(arg));
    E.said.textContent = '';
    L.clearLesson(L.paramValue(S.runParams, 'lang'));
    L.showTerminal(true);
    L.terminal.focus();
    L.setStepWait(false);
    E.replayProgress.hidden = true;
    S.input = new L.CookedInput(
      (text) => L.terminal.write(text),
      L.lineTyped,
      () => {
        S.waitingFor = null;
        L.setStepWait(false);
        L.setQuestionWait(false);
        S.outputAtStep = S.log.dropped + S.log.text.length;
        if (S.replaying) {
          E.replayProgress.value = E.replayProgress.max - S.input.queue.length;
        }
      }
    );
    S.log = new L.OutputLog(1 << 16);
    let firstRead = true;
    const ended = (message) => {
      if (thisRun === S.run) {
        showEnd(message);
      }
    };
    window.linklistPage.log = S.log;
    // The program these arguments need (program.js).
    window.linklistProgram(args).then((create) => thisRun === S.run && create({
      arguments: args,
      // Standard output goes through webConsoleWrite; these two take what the
      // C library writes itself, standard error included, line by line.
      print: (line) => L.terminal.write(line + '\n'),
      printErr: (line) => L.terminal.write(line + '\n'),
      webConsoleWrite: (bytes) => {
        if (bytes.length === 0) {
          return;
        }
        L.setStepWait(false);
        if (L.erasesDisplay(bytes)) {
          L.paintBackground(true);
        }
        S.log.add(bytes);
        L.terminal.write(bytes);
      },
      webConsoleRead: (size, deliver) => {
        if (firstRead) {
          firstRead = false;
          L.terminal.write('', () =>
            requestAnimationFrame(() => performance.mark('linklist-first-menu'))
          );
        }
        if (S.replaying && S.input.queue.length === 0) {
          replayEnds();
        }
        if (S.waitingFor === null) {
          L.promptReached();
        }
        S.input.read(size, deliver);
      },
      webPageEvent: (json) => {
        if (thisRun === S.run) {
          L.record(JSON.parse(json));
        }
      },
      webPagePause: () => (S.replaying || S.jumping ? 0 : Number(E.speed.value)),
      webPageHeld: () => S.held,
      onExit: (status) => ended(L.both('kEnded', ' ', status)),
      onAbort: (what) => ended('The program stopped with an error: ' + what),
    })).catch((error) => ended('The program could not start: ' + error));
    if (replay) {
      replayBegins(replay.split('\n').length - (replay.endsWith('\n') ? 1 : 0));
      S.input.receive(replay);
    }
  }

  window.linklistPage = {
    terminal: L.terminal,
    log: null,
    programArguments: L.programArguments,
    record: L.record,
    events: L.events,
    pauses: L.pauses,
    shareLink: L.shareLink,
    resultsCsv: L.resultsCsv,
    formParams: () => L.searchOf(L.formParams(L.parseSearch(window.location.search))),
  };
  L.terminal.onData((data) => S.input.receive(data));
  E.restartButton.addEventListener('click', () => start());

  // ------------------------------------------------------------ the course

  // The QR code of the Share link and the class summary load when first
  // asked for (course.js).
  const course = L.lazyModule(['qrcode.js', 'course.js'], () => window.LinklistCourse.create(L.byId('course')));
  L.byId('qr').addEventListener('click', () => course('showQr', L.shareLink(), S.language));
  L.byId('class-summary').addEventListener('click', () => course('openSummary', S.language));

  // An LMS's SCORM 1.2 API object, in this window's parents (at most 7 up)
  // or in its opener's, as SCORM 1.2 looks for it: with one, scorm.js reports
  // to it, and the student's id comes from it.
  function findScormApi() {
    for (let from = window; from; from = from === window ? window.opener : null) {
      try {
        for (let w = from, up = 0; w && up <= 7; w = w.parent === w ? null : w.parent, up += 1) {
          if (w.API && typeof w.API.LMSInitialize === 'function') {
            return w.API;
          }
        }
      } catch (e) {
        // a window of another origin: no API there
      }
    }
    return null;
  }
  const lmsApi = findScormApi();
  if (lmsApi) {
    const lmsNote = L.byId('lms-note');
    L.loadScript('scorm.js')
      .then(() => {
        S.scorm = window.LinklistScorm.create(lmsApi, {
          assignment: L.paramValue(L.pageParams, 'assignment'),
          show: (words) => {
            lmsNote.hidden = false;
            lmsNote.textContent = words;
          },
        });
      })
      .catch(() => {
        lmsNote.hidden = false;
        lmsNote.textContent = L.both('kLmsMissing', ' ');
      })
      .then(() => start(L.paramValue(L.pageParams, 'replay') || ''));
  } else {
    start(L.paramValue(L.pageParams, 'replay') || '');
  }

  Object.assign(L, { start });
})(window.Linklist);
