// The program's records and events (see console::pageEvent), each handed
// to the part of the page that shows it.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // ------------------------------------------------------------ the records

  // The records and events of the program (see console::pageEvent): step
  // records of the current run of an entry, kept until the next run. Each
  // is also dispatched on the window as a "linklistpage" event.
  const events = []; // the latest ones, for scripts that drive the page
  const pauses = []; // the pauses the program took, in milliseconds
  function record(item) {
    if (S.scorm) {
      S.scorm.record(item);
    }
    window.dispatchEvent(new CustomEvent('linklistpage', { detail: item }));
    events.push(item);
    if (events.length > 1000) {
      events.splice(0, events.length - 1000);
    }
    switch (item.type) {
      case 'intro':
        L.showIntro(item);
        break;
      case 'entry':
        L.reset('entry');
        L.clearLesson(item.lang);
        L.byId('intro').hidden = true;
        L.showCode(null);
        E.stepShown.textContent = '';
        L.drawing('record', item);
        break;
      case 'list':
        L.drawing('record', item);
        break;
      case 'step':
        S.stepRecords.set(item.run + ':' + item.step, item);
        L.drawing('record', item);
        break;
      case 'show': {
        L.lessonBegins();
        S.shownStep = item;
        S.outputAtStep = S.log.dropped + S.log.text.length;
        if (S.answeredStep !== null && item.step !== S.answeredStep) {
          E.quizAnswer.hidden = true;
          S.answeredStep = null;
          L.showQuiz();
        }
        const shown = S.stepRecords.get(item.run + ':' + item.step);
        if (shown) {
          // The program's heading is the terminal's own; a trace file read
          // from disk has none, and the page words it.
          E.stepShown.textContent =
            item.heading !== undefined ? item.heading + shown.text : L.WORDS[S.language].step(shown);
          S.saidSinceWait = (S.feedbackToSay ? S.feedbackToSay + ' ' : '') + E.stepShown.textContent;
          L.say(S.saidSinceWait, S.runningOn);
          S.feedbackToSay = null;
        }
        // A shared lesson replaying draws only where it lands.
        if (!S.replaying) {
          L.drawing('show', item);
        }
        L.showCode(item.code);
        break;
      }
      case 'wait':
        S.waitingFor = item.for;
        S.saidSinceWait = '';
        S.runningOn = false;
        S.jumping = false;
        S.held = false;
        L.setStepWait(item.for === 'step');
        L.showRunOn();
        if (item.skips === false) {
          // An assignment that allows no skipping.
          E.skipButton.disabled = E.runOnButton.disabled = true;
        }
        L.setQuestionWait(item.for === 'question' || item.for === 'move');
        L.setPoolWait(item.for === 'order');
        if (S.focusLessonAtWait && [E.terminalToggle, document.body].includes(document.activeElement)) {
          L.focusLesson();
        }
        S.focusLessonAtWait = false;
        break;
      case 'ask':
        L.showQuestion(item);
        break;
      case 'question':
        break;
      case 'answer':
        L.showFeedback(item);
        break;
      case 'moveAsk':
        L.showMove(item);
        break;
      case 'poolAsk':
        L.showPool(item);
        break;
      case 'moveResult':
        L.showMoveResult(item);
        break;
      case 'report':
        L.reported(item);
        break;
      case 'pause':
        S.runningOn = true;
        L.showRunOn();
        pauses.push(item.ms);
        if (pauses.length > 1000) {
          pauses.shift();
        }
        break;
      case 'growth':
        L.growthCharts('setLanguage', S.language);
        L.growthCharts('record', item);
        L.byId('growth').hidden = false;
        break;
      default:
        break;
    }
  }

  Object.assign(L, { events, pauses, record });
})(window.Linklist);
