// The page's SCORM 1.2 adapter, loaded only when the page finds an LMS's
// API object (page.js looks in its parent and opener windows). It takes the
// student's id from the LMS (cmi.core.student_id), and after each scored run
// of an entry sets the session's score so far (0 to 100), the lesson status
// by the assignment's pass mark, and one interaction per question or move,
// then commits once; it finishes on pagehide. Every LMS error is said on the
// page in words, never dropped.
(function () {
  'use strict';

  const letter = (index) => (index === null || index === undefined ? '' : String.fromCharCode(97 + index));

  function create(api, options) {
    const { show } = options;
    // The pass mark of the assignment in the page's link, when it has one.
    let pass;
    try {
      pass = JSON.parse(options.assignment || '{}').pass;
    } catch (e) {
      pass = undefined; // the program says what is wrong with it
    }
    let ok = true;
    let finished = false;
    let interactions = 0;
    let right = 0;
    let asked = 0;
    let pending = []; // the run's questions and moves, until its score

    // Calls the API; an error code other than 0 is shown with the LMS's own
    // words for it.
    function call(name, ...args) {
      let result;
      try {
        result = api[name](...args);
      } catch (error) {
        show('LMS: ' + name + ' failed: ' + error.message + ' / 学习平台调用失败');
        ok = false;
        return '';
      }
      const code = String(api.LMSGetLastError());
      if (code !== '0') {
        const words = api.LMSGetErrorString(code);
        const detail = api.LMSGetDiagnostic(code);
        show(
          'LMS error ' + code + ' at ' + name + '(' + args.join(', ') + '): ' + words +
            (detail && detail !== words ? ' (' + detail + ')' : '') + ' / 学习平台报错'
        );
        ok = false;
      } else if (name !== 'LMSGetValue' && String(result) !== 'true') {
        // A refusal the LMS gave no code for is said all the same.
        show('LMS: ' + name + '(' + args.join(', ') + ') returned ' + String(result) + ' / 学习平台拒绝了请求');
        ok = false;
      }
      return result;
    }

    const set = (element, value) => call('LMSSetValue', element, String(value));

    call('LMSInitialize', '');
    const studentId = String(call('LMSGetValue', 'cmi.core.student_id') || '');

    // An interaction's id: the run, the entry and the step it is about.
    const idOf = (item, kind) => kind + '-r' + item.run + '-e' + item.entry + '-s' + item.step;

    function addInteraction(item) {
      const n = 'cmi.interactions.' + interactions++ + '.';
      const isMove = item.type === 'move';
      const answer = isMove ? item.answers[0] : item.answer;
      set(n + 'id', idOf(item, isMove ? 'move' : 'question'));
      set(n + 'type', 'choice');
      set(n + 'student_response', letter(answer));
      set(n + 'correct_responses.0.pattern', letter(item.right));
      // A move built from its statements is right when its order is too: the
      // record's rightAt says at which try the whole move was right.
      const right = isMove ? item.rightAt === 1 : answer === item.right;
      set(n + 'result', answer === null ? 'neutral' : right ? 'correct' : 'wrong');
      const mistake = isMove && answer !== null ? item.choices[answer].mistake : null;
      if (mistake) {
        set(n + 'objectives.0.id', mistake);
      }
    }

    function scored(item) {
      right += item.right;
      asked += item.asked;
      const raw = asked === 0 ? 0 : Math.round((100 * right) / asked);
      set('cmi.core.score.min', 0);
      set('cmi.core.score.max', 100);
      set('cmi.core.score.raw', raw);
      set('cmi.core.lesson_status', pass === undefined ? 'completed' : raw >= pass ? 'passed' : 'failed');
      pending.forEach(addInteraction);
      pending = [];
      call('LMSCommit', '');
    }

    window.addEventListener('pagehide', () => {
      if (!finished) {
        finished = true;
        call('LMSFinish', '');
      }
    });

    return {
      studentId,
      // The program's records: questions and moves wait for their run's score.
      record(item) {
        if (finished) {
          return;
        }
        if (item.type === 'move' || item.type === 'question') {
          pending.push(item);
        } else if (item.type === 'score') {
          scored(item);
        }
      },
      ok: () => ok,
    };
  }

  window.LinklistScorm = { create };
})();
