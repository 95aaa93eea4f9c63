// The start form: its fields from the address, the address from its
// fields, and the combinations the program refuses, said before it starts.
'use strict';

(function (L) {
  const S = L.state;
  const E = L.elements;

  // ------------------------------------------------------------ the start form

  // The form's fields and the parameters they stand for. A field left empty
  // (or on its first choice) gives no parameter: the program's default.
  function fillForm(params, seedChosen) {
    const value = (name) => L.paramValue(params, name);
    E.form.elements.lang.value = value('lang') === 'en' ? 'en' : 'zh';
    E.form.elements.list.value = value('list') || '';
    E.form.elements.second.value = value('second') || '';
    // A seed the page chose is not the student's: a new start chooses anew.
    E.form.elements.seed.value = seedChosen ? '' : value('seed') || '';
    const steps = value('steps');
    E.form.elements.steps.value =
      value('quiz') !== undefined
        ? 'quiz'
        : value('practice') !== undefined
          ? 'practice'
          : steps === undefined
            ? 'off'
            : steps === 'run'
              ? 'run'
              : 'on';
    E.form.elements.grading.value = value('grading') === 'undo' ? 'undo' : '';
    const count = value('quiz') || value('practice');
    E.form.elements.count.value = count && count !== null ? count : '';
    E.form.elements.code.value = value('code') === 'on' || value('code') === 'off' ? value('code') : '';
    E.form.elements.grow.value = value('grow') === undefined ? '' : 'all';
    E.form.elements.student.value = value('student') || '';
    E.form.elements.assignment.value = value('assignment') || '';
  }

  const FORM_PARAMS = ['lang', 'list', 'second', 'seed', 'steps', 'quiz', 'practice', 'grading', 'code', 'grow', 'student', 'assignment'];

  // The address's parameters for the form's choices; any other parameter of
  // the address (colour, encoding, delay, the page's view) stays.
  function formParams(params) {
    const fields = E.form.elements;
    let result = params.filter((param) => !FORM_PARAMS.includes(param.name) && param.name !== 'replay');
    const add = (name, value) => {
      result = L.withParam(result, name, value);
    };
    if (fields.lang.value === 'en') {
      add('lang', 'en');
    }
    // An assignment (its JSON) goes into the link, and sets the lists, the
    // seed and the mode itself.
    const assignment = fields.assignment.value.trim();
    if (assignment !== '') {
      add('assignment', assignment);
      if (fields.code.value !== '') {
        add('code', fields.code.value);
      }
      if (fields.student.value.trim() !== '') {
        add('student', fields.student.value.trim());
      }
      return result;
    }
    for (const name of ['list', 'second', 'seed']) {
      const text = fields[name].value.trim().replace(/\s+/g, '');
      if (text !== '') {
        add(name, text);
      }
    }
    const count = fields.count.value.trim();
    if (fields.steps.value === 'quiz') {
      add('quiz', count === '' ? null : count);
    } else if (fields.steps.value === 'practice') {
      // The number of moves per run, or the address's as ?practice=N gave it.
      const moves = count === '' ? L.paramValue(params, 'practice') : count;
      add('practice', moves === undefined ? null : moves);
      if (fields.grading.value !== '') {
        add('grading', fields.grading.value);
      }
    } else if (fields.steps.value !== 'off') {
      add('steps', fields.steps.value === 'run' ? 'run' : null);
    }
    if (fields.code.value !== '') {
      add('code', fields.code.value);
    }
    if (fields.grow.value !== '') {
      add('grow', null);
    }
    // Who does the work, where no LMS says it: the report's student.
    if (fields.student.value.trim() !== '') {
      add('student', fields.student.value.trim());
    }
    return result;
  }

  // The combinations the program refuses, said before it starts (in both
  // languages, as the form is); none: it may start.
  function formProblem() {
    const fields = E.form.elements;
    const mode = fields.steps.value;
    const count = fields.count.value.trim();
    const lists = fields.list.value.trim() !== '' || fields.second.value.trim() !== '';
    if (count !== '' && !/^[0-9]{1,2}$/.test(count)) {
      return L.both('kFormCount', ' ');
    }
    if (count !== '' && Number(count) < 1) {
      return L.both('kFormCount', ' ');
    }
    if (count !== '' && mode !== 'quiz' && mode !== 'practice') {
      return L.both('kFormCountMode', ' ');
    }
    if (fields.grading.value !== '' && mode !== 'practice') {
      return L.both('kFormGrading', ' ');
    }
    if (fields.grow.value !== '' && (mode !== 'off' || lists || fields.code.value !== '')) {
      return L.both('kFormGrow', ' ');
    }
    if (fields.code.value !== '' && mode === 'off') {
      return L.both('kFormCode', ' ');
    }
    return '';
  }

  E.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const problem = formProblem();
    const problemText = L.byId('start-problem');
    problemText.textContent = problem;
    problemText.hidden = problem === '';
    if (problem !== '') {
      return;
    }
    const params = formParams(L.parseSearch(window.location.search));
    try {
      history.replaceState(history.state, '', L.searchOf(params) || window.location.pathname);
    } catch (e) {
      // The run starts with the options all the same.
    }
    E.form.closest('details').open = false;
    L.start();
  });

  Object.assign(L, { fillForm, formParams });
})(window.Linklist);
