// The SCORM 1.2 package in headless Chromium, in a host page whose LMS is
// scorm-again (npm, pinned in the lock file): a scripted practice run of
// entry 8 reports the score, the status and one interaction per move equal to
// the --report row of the terminal build for the same assignment, student
// and answers, with LMSGetLastError 0 after every call and one commit per
// run; the page finishes on pagehide; an LMS error is shown on the page in
// words; without an LMS the page loads none of the course's scripts, and
// the first menu loads only the page and the first program.
//
//   node scorm_test.mjs --package ZIP --assignment FILE --program PATH
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchBrowser, runTests, serveFolder } from './support.mjs';

const { values: options } = parseArgs({
  options: {
    package: { type: 'string' },
    assignment: { type: 'string' },
    program: { type: 'string' },
  },
});
for (const name of ['package', 'assignment', 'program']) {
  if (!options[name]) {
    console.error(`scorm_test: --${name} is missing`);
    process.exit(2);
  }
}

const STUDENT = 'ana-17';
// The answers, one per move as the moves come (a letter the move offers).
const ANSWERS = ['b', 'a', 'b'];

// ------------------------------------------------------------ the package

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-scorm-'));
execFileSync('python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])', options.package, folder]);
const manifest = fs.readFileSync(path.join(folder, 'imsmanifest.xml'), 'utf8');
const resource = manifest.match(/<resource [^>]*adlcp:scormtype="sco"[^>]*href="([^"]+)"/);
assert.ok(resource, 'the manifest has one SCO');
assert.equal((manifest.match(/adlcp:scormtype="sco"/g) || []).length, 1);
const item = manifest.match(/<item [^>]*identifierref="page"[^>]*>/)[0];
const parameters = (item.match(/parameters="([^"]*)"/) || [null, ''])[1].replace(/&amp;/g, '&');
// The LMS opens the resource with the item's parameters, as Moodle does.
const launch = resource[1] + parameters;
const packaged = JSON.parse(decodeURIComponent(parameters.replace(/^\?assignment=/, '')));
assert.deepEqual(packaged, JSON.parse(fs.readFileSync(options.assignment, 'utf8')), 'the assignment is built in');

// The package's own browser build, by its path in node_modules (its exports
// name no file of it).
const scormAgain = path.join(path.dirname(new URL(import.meta.url).pathname), 'node_modules/scorm-again/dist/scorm12.js');
fs.copyFileSync(scormAgain, path.join(folder, 'scorm12.js'));
// The host: scorm-again's SCORM 1.2 API as window.API, the student's id in
// its data model, every call and the error after it logged; the SCO in a
// frame. `failAt` makes the LMS refuse a value (error 405 from scorm-again's
// own rules: a read-only element), to see that the page says so.
const host = (failAt, sco = launch) => `<!DOCTYPE html>
<html><head><meta charset="utf-8"><script src="scorm12.js"></script><script>
  const api = new Scorm12API({ logLevel: 5 });
  api.cmi.core.student_id = ${JSON.stringify(STUDENT)};
  window.hostLog = [];
  for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
    const call = api[name].bind(api);
    api[name] = (...args) => {
      const failing = ${JSON.stringify(failAt)} === args[0];
      const result = failing ? call('cmi.core.student_id', 'x') : call(...args);
      window.hostLog.push({ name, args, result, error: String(api.LMSGetLastError()) });
      return result;
    };
  }
  window.API = api;
</script></head>
<body><iframe id="sco" src="${sco}" style="width:1000px;height:700px"></iframe></body></html>`;
fs.writeFileSync(path.join(folder, 'host.html'), host(null));
fs.writeFileSync(path.join(folder, 'host-failing.html'), host('cmi.core.score.raw'));
// A quiz of entry 8 on the same lists, without a pass mark.
const QUIZ = { mode: 'quiz', n: 3, seed: 7, entries: [{ entry: 8, list: [1, 7, 4, 3, 9, 12, 5], inputs: [3, 8] }] };
fs.writeFileSync(path.join(folder, 'quiz.json'), JSON.stringify(QUIZ));
fs.writeFileSync(
  path.join(folder, 'host-quiz.html'),
  host(null, 'index.html?assignment=' + encodeURIComponent(JSON.stringify(QUIZ)))
);

// ------------------------------------------------------------ the terminal build's row

const reportPath = path.join(folder, 'report.csv');
const tracePath = path.join(folder, 'trace.jsonl');
const native = spawnSync(
  options.program,
  ['--assignment=' + options.assignment, '--student=' + STUDENT, '--report=' + reportPath, '--trace=' + tracePath],
  { input: ANSWERS.map((a) => a + '\n').join('') + '\n\n', env: { ...process.env, COLUMNS: '100' } }
);
assert.equal(native.status, 0, native.stderr.toString());
// A CSV line's fields (RFC 4180, no line end inside a field here).
const fieldsOf = (line) =>
  [...line.matchAll(/(?:^|,)("(?:[^"]|"")*"|[^,]*)/g)].map((m) => m[1].replace(/^"|"$/g, '').replace(/""/g, '"'));
const [header, row] = fs.readFileSync(reportPath, 'utf8').trim().split('\n').map(fieldsOf);
const column = (name) => row[header.indexOf(name)];
const asked = Number(column('asked'));
const right = Number(column('right'));
const tries = column('tries').split(';');
assert.equal(column('student'), STUDENT);
// The right letter of each move, as the terminal build drew the letters.
const rightLetters = fs
  .readFileSync(tracePath, 'utf8')
  .trim()
  .split('\n')
  .map((line) => JSON.parse(line))
  .filter((record) => record.type === 'move')
  .map((move) => String.fromCharCode(97 + move.right));
assert.equal(tries.length, asked);
// The line after the session's total that says its score against the pass
// mark (the only one that names the pass mark), as the terminal build says it.
const passLines = new TextDecoder('gbk')
  .decode(native.stdout)
  .split('\n')
  .filter((line) => line.includes(packaged.pass + '%'));
assert.equal(passLines.length, 1, 'one line names the pass mark');
const passLine = passLines[0];

// ------------------------------------------------------------ the page in the LMS

// The SCO's frame, once the program runs in it.
async function scoFrame(page) {
  const handle = await page.waitForSelector('#sco');
  const frame = await handle.contentFrame();
  await frame.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null, { timeout: 20000 });
  return frame;
}

// Answers each wait of the program as the piped run was answered: a letter
// for each move, Enter for everything else (a step, the pause, the last key).
async function answerWaits(frame) {
  await frame.evaluate((answers) => {
    const queue = [...answers];
    const answer = (item) => {
      if (item.type === 'wait') {
        const line = item.for === 'move' || item.for === 'question' ? queue.shift() : '';
        setTimeout(() => window.linklistPage.terminal.input(line + '\r'), 0);
      }
    };
    window.addEventListener('linklistpage', (event) => answer(event.detail));
    // The program may wait already.
    const { events } = window.linklistPage;
    if (events.length > 0) {
      answer(events[events.length - 1]);
    }
  }, ANSWERS);
}

// After the run's commit, Enter at the pause and at the farewell screen's
// last key, which are no waits of the steps; then the program's end.
async function finishRun(page, frame) {
  await page.waitForFunction(() => window.hostLog.some((call) => call.name === 'LMSCommit'), { timeout: 30000 });
  await frame.waitForFunction(() => window.linklistPage.log.text.endsWith('Press any key to return to the menu.'));
  await frame.evaluate(() => window.linklistPage.terminal.input('\r'));
  await frame.waitForFunction(() => window.linklistPage.log.text.includes('byebye'));
  await frame.evaluate(() => window.linklistPage.terminal.input('\r'));
  await frame.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 30000, polling: 50 });
}

// A new page opened at the address until the program's menu shows, and the
// names of the files it requested.
async function openToMenu(browser, address) {
  const page = await browser.newPage();
  const loaded = [];
  page.on('request', (request) => loaded.push(path.basename(new URL(request.url()).pathname)));
  await page.goto(address);
  await page.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null);
  await page.waitForFunction(() => window.linklistPage.log.text.includes('Please choose:'));
  return { page, loaded };
}

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('a practice run reports to the LMS what the terminal build reports', async ({ browser, url }) => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url + 'host.html');
  const frame = await scoFrame(page);
  await answerWaits(frame);
  await finishRun(page, frame);
  const log = await page.evaluate(() => window.hostLog);
  assert.deepEqual(problems, []);
  assert.deepEqual(
    log.filter((call) => call.error !== '0'),
    [],
    'LMSGetLastError is 0 after every call'
  );
  const values = new Map(log.filter((call) => call.name === 'LMSSetValue').map((call) => call.args));
  const raw = Math.round((100 * right) / asked);
  assert.equal(values.get('cmi.core.score.raw'), String(raw));
  assert.equal(values.get('cmi.core.score.min'), '0');
  assert.equal(values.get('cmi.core.score.max'), '100');
  assert.equal(values.get('cmi.core.lesson_status'), raw >= packaged.pass ? 'passed' : 'failed');
  // The page's terminal says the score against the pass mark as the terminal
  // build does, with the LMS's score.
  assert.ok(passLine.includes(raw + '%'), passLine);
  assert.ok((await frame.evaluate(() => window.linklistPage.log.text)).includes(passLine), passLine);
  // One interaction per move, right where the row counts it right.
  const results = [...values.keys()].filter((key) => /^cmi\.interactions\.\d+\.result$/.test(key));
  assert.equal(results.length, asked);
  assert.equal(results.filter((key) => values.get(key) === 'correct').length, right);
  for (let n = 0; n < asked; n += 1) {
    const at = (field) => values.get(`cmi.interactions.${n}.${field}`);
    assert.equal(at('type'), 'choice');
    assert.equal(at('student_response'), ANSWERS[n]);
    assert.equal(at('correct_responses.0.pattern'), rightLetters[n], 'the same letters as the terminal build');
    assert.equal(at('result') === 'correct', at('student_response') === at('correct_responses.0.pattern'));
    // A wrong move names its misconception, one of the row's.
    if (at('result') === 'wrong') {
      assert.ok(column('mistakes').split(';').includes(at('objectives.0.id')), at('objectives.0.id'));
    }
  }
  assert.equal(log.filter((call) => call.name === 'LMSCommit').length, 1, 'one commit per run');
  assert.equal(log.filter((call) => call.name === 'LMSGetValue' && call.args[0] === 'cmi.core.student_id').length, 1);
  assert.equal(await frame.$eval('#lms-note', (note) => note.hidden), true, 'no LMS error shown');
  // Leaving the page finishes the session.
  assert.equal(log.filter((call) => call.name === 'LMSFinish').length, 0);
  await page.evaluate(() => {
    document.getElementById('sco').src = 'about:blank';
  });
  await page.waitForFunction(() => window.hostLog.some((call) => call.name === 'LMSFinish'));
  const finish = (await page.evaluate(() => window.hostLog)).filter((call) => call.name === 'LMSFinish');
  assert.deepEqual(finish.map((call) => call.error), ['0']);
  await page.close();
});

test('an LMS error is shown on the page in words', async ({ browser, url }) => {
  const page = await browser.newPage();
  await page.goto(url + 'host-failing.html');
  const frame = await scoFrame(page);
  await answerWaits(frame);
  await frame.waitForFunction(() => !document.getElementById('lms-note').hidden, { timeout: 30000 });
  const note = await frame.$eval('#lms-note', (element) => element.textContent);
  assert.match(note, /^LMS error 40\d at LMSSetValue\(cmi\.core\.score\.raw, \d+\): \S/);
  await page.close();
});

test("a link without an assignment: the first menu's requests are the page and the first program, no course program, LMS adapter or class summary", async ({
  browser,
  url,
}) => {
  const { page, loaded } = await openToMenu(browser, url + resource[1] + '?lang=en');
  // The first menu's requests: the page, its styles and scripts, and the
  // first program; none of the course program, the LMS adapter, the QR code
  // or the class summary, the drawing or the charts.
  const firstMenu = [
    'index.html',
    'xterm.css',
    'page.css',
    'program.js',
    'xterm.js',
    'addon-fit.js',
    'page_state.js',
    'page_texts.js',
    'page_words.js',
    'address.js',
    'cooked_input.js',
    'terminal_view.js',
    'lesson.js',
    'quiz.js',
    'parsons.js',
    'records.js',
    'start_form.js',
    'page.js',
    'trace_replay.js',
    'linklist-demo.js',
    'linklist-demo.wasm',
  ];
  assert.deepEqual(loaded.filter((name) => name !== 'favicon.ico').sort(), [...firstMenu].sort());
  await page.close();
});

test('without an LMS the page loads none of the course scripts; its student is the name given', async ({
  browser,
  url,
}) => {
  const page = await browser.newPage();
  const loaded = [];
  page.on('request', (request) => loaded.push(path.basename(new URL(request.url()).pathname)));
  await page.goto(url + launch + '&student=' + STUDENT);
  await page.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null);
  await answerWaits(page.mainFrame());
  await page.waitForFunction(() => window.linklistPage.log.text.endsWith('Press any key to return to the menu.'));
  for (const script of ['scorm.js', 'course.js', 'qrcode.js']) {
    assert.ok(!loaded.includes(script), script + ' loaded');
  }
  // The assignment ran in the course program, the one with its reader, and
  // the first program was not loaded.
  assert.ok(loaded.includes('linklist-demo-course.js'), 'linklist-demo-course.js not loaded');
  assert.ok(loaded.includes('linklist-demo-course.wasm'), 'linklist-demo-course.wasm not loaded');
  for (const file of ['linklist-demo.js', 'linklist-demo.wasm', 'linklist-demo.wasm.js', 'linklist-demo-course.wasm.js']) {
    assert.ok(!loaded.includes(file), file + ' loaded');
  }
  assert.equal(await page.$eval('#lms-note', (note) => note.hidden), true);
  assert.equal(await page.$eval('#start-form input[name=student]', (field) => field.value), STUDENT);
  // Download results: the terminal build's row, but for its times.
  const untimed = (line) => line.replace(/\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ/g, 'TIME').replace(/,TIME,\d+,/, ',TIME,S,');
  const csv = (await page.evaluate(() => window.linklistPage.resultsCsv())).trim().split('\n');
  assert.deepEqual(csv.map(untimed), fs.readFileSync(reportPath, 'utf8').trim().split('\n').map(untimed));
  await page.close();
});

test('a link with a quiz or a practice runs the course program alone', async ({ browser, url }) => {
  for (const search of ['?quiz&lang=en', '?practice=2&lang=en&seed=3']) {
    const { page, loaded } = await openToMenu(browser, url + resource[1] + search);
    assert.ok(loaded.includes('linklist-demo-course.js'), search);
    assert.ok(loaded.includes('linklist-demo-course.wasm'), search);
    assert.ok(!loaded.includes('linklist-demo.js'), search);
    assert.ok(!loaded.includes('linklist-demo.wasm'), search);
    await page.close();
  }
});

test('the first program, given a quiz, a practice or an assignment all the same, says it runs none', async ({
  browser,
  url,
}) => {
  const { page } = await openToMenu(browser, url + resource[1] + '?lang=en');
  const cases = [
    [['--quiz'], 'linklist-demo: --quiz: not in this program (the page runs linklist-demo-course.js for quiz and practice mode)'],
    [['--practice=2'], 'linklist-demo: --practice: not in this program (the page runs linklist-demo-course.js for quiz and practice mode)'],
    [
      ['--assignment={"entries": [{"entry": 8}]}'],
      'linklist-demo: --assignment: not read by this program (the page runs linklist-demo-course.js for an assignment)',
    ],
  ];
  for (const [args, message] of cases) {
    const run = await page.evaluate(async (given) => {
      const bytes = await (await fetch('linklist-demo.wasm')).arrayBuffer();
      return new Promise((resolve) => {
        const said = [];
        window.createLinklistDemo({
          arguments: given,
          wasmBinary: bytes,
          print: (line) => said.push(line),
          printErr: (line) => said.push(line),
          webConsoleWrite: (text) => said.push(new TextDecoder().decode(text)),
          webConsoleRead: () => {},
          webPageEvent: () => {},
          webPagePause: () => 0,
          webPageHeld: () => false,
          onExit: (status) => resolve({ status, said }),
        });
      });
    }, args);
    assert.deepEqual(run, { status: 2, said: [message, "Try 'linklist-demo --help'."] }, args.join(' '));
  }
  await page.close();
});

test('the QR code and the class summary load when asked for, the summary as the terminal build sums up', async ({
  browser,
  url,
}) => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url + 'index.html?lang=en');
  await page.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null);
  await page.click('#qr');
  await page.waitForSelector('#course .course-qr svg[role=img]');
  assert.ok((await page.$$eval('#course .course-qr svg rect, #course .course-qr svg path', (parts) => parts.length)) > 0);
  // A report of an older version beside the run's.
  const old = path.join(folder, 'old.csv');
  fs.writeFileSync(
    old,
    'time,seed,lang,entry,mode,asked,right,fixed,mistakes\n2026-01-01T10:00:00Z,,en,8,practice,3,1,2,bound-exclusive;or-for-and\n'
  );
  await page.click('#class-summary');
  const picker = await page.waitForSelector('#course input[type=file]');
  await picker.uploadFile(reportPath, old);
  await page.waitForFunction(() => document.querySelector('#course table'), { timeout: 3000 }).catch(() => {});
  assert.deepEqual(problems, []);
  await page.waitForSelector('#course table');
  const shown = await page.$$eval('#course table:first-of-type tbody tr', (rows) =>
    rows.map((row) => [...row.cells].map((cell) => cell.textContent))
  );
  const summed = spawnSync(options.program, ['--summary', reportPath, old, '--format=csv']);
  assert.equal(summed.status, 0, summed.stderr.toString());
  const lines = summed.stdout.toString().trim().split('\n').map(fieldsOf);
  const students = lines.filter((line) => line[0] === 'student');
  assert.deepEqual(
    shown.map(([id, entry, runs, right, score]) => [id, entry, runs, right, score]),
    students.map(([, id, entry, runs, asked, right, score]) => [
      id === '' ? '(no id)' : id, entry, runs, `${right} of ${asked}`, score + '%',
    ])
  );
  const mistakes = lines.filter((line) => line[0] === 'misconception');
  assert.equal(await page.$$eval('#course .course-bars rect', (bars) => bars.length), mistakes.length);
  await page.close();
});

test("a bad assignment in the link is the program's usage error, as on the command line", async ({ browser, url }) => {
  for (const [text, says] of [
    ['{"entries": []}', 'entries: not an array of one entry or more'],
    ['{"entries": [{"entry": 8, "inputs": [1]}]}', 'entries[0].inputs: 2 numbers wanted (lower, upper)'],
    ['{"entries": ', 'not JSON (at byte 13)'],
    // The page cannot compile a student's code: refused in words.
    ['{"mode": "check", "entries": [{"entry": 4}]}', 'mode "check" cannot run in the page'],
  ]) {
    const page = await browser.newPage();
    await page.goto(url + 'index.html?assignment=' + encodeURIComponent(text));
    await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 20000 });
    const status = await page.$eval('#status-text', (element) => element.textContent);
    assert.match(status, /exit status 2\b/, text);
    const shown = await page.evaluate(() => {
      const buffer = window.linklistPage.terminal.buffer.active;
      const lines = [];
      for (let y = 0; y < buffer.length; y++) {
        lines.push(buffer.getLine(y).translateToString(true));
      }
      return lines.join('\n');
    });
    assert.ok(shown.includes('linklist-demo: --assignment: ' + says), shown);
    await page.close();
  }
});

test('the start form writes an assignment into the link, which runs it', async ({ browser, url }) => {
  const page = await browser.newPage();
  await page.goto(url + 'index.html?lang=en');
  await page.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null);
  await page.click('#start-options summary');
  const text = fs.readFileSync(options.assignment, 'utf8').trim();
  await page.$eval('#start-form textarea[name=assignment]', (field, value) => {
    field.value = value;
  }, text);
  await page.$eval('#start-form', (form) => form.requestSubmit());
  await page.waitForFunction(() => window.linklistPage.log.text.includes('Please choose:8'));
  const address = new URL(await page.evaluate(() => window.location.href));
  assert.equal(address.searchParams.get('assignment'), text);
  assert.equal(address.searchParams.get('seed'), null, 'the assignment has its seed');
  await page.close();
});

test('a quiz run reports one interaction per question, the status completed without a pass mark', async ({
  browser,
  url,
}) => {
  const quizReport = path.join(folder, 'quiz.csv');
  const native = spawnSync(
    options.program,
    ['--assignment=' + path.join(folder, 'quiz.json'), '--student=' + STUDENT, '--report=' + quizReport],
    { input: ANSWERS.map((a) => a + '\n').join('') + '\n\n' }
  );
  assert.equal(native.status, 0, native.stderr.toString());
  const [names, line] = fs.readFileSync(quizReport, 'utf8').trim().split('\n').map(fieldsOf);
  const field = (name) => Number(line[names.indexOf(name)]);
  const page = await browser.newPage();
  await page.goto(url + 'host-quiz.html');
  const frame = await scoFrame(page);
  await answerWaits(frame);
  await finishRun(page, frame);
  const log = await page.evaluate(() => window.hostLog);
  assert.deepEqual(log.filter((call) => call.error !== '0'), []);
  const values = new Map(log.filter((call) => call.name === 'LMSSetValue').map((call) => call.args));
  assert.equal(values.get('cmi.core.score.raw'), String(Math.round((100 * field('right')) / field('asked'))));
  assert.equal(values.get('cmi.core.lesson_status'), 'completed');
  const results = [...values.keys()].filter((key) => /^cmi\.interactions\.\d+\.result$/.test(key));
  assert.equal(results.length, field('asked'));
  assert.equal(results.filter((key) => values.get(key) === 'correct').length, field('right'));
  assert.ok(![...values.keys()].some((key) => key.includes('objectives')), 'a question names no misconception');
  await page.close();
});

test('an assignment that allows no skipping turns Skip and Run on off at its waits', async ({ browser, url }) => {
  for (const skip of [true, false]) {
    const page = await browser.newPage();
    const held = { skip, entries: [{ entry: 8, list: [1, 7, 4], inputs: [3, 8] }] };
    await page.goto(url + 'index.html?steps=wait&assignment=' + encodeURIComponent(JSON.stringify(held)));
    await page.waitForFunction(() => document.body.dataset.stepWait === 'yes', { timeout: 20000 });
    const disabled = await page.$$eval('#steps button', (buttons) => buttons.map((b) => [b.id, b.disabled]));
    assert.deepEqual(disabled, [
      ['back', false],
      ['next', false],
      ['skip', !skip],
      ['run-on', !skip],
    ]);
    await page.close();
  }
});

// ------------------------------------------------------------ running them

const site = await serveFolder(folder);
const session = await launchBrowser();
const failed = await runTests(tests, { browser: session.browser, url: site.url });
await session.close();
site.close();
fs.rmSync(folder, { recursive: true, force: true });
console.log(`scorm: ${tests.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
