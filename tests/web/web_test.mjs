// End-to-end tests of the web page in the system's Chromium (headless,
// driven by puppeteer-core). Sessions are typed into the page's terminal and
// what the terminal then holds, text and colours cell by cell, is compared
// with what the terminal build shows at a pseudo-terminal for the same keys
// (tests/terminal_transcript), rendered by the same terminal emulator.
//
//   node web_test.mjs --site DIR --transcript PATH --program PATH --artifacts DIR
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';
import {
  launchBrowser,
  openPage,
  runSteps,
  runTests,
  serveFolder,
  waitForEnd,
  waitForOutput,
} from './support.mjs';

const require = createRequire(import.meta.url);
// The page's reader of a trace file: its compact steps read back in full.
const { expander } = require('../../web/trace_replay.js');

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    transcript: { type: 'string' },
    program: { type: 'string' },
    artifacts: { type: 'string' },
    only: { type: 'string' }, // runs the tests whose names hold this text
  },
});
for (const name of ['site', 'transcript', 'program', 'artifacts']) {
  if (!options[name]) {
    console.error(`web_test: --${name} is missing`);
    process.exit(2);
  }
}
fs.mkdirSync(options.artifacts, { recursive: true });

// ------------------------------------------------------------ sessions

const CHOOSE = 'Please choose:';
const PAUSE = 'return to the menu.';
const FAREWELL = 'byebye~';
const INSERTED = 'Please input a value to insert:'; // entry 7, after its sort

// 0, 9 with its defaults, abc at the pause, 10, and the last key.
const TOUR = [
  [CHOOSE, '0\r'],
  [CHOOSE, '9\r'],
  ['(Default 9):', '\r'],
  ['(Default 5):', '\r'],
  ['(Default 1):', '\r'],
  [PAUSE, 'abc\r'],
  [CHOOSE, '10\r'],
  [FAREWELL, '\r'],
];

// Backspace: 19 erased to nothing and 0 typed; Backspace on an empty line;
// a typing slip in a Josephus answer (55 erased to 5).
const EDITING = [
  [CHOOSE, '19\x7f\x7f0\r'],
  [CHOOSE, '\x7f9\r'],
  ['(Default 9):', '7\r'],
  ['(Default 5):', '55\x7f\r'],
  ['(Default 1):', '\r'],
  [PAUSE, '\r'],
  [CHOOSE, '10\r'],
  [FAREWELL, '\r'],
];

// Ctrl-D at the start of the line inside a menu entry.
const END_INSIDE_ENTRY = [
  [CHOOSE, '9\r'],
  ['(Default 9):', '\x04'],
];

// Ctrl-D at the start of the line at the menu.
const END_AT_MENU = [[CHOOSE, '\x04']];

// What the terminal build shows for the keys of the steps, and its exit
// status.
function terminalBuildRun(steps, args = []) {
  const run = spawnSync(options.transcript, [...steps.flat(), '--', options.program, ...args], {
    encoding: 'buffer',
    timeout: 30000,
  });
  const status = /status (\d+)/.exec(run.stderr.toString());
  assert.ok(run.status === 0 && status, `terminal_transcript: ${run.stderr}`);
  return { bytes: run.stdout, status: Number(status[1]) };
}

// ------------------------------------------------------------ the terminal's cells

// Runs in the page: the terminal's lines as text, and each cell's colours.
function snapshotInPage(referenceBase64) {
  const page = window.linklistPage.terminal;
  const colour = (isDefault, isPalette, value) =>
    isDefault ? 'default' : (isPalette ? 'palette:' : 'rgb:') + value;
  const colourOf = (cell) =>
    colour(cell.isFgDefault(), cell.isFgPalette(), cell.getFgColor()) +
    '/' +
    colour(cell.isBgDefault(), cell.isBgPalette(), cell.getBgColor());
  const snapshot = (terminal) => {
    const buffer = terminal.buffer.active;
    const cell = buffer.getNullCell();
    const lines = [];
    for (let y = 0; y < buffer.length; y++) {
      const line = buffer.getLine(y);
      const colours = [];
      for (let x = 0; x < terminal.cols; x++) {
        line.getCell(x, cell);
        colours.push(colourOf(cell));
      }
      lines.push({ text: line.translateToString(true), colours: colours.join(' ') });
    }
    return { lines, cursor: [buffer.cursorX, buffer.cursorY] };
  };
  const parsed = (terminal, data) => new Promise((resolve) => terminal.write(data, resolve));
  const reference = new Terminal({
    cols: page.cols,
    rows: page.rows,
    scrollback: page.options.scrollback,
    convertEol: page.options.convertEol,
    allowProposedApi: true,
  });
  const bytes = Uint8Array.from(atob(referenceBase64), (c) => c.charCodeAt(0));
  return Promise.all([parsed(page, ''), parsed(reference, bytes)]).then(() => {
    const result = { page: snapshot(page), reference: snapshot(reference) };
    reference.dispose();
    return result;
  });
}

const BRIGHT_WHITE_ON_BLUE = 'palette:15/palette:4';
const LIGHT_GREEN_ON_BLUE = 'palette:10/palette:4';
const LIGHT_YELLOW_ON_BLUE = 'palette:11/palette:4';

function cellsWith(snapshot, colour) {
  return snapshot.lines.reduce(
    (count, line) => count + line.colours.split(' ').filter((c) => c === colour).length,
    0
  );
}

// The page's terminal holds exactly what the terminal build showed.
function assertSameScreen({ page, reference }, what) {
  const shown = (s) => s.lines.map((line) => line.text).join('\n').trimEnd();
  assert.equal(shown(page), shown(reference), `${what}: text`);
  assert.equal(page.lines.length, reference.lines.length, `${what}: line count`);
  page.lines.forEach((line, y) => {
    assert.equal(line.colours, reference.lines[y].colours, `${what}: colours of line ${y}`);
  });
  assert.deepEqual(page.cursor, reference.cursor, `${what}: cursor`);
}

async function compareWithTerminalBuild(page, reference, what) {
  const base64 = Buffer.from(reference).toString('base64');
  const screens = await page.evaluate(snapshotInPage, base64);
  assertSameScreen(screens, what);
  return screens;
}

// The colours of a screenshot, read in the page, at the points that
// spots(box) gives inside the box of the element that selector finds:
// [{point, rgb}].
async function screenshotColours(page, shot, selector, spots) {
  const box = await page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const points = spots(box);
  const colours = await page.evaluate(
    async (dataUrl, wanted) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      // A point outside the screenshot (below the window) has no colour.
      return wanted.map(([x, y]) =>
        x < image.width && y < image.height ? Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)) : null
      );
    },
    'data:image/png;base64,' + fs.readFileSync(shot).toString('base64'),
    points
  );
  return points
    .map((point, index) => ({ point, rgb: colours[index] }))
    .filter(({ rgb }) => rgb !== null);
}

function lastNonEmptyLines(snapshot, count) {
  return snapshot.lines
    .map((line) => line.text)
    .filter((text) => text.trim() !== '')
    .slice(-count);
}

// ------------------------------------------------------------ the tests

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('a typed tour shows what the terminal build shows, colours included', async (env) => {
  const page = await openPage(env.browser, env.url);
  const expected = terminalBuildRun(TOUR);
  await runSteps(page, TOUR);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  const screens = await compareWithTerminalBuild(page, expected.bytes, 'tour');
  assert.equal(expected.status, 0);
  for (const colour of [BRIGHT_WHITE_ON_BLUE, LIGHT_GREEN_ON_BLUE, LIGHT_YELLOW_ON_BLUE]) {
    assert.ok(cellsWith(screens.reference, colour) > 0, `the terminal build shows ${colour}`);
  }
  assert.ok(screens.page.lines.some((line) => line.text.includes('链表综合应用演示系统')));
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The page's fixed labels are put in place from its texts at load: both
// languages, English first, as they read in the page's markup before.
test('the fixed labels read in both languages, English first, with their controls', async (env) => {
  const page = await openPage(env.browser, env.url);
  const read = await page.evaluate(() => {
    const labelOf = (name) => document.querySelector(`#start-form [name=${name}]`).closest('label').firstChild.textContent.trim();
    const options = (name) => [...document.querySelectorAll(`#start-form [name=${name}] option`)].map((o) => o.textContent);
    const text = (selector) => document.querySelector(selector).textContent;
    const aria = (selector) => document.querySelector(selector).getAttribute('aria-label');
    return {
      summary: text('#start-options > summary'),
      labels: ['lang', 'list', 'second', 'seed', 'steps', 'count', 'grading', 'grow', 'code', 'student', 'assignment'].map(labelOf),
      steps: options('steps'),
      grading: options('grading'),
      grow: options('grow'),
      code: options('code'),
      placeholders: ['list', 'second', 'seed'].map((name) => document.querySelector(`#start-form [name=${name}]`).placeholder),
      buttons: ['#start-form button[type=submit]', '#share', '#qr', '#class-summary', '#restart'].map(text),
      heading: text('main > h1'),
      aria: ['#drawing', '#terminal-box', '#course', '#growth', '#replay-progress'].map(aria),
    };
  });
  assert.deepEqual(read, {
    summary: 'Start with options / 选项',
    labels: [
      'Language / 语言',
      'Main list / 主链表',
      'Second list / 第二个链表',
      'Seed / 种子',
      'Step mode / 单步演示',
      'Questions or moves per run / 每次的题数或操作数',
      'Practice grading / 练习评分',
      'Growth experiment / 增长实验',
      'Code / 代码',
      'Student / 学号',
      'Assignment (JSON) / 作业',
    ],
    steps: ['off / 关', 'step by step / 逐步', 'run on / 连续', 'quiz / 测验', 'practice / 练习'],
    grading: ['fix / 纠正后继续', 'undo / 撤销重试'],
    grow: ['off / 关', 'all entries / 全部'],
    code: ['default / 默认', 'on / 显示', 'off / 隐藏'],
    placeholders: ['5,-3,8 (random / 随机)', '5,-3 (random / 随机)', '(chosen / 自动)'],
    buttons: ['Start / 开始', 'Share link / 分享链接', 'QR code / 二维码', 'Class summary / 全班小结', 'Start again / 重新开始'],
    heading: 'linklist-demo: linked lists step by step / 链表逐步演示',
    aria: [
      'The lists of the step shown / 当前步骤的链表',
      'Terminal / 终端',
      'QR code and class summary / 二维码与全班小结',
      'Growth of the counts / 计数的增长',
      'Replay / 重放',
    ],
  });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Backspace erases as at a terminal', async (env) => {
  const page = await openPage(env.browser, env.url);
  await runSteps(page, EDITING);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  const screens = await compareWithTerminalBuild(page, terminalBuildRun(EDITING).bytes, 'editing');
  // 55 erased to 5: five people counted by five.
  assert.ok(screens.page.lines.some((line) => line.text.includes('So No.6 is the winner.')));
  await page.close();
});

test('Backspace erases a wide character whole', async (env) => {
  const page = await openPage(env.browser, env.url);
  await runSteps(page, [[CHOOSE, '中文\x7f\x7f0\r']]);
  await page.waitForFunction(() => window.linklistPage.log.text.includes('English'));
  const lines = await page.evaluate(() => {
    const { terminal } = window.linklistPage;
    const buffer = terminal.buffer.active;
    const found = [];
    for (let y = 0; y < buffer.length; y++) {
      found.push(buffer.getLine(y).translateToString(true).trimEnd());
    }
    return found;
  });
  assert.ok(lines.includes('\tPlease choose:0'.replace('\t', ' '.repeat(8))), lines.join('\n'));
  await page.close();
});

// Pastes the text into the page's terminal, as the clipboard does.
async function pasteText(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const target = document.querySelector('#terminal textarea');
    target.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true })
    );
  }, text);
}

test('a pasted script runs as if each line were typed at its prompt', async (env) => {
  const page = await openPage(env.browser, env.url);
  await page.waitForFunction((text) => window.linklistPage.log.text.includes(text), {}, CHOOSE);
  await pasteText(page, TOUR.map(([, keys]) => keys.replace(/\r/g, '\n')).join(''));
  assert.match(await waitForEnd(page), /exit status 0\b/);
  await compareWithTerminalBuild(page, terminalBuildRun(TOUR).bytes, 'paste');
  await page.close();
});

test('pasted text with an unpaired surrogate leaves Share working; Download results writes the seed as --report does', async (env) => {
  const page = await openPage(env.browser, `${env.url}?quiz=1&lang=en&list=${LIST}&seed=042`);
  await page.waitForFunction((text) => window.linklistPage.log.text.includes(text), {}, CHOOSE);
  await pasteText(page, '\uD800x\n'); // no choice: the menu again
  await runSteps(page, [...INTERVAL, ['Enter: next', 'c\r'], ['(a-b) > ', 'a\r'], [PAUSE, '']]);
  const replay = new URL(await page.evaluate(() => window.linklistPage.shareLink())).searchParams.get('replay');
  assert.equal(replay, '\uFFFDx\n8\n2\n4\nc\na\n');
  const report = (await page.evaluate(() => window.linklistPage.resultsCsv())).split('\n');
  assert.match(report[1], /^\S+Z,42,en,8,quiz,1,[01],0,,,[\d.]+,,n=1,2;4,\S+Z,\d+,0,1$/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Ctrl-D inside an entry ends input; the page offers to start again', async (env) => {
  const page = await openPage(env.browser, env.url);
  await runSteps(page, END_INSIDE_ENTRY);
  assert.match(await waitForEnd(page), /exit status 1\b/);
  const expected = terminalBuildRun(END_INSIDE_ENTRY);
  assert.equal(expected.status, 1);
  const screens = await compareWithTerminalBuild(page, expected.bytes, 'Ctrl-D in an entry');
  assert.ok(
    lastNonEmptyLines(screens.page, 2).some((text) =>
      text.includes('input ended before the entry was complete')
    )
  );

  // Start again: a fresh terminal and a new run, ended by Ctrl-D at the menu.
  await page.click('#restart');
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  await runSteps(page, END_AT_MENU);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  await compareWithTerminalBuild(page, terminalBuildRun(END_AT_MENU).bytes, 'after a restart');
  await page.close();
});

test('the address gives the program its arguments', async (env) => {
  const page = await openPage(env.browser, env.url);
  const mapped = await page.evaluate(() =>
    [
      '?lang=en&seed=42&steps',
      '?lang=zh&seed=',
      '?name=a%20b&x=1=2',
      '',
      '?&&steps',
      '?big&sr&replay=1%0A2%0A&lang=en',
    ].map((search) => window.linklistPage.programArguments(search))
  );
  assert.deepEqual(mapped, [
    ['--lang=en', '--seed=42', '--steps'],
    ['--lang=zh', '--seed='],
    ['--name=a b', '--x=1=2'],
    [],
    ['--steps'],
    ['--lang=en'],
  ]);
  await page.close();

  // End to end: the page runs the program with the options of its address
  // and shows what the command line shows with them, errors included.
  const steps = [
    [CHOOSE, '1\r'],
    [PAUSE, '\r'],
    [CHOOSE, '10\r'],
    [FAREWELL, '\r'],
  ];
  const shows = (text) => (screens) =>
    screens.page.lines.some((line) => line.text.includes(text));
  const uncoloured = (screens) => cellsWith(screens.page, BRIGHT_WHITE_ON_BLUE) === 0;
  for (const [search, args, status, check] of [
    ['?lang=en&seed=42', ['--lang=en', '--seed=42'], 0, shows('Intersection(交集)')],
    ['?seed=7&color=never&list=5,-3,5', ['--seed=7', '--color=never', '--list=5,-3,5'], 0, uncoloured],
    ['?no-such-option', ['--no-such-option'], 2, shows('unknown option "--no-such-option"')],
    ['?seed=abc', ['--seed=abc'], 2, shows("Try 'linklist-demo --help'.")],
    ['?help', ['--help'], 0, shows('Usage: linklist-demo [OPTION]...')],
    [
      '?steps=run&lang=en&list=3,8,1&second=8,5,3,8',
      ['--steps=run', '--lang=en', '--list=3,8,1', '--second=8,5,3,8'],
      0,
      shows('Step 5 - look-ups 3 of 3: Look up 3'),
    ],
  ]) {
    const optioned = await openPage(env.browser, env.url + search);
    const expected = terminalBuildRun(steps, args);
    assert.equal(expected.status, status, `terminal build ${args.join(' ')}`);
    await runSteps(optioned, steps);
    assert.match(await waitForEnd(optioned), new RegExp(`exit status ${status}\\b`));
    const screens = await compareWithTerminalBuild(optioned, expected.bytes, `options ${search}`);
    assert.ok(check(screens), `options ${search}: what they change shows`);
    await optioned.close();
  }
});

test('opened from the disk (file://), the page runs the program', async (env) => {
  const url = pathToFileURL(path.join(path.resolve(options.site), 'index.html')).href;
  const page = await openPage(env.browser, url);
  const steps = [
    [CHOOSE, '10\r'],
    [FAREWELL, '\r'],
  ];
  await runSteps(page, steps);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  await compareWithTerminalBuild(page, terminalBuildRun(steps).bytes, 'file://');
  assert.deepEqual(page.problems, []);
  // The address holds the seed the page chose; the page says where its link works.
  assert.match(await page.evaluate(() => window.location.search), /^\?seed=\d+&replay=10%0A%0A$/);
  assert.match(await page.$eval('#share-note', (note) => note.textContent), /this computer only/);
  await page.close();
});

test('the menu is drawn on blue, its right border in one column; screenshot', async (env) => {
  const page = await openPage(env.browser, env.url);
  await page.waitForFunction((text) => window.linklistPage.log.text.includes(text), {}, CHOOSE);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const shot = path.join(options.artifacts, 'menu.png');
  await page.screenshot({ path: shot });
  // The DOM renderer: rows of text that a screen reader can read, no canvas.
  assert.equal(await page.$$eval('#terminal canvas', (found) => found.length), 0);
  // The blue as the page paints it: the background of the cells in colour 4.
  const blue = await page.$eval('#terminal .xterm-rows .xterm-bg-4', (element) =>
    getComputedStyle(element).backgroundColor.match(/\d+/g).map(Number)
  );
  // Sample the screenshot on a grid over the terminal.
  const samples = (
    await screenshotColours(page, shot, '#terminal .xterm-screen', (area) => {
      const points = [];
      for (let i = 1; i < 20; i++) {
        for (let j = 1; j < 20; j++) {
          points.push([Math.floor(area.x + (area.width * i) / 20), Math.floor(area.y + (area.height * j) / 20)]);
        }
      }
      return points;
    })
  ).map(({ rgb }) => rgb);
  const isBlue = (rgb) => rgb.every((value, i) => Math.abs(value - blue[i]) <= 8);
  const blueShare = samples.filter(isBlue).length / samples.length;
  assert.ok(blueShare > 0.8, `blue share ${blueShare.toFixed(2)} of ${samples.length} samples`);
  const lightShare = samples.filter((rgb) => rgb.every((value) => value > 180)).length;
  assert.ok(lightShare > 0, 'some text shows in white');

  // The menu's right border, a '$' at the end of its lines, stands in one
  // column on the screen, lines with Chinese text and punctuation included.
  const borders = await page.evaluate(() => {
    const edges = [];
    for (const row of document.querySelectorAll('#terminal .xterm-rows > div')) {
      const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
      let last = null;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const at = node.data.lastIndexOf('$');
        if (at >= 0) {
          last = { node, at };
        }
      }
      if (last && row.textContent.trimEnd().endsWith('$') && row.textContent.trim() !== '$') {
        const range = document.createRange();
        range.setStart(last.node, last.at);
        range.setEnd(last.node, last.at + 1);
        edges.push({ text: row.textContent.trim(), right: range.getBoundingClientRect().right });
      }
    }
    return edges;
  });
  assert.ok(borders.length >= 15, `menu border lines: ${borders.length}`);
  const off = borders.filter((line) => Math.abs(line.right - borders[0].right) > 1);
  assert.deepEqual(off, [], 'border characters off the column of the first');
  await page.close();
});

// ------------------------------------------------------------ step mode in the page

const STEP_PROMPT = { en: 'c: run on > ', zh: 'c：连续播放 > ' };
const LIST = '5,1,4,9,2,7'; // entry 8 over [2, 4]: one step for each of the six
// Entry 8 over [2, 4]; in step and quiz mode its prompts speak the menu's language.
const INTERVALS = {
  en: [
    [CHOOSE, '8\r'],
    ['lower bound of the interval:', '2\r'],
    ['upper bound of the interval:', '4\r'],
  ],
  zh: [
    [CHOOSE, '8\r'],
    ['区间的下界：', '2\r'],
    ['区间的上界：', '4\r'],
  ],
};
const INTERVAL = INTERVALS.en;
const NAMES = { en: ['Back', 'Next', 'Skip phase', 'Run on'], zh: ['上一步', '下一步', '跳过本阶段', '连续播放'] };

// The terminal's lines as text, read once it has drawn all that was written to it
// (xterm.js parses its writes later, in chunks of its own).
function screenLines(page) {
  return page.evaluate(async () => {
    const { terminal } = window.linklistPage;
    await new Promise((resolve) => terminal.write('', resolve));
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let y = 0; y < buffer.length; y++) {
      lines.push(buffer.getLine(y).translateToString(true));
    }
    return lines;
  });
}

// The newest step on the screen, [N, of M], and the prompts that replies
// answered, each with what was typed after it.
function stepsOnScreen(lines, lang = 'en') {
  // A phase's total is shown once the phase is over in quiz and practice modes.
  const pattern = lang === 'en' ? /Step (\d+) - [^:]*?(?: of (\d+))?:/ : /第 (\d+) 步 - [^（：]*(?:（共 (\d+) 步）)?：/;
  const found = lines.map((line) => pattern.exec(line)).filter(Boolean);
  const last = found[found.length - 1];
  const prompts = lines.filter((line) => line.includes(STEP_PROMPT[lang].trimEnd()));
  const replies = prompts.map((line) => line.slice(line.lastIndexOf('>') + 1).trim());
  return { step: last && Number(last[1]), of: last && last[2] !== undefined ? Number(last[2]) : null, replies };
}

// The terminal's lines once `drawn(lines)` holds, or as they are after
// `timeout` ms: the terminal draws what the program wrote a little later, so
// a test waits for the screen it asserts rather than reading it at once.
async function screenLinesWhen(page, drawn, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const lines = await screenLines(page);
    if (drawn(lines) || Date.now() > until) {
      return lines;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

const stepButtonsState = (page) =>
  page.$$eval('#steps button', (buttons) => buttons.map((button) => !button.disabled));

// Waits until the program shows its step prompt (at or after position
// `from` of its output) and its wait event has turned the step buttons on;
// resolves to the position after the prompt.
async function stepWaitReached(page, from, lang = 'en') {
  const at = await waitForOutput(page, STEP_PROMPT[lang], from, 10000);
  assert.ok(at >= 0, 'the program waits for a step');
  await page.waitForFunction(
    () => [...document.querySelectorAll('#steps button')].every((button) => !button.disabled),
    { timeout: 10000 }
  );
  return at;
}

async function openAtFirstStep(env, search, lang = 'en') {
  const page = await openPage(env.browser, env.url + search);
  await runSteps(page, INTERVALS[lang]);
  const from = await stepWaitReached(page, 0, lang);
  return { page, from };
}

// A press of a key outside the terminal, or a click, done in the page itself:
// resolves to whether each step button was turned off by it (the program
// may answer at once and turn them on again for its next step, so the
// buttons' changes are watched rather than their state read afterwards).
function actInPage(page, act) {
  return page.evaluate(async (what) => {
    const buttons = [...document.querySelectorAll('#steps button')];
    const turnedOff = buttons.map(() => false);
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        if (record.oldValue === null) {
          turnedOff[buttons.indexOf(record.target)] = true; // the disabled attribute was added
        }
      }
    });
    for (const button of buttons) {
      observer.observe(button, { attributes: true, attributeFilter: ['disabled'], attributeOldValue: true });
    }
    if (what.click) {
      document.getElementById(what.click).click();
    } else {
      if (document.activeElement) {
        document.activeElement.blur();
      }
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: what.key, bubbles: true, cancelable: true }));
    }
    await Promise.resolve();
    for (const record of observer.takeRecords()) {
      if (record.oldValue === null) {
        turnedOff[buttons.indexOf(record.target)] = true;
      }
    }
    observer.disconnect();
    return turnedOff;
  }, act);
}
const pressOutside = (key) => (page) => actInPage(page, { key });
const clickIn = (id) => (page) => actInPage(page, { click: id });

test('Back, Next and Run on, buttons and keys, type the replies; the steps follow', async (env) => {
  let { page, from } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
  assert.deepEqual(await page.$$eval('#steps button', (b) => b.map((x) => x.textContent)), NAMES.en);
  // The program's own records reach the page: the step shown is said from them.
  await page.waitForFunction(
    () =>
      document.getElementById('step-shown').textContent ===
      'Step 1 - interval test 1 of 6: Position 1 holds 5, outside [2, 4]: it is kept.'
  );
  // What, the reply it types, and the step shown after it.
  const actions = [
    ['the Next button', clickIn('next'), '', 2],
    ['the Back button', clickIn('back'), 'b', 1],
    ['Right', pressOutside('ArrowRight'), '', 2],
    ['Enter', pressOutside('Enter'), '', 3],
    ['Left', pressOutside('ArrowLeft'), 'b', 2],
  ];
  for (const [what, act, typed, step] of actions) {
    assert.deepEqual(await act(page), [true, true, true, true], `${what}: off once sent`);
    from = await stepWaitReached(page, from);
    const shown = stepsOnScreen(await screenLines(page));
    assert.equal(shown.step, step, `${what}: the step shown`);
    assert.equal(shown.replies[shown.replies.length - 2], typed, `${what}: the reply typed`);
  }
  // A key typed in the terminal stays the terminal's: Right there does nothing.
  await page.focus('#terminal textarea');
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await stepButtonsState(page), [true, true, true, true]);

  // - three times: 300 ms less three steps of 50; then Space runs on, and
  // every pause the program takes is the slider's.
  await page.evaluate(() => document.activeElement.blur());
  for (let i = 0; i < 3; i++) {
    await page.keyboard.press('-');
  }
  await page.keyboard.press('+');
  await page.keyboard.press('-');
  assert.equal(await page.$eval('#speed', (slider) => slider.value), '150');
  assert.equal(await page.$eval('#speed-value', (output) => output.textContent), '150 ms');
  await page.keyboard.press(' ');
  assert.ok((await waitForOutput(page, PAUSE, from, 10000)) >= 0);
  const shown = stepsOnScreen(await screenLines(page));
  assert.equal(shown.step, 6);
  assert.equal(shown.replies[shown.replies.length - 1], 'c');
  // From step 2 on to step 6: a pause before each of steps 3 to 6.
  assert.deepEqual(await page.evaluate(() => window.linklistPage.pauses), [150, 150, 150, 150]);
  assert.deepEqual(await stepButtonsState(page), [false, false, false, false], 'off at the pause');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Skip phase, button and key s, types s: the steps run on to the end of the phase', async (env) => {
  for (const [what, act] of [
    ['the Skip phase button', clickIn('skip')],
    ['s', pressOutside('s')],
    ['a full-width s', pressOutside('\uff53')],
    ['a full-width S', pressOutside('\uff33')],
  ]) {
    // Entry 7 sorts the list (22 steps), then asks for the value to insert:
    // s at step 1 runs on to the sort's last step, and waits there.
    const page = await openPage(env.browser, `${env.url}?steps&lang=en&delay=0&list=${LIST}`);
    await runSteps(page, [[CHOOSE, '7\r']]);
    const from = await stepWaitReached(page, 0);
    assert.equal(await page.$eval('#skip', (button) => button.getAttribute('aria-keyshortcuts')), 'S');
    assert.deepEqual(await act(page), [true, true, true, true], `${what}: off once sent`);
    await stepWaitReached(page, from);
    const shown = stepsOnScreen(
      await screenLinesWhen(page, (lines) => {
        const seen = stepsOnScreen(lines);
        return seen.step === 22 && seen.replies.length === 2;
      })
    );
    assert.deepEqual(shown.replies, ['s', ''], `${what}: the reply typed, and the wait after it`);
    assert.deepEqual([shown.step, shown.of], [22, 22], `${what}: the sort's last step shown`);
    await page.close();
  }
});

test('a full-width letter typed outside the terminal answers as the terminal takes it; the ) or . after it names nothing', async (env) => {
  const page = await openPage(env.browser, `${env.url}?quiz&lang=en&list=${LIST}`);
  await runSteps(page, INTERVAL);
  const asked = (step) =>
    page
      .waitForFunction(
        (wanted) => {
          const ask = window.linklistPage.events.filter((item) => item.type === 'ask').pop();
          const buttons = [...document.querySelectorAll('#quiz-choices button')];
          return ask && ask.step === wanted && buttons.length > 0 && buttons.every((button) => !button.disabled) && ask;
        },
        { timeout: 10000 },
        step
      )
      .then((handle) => handle.jsonValue());
  const answered = (step) =>
    page.waitForFunction(
      (wanted) => window.linklistPage.events.find((item) => item.type === 'question' && item.step === wanted),
      { timeout: 10000 },
      step
    ).then((handle) => handle.jsonValue());
  // Question 1 by the full-width small letter of "kept", then ")" and "."
  // (half- and full-width); question 2 by the full-width capital of "deleted".
  const first = await asked(1);
  const kept = first.choices.indexOf('kept');
  for (const key of ['\uff41\uff42'[kept], ')', '.', '\uff09', '\u3002']) {
    await pressOutside(key)(page);
  }
  assert.equal((await answered(1)).answer, kept);
  const second = await asked(2);
  const deleted = second.choices.indexOf('deleted');
  await pressOutside('\uff21\uff22'[deleted])(page);
  assert.equal((await answered(2)).answer, deleted, 'the marks typed after the first letter answered nothing');
  await page.close();
});

test('on a phone the step buttons are at least 44 px high and wide', async (env) => {
  const { page } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
  await page.setViewport({ width: 390, height: 844 });
  const sizes = await page.$$eval('#steps button', (buttons) =>
    buttons.map((button) => [button.id, button.getBoundingClientRect().height, button.getBoundingClientRect().width])
  );
  assert.equal(sizes.length, 4);
  for (const [id, height, width] of sizes) {
    assert.ok(height >= 44 && width >= 44, `${id}: ${width} x ${height}`);
  }
  await page.close();
});

// While the steps run on, Run on is Pause: the program holds before the
// next step (no pause asked for while held), then Go on lets it go on.
test('Run on can be paused and goes on again, by its button', async (env) => {
  const { page } = await openAtFirstStep(env, `?steps&lang=en&delay=150&list=${LIST}`);
  await page.click('#run-on');
  await page.waitForFunction(() => window.linklistPage.pauses.length >= 2, { timeout: 10000 });
  assert.equal(await page.$eval('#run-on', (button) => [button.textContent, button.disabled].join()), 'Pause,false');
  await page.click('#run-on');
  assert.equal(await page.$eval('#run-on', (button) => button.textContent), 'Go on');
  const heldAt = await page.evaluate(() => window.linklistPage.pauses.length);
  // Held for as long as several pauses: no step goes by.
  await new Promise((resolve) => setTimeout(resolve, 700));
  assert.ok((await page.evaluate(() => window.linklistPage.pauses.length)) <= heldAt + 1, 'held');
  await page.click('#run-on');
  await page.waitForFunction((at) => window.linklistPage.pauses.length > at + 2, { timeout: 10000 }, heldAt);
  assert.equal(await page.$eval('#run-on', (button) => button.textContent), 'Pause');
  await page.close();
});

// The value of a node leaving is drawn at full opacity, white, however its
// box fades: entry 8 deletes at its first step on these bounds.
test('a node leaving keeps its value at full contrast', async (env) => {
  const page = await openPage(env.browser, `${env.url}?steps&lang=en&delay=0&list=5,3,9`);
  await runSteps(page, [
    [CHOOSE, '8\r'],
    ['lower bound of the interval:', '1\r'],
    ['upper bound of the interval:', '6\r'],
  ]);
  await stepWaitReached(page, 0);
  await drawingCaughtUp(page);
  const shown = await page.evaluate(() =>
    [...document.querySelectorAll('#drawing [data-state=leaving] text')].map((text) => {
      let opacity = 1;
      for (let at = text; at && at.id !== 'drawing'; at = at.parentElement) {
        opacity *= Number(getComputedStyle(at).opacity);
      }
      return [text.textContent, opacity, getComputedStyle(text).fill];
    })
  );
  assert.deepEqual(shown, [['5', 1, 'rgb(255, 255, 255)']]);
  await page.close();
});

// The steps Skip phase runs past take no pause at all, whatever the slider
// says (the pauses the program asked for are held, not the time it took).
test('Skip phase jumps: no pause for the steps it runs past', async (env) => {
  const page = await openPage(env.browser, `${env.url}?steps&lang=en&delay=300&list=${LIST}`);
  await runSteps(page, [[CHOOSE, '7\r']]);
  const from = await stepWaitReached(page, 0);
  const before = await page.evaluate(() => window.linklistPage.pauses.length);
  await page.click('#skip');
  await stepWaitReached(page, from);
  const shown = stepsOnScreen(await screenLinesWhen(page, (lines) => stepsOnScreen(lines).of === 22));
  assert.deepEqual([shown.step, shown.of], [22, 22], "the sort's last step shown");
  const pauses = await page.evaluate((at) => window.linklistPage.pauses.slice(at), before);
  assert.ok(pauses.length >= 20, `the steps run past: ${pauses.length}`);
  assert.deepEqual(pauses, Array(pauses.length).fill(0), 'no pause');
  await page.close();
});

test('Run on takes the pause of the address (delay); the page stays live in it', async (env) => {
  const { page } = await openAtFirstStep(env, `?steps&lang=en&delay=120&list=${LIST}`);
  assert.equal(await page.$eval('#speed', (slider) => slider.value), '120');
  // The page stays live while the program pauses: a timer set when the first
  // pause begins runs before the second (a pause that kept the browser busy
  // would let it run only once the steps were over).
  await page.evaluate(() => {
    window.pausesSeenByTimer = null;
    window.addEventListener('linklistpage', (event) => {
      if (event.detail.type === 'pause' && window.pausesSeenByTimer === null) {
        window.pausesSeenByTimer = -1;
        setTimeout(() => (window.pausesSeenByTimer = window.linklistPage.pauses.length), 0);
      }
    });
  });
  await page.click('#run-on');
  assert.ok((await waitForOutput(page, PAUSE, 0, 10000)) >= 0);
  assert.deepEqual(await page.evaluate(() => window.linklistPage.pauses), [120, 120, 120, 120, 120]);
  assert.equal(await page.evaluate(() => window.pausesSeenByTimer), 1);
  await page.close();
});

// The program's output between two positions in all it has written.
const outputBetween = (page, from, to) =>
  page.evaluate(
    (start, end) => {
      const { log } = window.linklistPage;
      return log.text.slice(Math.max(0, start - log.dropped), end - log.dropped);
    },
    from,
    to
  );

test("the step's caption is the terminal's heading and narration, in the menu's language", async (env) => {
  // The first step's caption in full; every step's is the line the terminal
  // wrote for it, where the terminal's wrapping at a blank is undone.
  const FIRST = {
    en: 'Step 1 - interval test 1 of 6: Position 1 holds 5, outside [2, 4]: it is kept.',
    zh: '第 1 步 - 区间判断第 1 步（共 6 步）：第 1 个位置是 5，不在区间 [2, 4] 内：保留。',
  };
  const caption = (page) => page.$eval('#step-shown', (shown) => shown.textContent);
  for (const lang of ['en', 'zh']) {
    // The terminal build's output for the same keys, piped.
    const args = ['--steps=wait', `--lang=${lang}`, `--list=${LIST}`, '--encoding=utf-8'];
    const terminal = spawnSync(options.program, args, { input: '8\n2\n4\n\n\nb\n', encoding: 'utf8', timeout: 30000 });
    assert.equal(terminal.status, 0, `${options.program} ${args.join(' ')}`);
    const opened = await openAtFirstStep(env, `?steps&lang=${lang}&list=${LIST}`, lang);
    const { page } = opened;
    let from = opened.from;
    let before = 0;
    const shown = [];
    for (const button of [null, '#next', '#next', '#back']) {
      if (button) {
        before = from;
        await page.click(button);
        from = await stepWaitReached(page, from, lang);
      }
      const text = await caption(page);
      const written = await outputBetween(page, before, from);
      const asWrapped = text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/ /g, '(?: |\\n\\t  )');
      const line = new RegExp(`\\n\\t${asWrapped}\\n`);
      assert.match(written, line, `${lang} ${button}: the page's terminal`);
      assert.match(terminal.stdout, line, `${lang} ${button}: the terminal build`);
      shown.push(text);
    }
    assert.equal(shown[0], FIRST[lang]);
    assert.deepEqual(shown.map((text) => Number(/\d+/.exec(text)[0])), [1, 2, 3, 2], lang);
    assert.equal(shown[3], shown[1], `${lang}: Back shows step 2 as Next did`);
    await page.close();
  }
});

// What the lesson's live region and its caption say.
const saidAndShown = (page) =>
  page.evaluate(() => [document.getElementById('said').textContent, document.getElementById('step-shown').textContent]);

test('the live region says a step at once after Back and Next, at most one a second while the steps run on', async (env) => {
  let { page, from } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
  assert.equal(await page.$eval('#said', (region) => region.getAttribute('aria-live')), 'polite');
  const STEP_1 = 'Step 1 - interval test 1 of 6: Position 1 holds 5, outside [2, 4]: it is kept.';
  const STEP_2 = 'Step 2 - interval test 2 of 6: Position 2 holds 1, outside [2, 4]: it is kept.';
  assert.deepEqual(await saidAndShown(page), [STEP_1, STEP_1]);
  // Next, then Back within the second: each said as soon as it is shown.
  for (const [button, step] of [['#next', STEP_2], ['#back', STEP_1]]) {
    await page.click(button);
    from = await stepWaitReached(page, from);
    assert.deepEqual(await saidAndShown(page), [step, step], button);
  }
  await page.close();

  // Steps that run on (a pause before each): the caption follows every
  // step, the region says the first at once, then the last of a second.
  page = await openPage(env.browser, env.url + '?steps');
  const [said, shown, back] = await page.evaluate(() => {
    const { record } = window.linklistPage;
    record({ type: 'entry', entry: 8, run: 1, lang: 'en' });
    const results = [[], []];
    for (let step = 1; step <= 5; step++) {
      record({ type: 'step', entry: 8, run: 1, step, phase: 'walk', phaseTitle: 'the walk', text: `text ${step}` });
      record({ type: 'pause', ms: 0 });
      record({ type: 'show', entry: 8, run: 1, step });
      results[0].push(document.getElementById('said').textContent);
      results[1].push(document.getElementById('step-shown').textContent);
    }
    return [...results, document.getElementById('back').textContent];
  });
  assert.deepEqual(said, Array(5).fill('Step 1 (the walk): text 1'));
  assert.deepEqual(shown, [1, 2, 3, 4, 5].map((step) => `Step ${step} (the walk): text ${step}`));
  assert.equal(back, 'Back', 'the buttons speak the language of the run');
  await page.waitForFunction(() => document.getElementById('said').textContent === 'Step 5 (the walk): text 5');
  await page.close();
});

test('the Share address opens the same lesson at the same step', async (env) => {
  // No seed in the address: the page chooses one and writes it there.
  let { page, from } = await openAtFirstStep(env, '?steps&lang=en');
  const seed = await page.evaluate(() => new URLSearchParams(window.location.search).get('seed'));
  assert.match(seed, /^\d+$/);
  for (const button of ['#next', '#next', '#back']) {
    await page.click(button);
    from = await stepWaitReached(page, from);
  }
  const link = await page.evaluate(() => window.linklistPage.shareLink());
  assert.equal(new URL(link).searchParams.get('replay'), '8\n2\n4\n\n\nb\n');
  const screen = (await screenLines(page)).join('\n');
  assert.equal(stepsOnScreen(screen.split('\n')).step, 2);

  const opened = await openPage(env.browser, link);
  await opened.waitForFunction(
    (expected) => {
      const buffer = window.linklistPage.terminal.buffer.active;
      const lines = [];
      for (let y = 0; y < buffer.length; y++) {
        lines.push(buffer.getLine(y).translateToString(true));
      }
      return lines.join('\n') === expected;
    },
    { timeout: 10000, polling: 50 },
    screen
  );
  assert.equal(await opened.evaluate(() => window.linklistPage.shareLink()), link);
  // Replayed, the page draws step 2 and says so; the progress is gone.
  await opened.waitForFunction(() => document.getElementById('replay-progress').hidden);
  await drawingCaughtUp(opened);
  assert.equal(await opened.$eval('#drawing', (svg) => svg.dataset.step), '2');
  assert.match(await opened.$eval('#said', (said) => said.textContent), /^Step 2 /);
  await page.close();
  await opened.close();
});

test('the start form starts the program with the options chosen', async (env) => {
  const page = await openPage(env.browser, env.url + '?color=never&lang=en&seed=7&steps');
  const fields = () =>
    page.$eval('#start-form', (form) =>
      ['lang', 'list', 'second', 'seed', 'steps', 'code'].map((name) => form.elements[name].value)
    );
  assert.deepEqual(await fields(), ['en', '', '', '7', 'on', '']);
  await page.click('#start-options summary');
  await page.select('#start-form select[name=code]', 'off');
  assert.equal(
    await page.evaluate(() => window.linklistPage.formParams()),
    '?color=never&lang=en&seed=7&steps&code=off'
  );
  await page.select('#start-form select[name=code]', '');
  await page.select('#start-form select[name=steps]', 'run');
  await page.type('#start-form input[name=list]', '3, 8, 1');
  await page.type('#start-form input[name=second]', '8,5,3,8');
  await page.$eval('#start-form input[name=seed]', (field) => (field.value = '42'));
  await page.click('#start-form button[type=submit]');
  assert.equal(
    await page.evaluate(() => window.location.search),
    '?color=never&lang=en&list=3,8,1&second=8,5,3,8&seed=42&steps=run'
  );
  const steps = [
    [CHOOSE, '1\r'],
    [PAUSE, '\r'],
    [CHOOSE, '10\r'],
    [FAREWELL, '\r'],
  ];
  const args = ['--color=never', '--lang=en', '--list=3,8,1', '--second=8,5,3,8', '--seed=42', '--steps=run'];
  await runSteps(page, steps);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  const screens = await compareWithTerminalBuild(page, terminalBuildRun(steps, args).bytes, 'form');
  assert.ok(screens.page.lines.some((line) => line.text.includes('Step 5 - look-ups 3 of 3: Look up 3')));
  await page.close();
});

test('the page has one heading of the first level, naming it in both languages', async (env) => {
  const page = await openPage(env.browser, env.url + '?lang=en');
  const headings = await page.$$eval('h1', (found) => found.map((heading) => heading.textContent));
  assert.deepEqual(headings, ['linklist-demo: linked lists step by step / 链表逐步演示']);
  await page.close();
});

test('the start form offers the number of questions or moves, and refuses what the program refuses before it starts', async (env) => {
  const page = await openPage(env.browser, env.url + '?color=never&lang=en&seed=7&practice=4');
  assert.equal(await page.$eval('#start-form input[name=count]', (field) => field.value), '4');
  await page.click('#start-options summary');
  await page.select('#start-form select[name=steps]', 'quiz');
  await page.$eval('#start-form input[name=count]', (field) => (field.value = '7'));
  assert.equal(await page.evaluate(() => window.linklistPage.formParams()), '?color=never&lang=en&seed=7&quiz=7');
  const refused = [
    [{ steps: 'quiz', count: '0' }, /1 to 99/],
    [{ steps: 'on', count: '3' }, /needs quiz or practice/],
    [{ steps: 'quiz', count: '', grading: 'undo' }, /grading needs practice/],
    [{ steps: 'on', count: '', grading: '', grow: 'all' }, /growth experiment/],
    [{ steps: 'off', count: '', grading: '', grow: '', code: 'on' }, /Code needs a step mode/],
  ];
  for (const [choices, said] of refused) {
    for (const [name, value] of Object.entries(choices)) {
      if (name === 'count') {
        await page.$eval('#start-form input[name=count]', (field, text) => (field.value = text), value);
      } else {
        await page.select(`#start-form select[name=${name}]`, value);
      }
    }
    const before = await page.evaluate(() => window.linklistPage.events.filter((item) => item.type === 'wait').length);
    await page.click('#start-form button[type=submit]');
    const problem = await page.$eval('#start-problem', (text) => [text.hidden, text.textContent]);
    assert.equal(problem[0], false, JSON.stringify(choices));
    assert.match(problem[1], said);
    assert.equal(await page.evaluate(() => window.location.search), '?color=never&lang=en&seed=7&practice=4', 'not started');
    assert.equal(await page.evaluate(() => window.linklistPage.events.filter((item) => item.type === 'wait').length), before);
  }
  await page.close();
});

test('quiz mode: the choices as buttons, a click or a typed letter answers, the feedback in the panel until the next step', async (env) => {
  const page = await openPage(env.browser, `${env.url}?quiz&lang=en&list=${LIST}`);
  assert.equal(await page.$eval('#start-form select[name=steps]', (field) => field.value), 'quiz');
  await runSteps(page, INTERVAL);
  const question = async (number) => {
    await page.waitForFunction(
      (step) => {
        const { events } = window.linklistPage;
        const ask = events.filter((item) => item.type === 'ask').pop();
        const buttons = [...document.querySelectorAll('#quiz-choices button')];
        return (
          ask && ask.step === step && !document.getElementById('quiz').hidden &&
          buttons.length > 0 && buttons.every((button) => !button.disabled)
        );
      },
      { timeout: 10000 },
      number
    );
    return page.evaluate(() => ({
      ask: window.linklistPage.events.filter((item) => item.type === 'ask').pop(),
      text: document.getElementById('quiz-text').textContent,
      label: document.getElementById(document.getElementById('quiz').getAttribute('aria-labelledby')).textContent,
      buttons: [...document.querySelectorAll('#quiz-choices button')].map((button) => button.textContent),
    }));
  };
  const answered = (step) =>
    page.evaluate(
      (wanted) => window.linklistPage.events.find((item) => item.type === 'question' && item.step === wanted),
      step
    );
  // Step 1: 5 is outside [2, 4], kept. The buttons are the choices, lettered
  // in the order of the ask event; a click on "kept" answers.
  let shown = await question(1);
  assert.equal(shown.text, 'Question: Position 1 holds 5: is it kept or deleted, for the interval [2, 4]?');
  assert.equal(shown.label, shown.text);
  assert.deepEqual([...shown.ask.choices].sort(), ['deleted', 'kept']);
  assert.deepEqual(shown.buttons, shown.ask.choices.map((choice, i) => `${'ab'[i]}) ${choice}`));
  const kept = shown.ask.choices.indexOf('kept');
  await page.evaluate((index) => document.querySelectorAll('#quiz-choices button')[index].click(), kept);
  assert.ok((await waitForOutput(page, 'Right: ', 0, 10000)) > 0);
  assert.equal((await answered(1)).answer, kept);
  // Step 1 is shown and question 2 asked at once: above it the question
  // answered and the feedback in the terminal's words stand beside step 1,
  // and all three are said in turn.
  const panel = () =>
    page.evaluate(() => {
      const shown = (id) => !document.getElementById(id).hidden;
      return {
        quiz: shown('quiz'),
        answered: shown('quiz-answer') ? document.getElementById('quiz-answered').textContent : null,
        feedback: shown('quiz-answer') ? document.getElementById('quiz-feedback').textContent : null,
        question: shown('quiz-question') ? document.getElementById('quiz-text').textContent : null,
        said: document.getElementById('said').textContent,
      };
    });
  const first = shown.text;
  shown = await question(2);
  const right = `Right: ${'ab'[kept]}) kept.`;
  const step1 = 'Step 1 - interval test 1: Position 1 holds 5, outside [2, 4]: it is kept.';
  const buttons = shown.buttons.join(', ');
  assert.deepEqual(await panel(), {
    quiz: true,
    answered: first,
    feedback: right,
    question: shown.text,
    said: `${right} ${step1} ${shown.text} ${buttons}`,
  });
  assert.ok((await page.evaluate(() => window.linklistPage.log.text)).includes(`\t${right}\n`), 'as the terminal prints it');
  // Step 2: 1 is kept too; the letter of "deleted", typed outside the
  // terminal, answers, and is wrong.
  const deleted = shown.ask.choices.indexOf('deleted');
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await page.keyboard.press('ab'[deleted]);
  assert.ok((await waitForOutput(page, 'Not this time: the answer is ', 0, 10000)) > 0);
  const second = await answered(2);
  assert.equal(second.answer, deleted);
  assert.equal(second.choices[second.right], 'kept');
  await stepWaitReached(page, 0);
  // The feedback as the terminal printed it, its wrapped lines joined.
  const why = await page.evaluate(() => {
    const text = window.linklistPage.log.text;
    const lines = text.slice(text.lastIndexOf('\tNot this time: ')).split('\n');
    const continued = lines.slice(1).findIndex((line) => !line.startsWith('\t  '));
    return lines
      .slice(0, continued + 1)
      .map((line) => line.trim())
      .join(' ');
  });
  assert.match(why, new RegExp(`^Not this time: the answer is ${'ab'[second.right]}\\) kept\\. Why: `));
  assert.deepEqual(await panel(), {
    quiz: true,
    answered: shown.text,
    feedback: why,
    question: null,
    said: `${why} Step 2 - interval test 2: Position 2 holds 1, outside [2, 4]: it is kept.`,
  });
  // The next step takes the feedback away; the question about step 4
  // follows it.
  await pressOutside('ArrowRight')(page);
  shown = await question(4);
  const after = await panel();
  assert.deepEqual([after.answered, after.feedback, after.question], [null, null, shown.text], 'after the next step');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Runs axe-core in the page: WCAG 2.1 A and AA, 2.2's target size (off by
// default) and the best practices; the serious and critical violations.
async function seriousViolations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const results = await page.evaluate(() =>
    window.axe.run(document, {
      resultTypes: ['violations'],
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
    })
  );
  return results.violations
    .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
}

// The terminal build run with the options and lines given, and a trace and
// a class report: its trace records (read back in full), and the report's lines.
function traced(args, lines) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-trace-'));
  const [trace, report] = [path.join(folder, 'trace.jsonl'), path.join(folder, 'report.csv')];
  const learning = args.some((arg) => /^--(quiz|practice)(=|$)/.test(arg));
  const files = [`--trace=${trace}`, ...(learning ? [`--report=${report}`] : [])];
  const run = spawnSync(options.program, [...args, ...files], { input: lines, timeout: 30000 });
  assert.equal(run.status, 0, `terminal build with ${args.join(' ')}`);
  const inFull = expander();
  const records = fs.readFileSync(trace, 'utf8').trim().split('\n').map((line) => inFull(JSON.parse(line)));
  return { records, report: learning ? fs.readFileSync(report, 'utf8') : '' };
}

// The trace the terminal build writes for the same options and lines: the
// lists and pointers at the last step of the entry's run, by replaying its
// records.
function tracedLastStep(args, lines) {
  const { records } = traced(args, lines);
  const lists = new Map();
  let last = null;
  for (const record of records) {
    if (record.type === 'list') {
      lists.set(record.id, { ring: record.ring, nodes: record.nodes.map((node) => [...node]) });
    } else if (record.type === 'step') {
      for (const change of record.changes) {
        const nodes = lists.get(change.list).nodes;
        if (change.op === 'insert') {
          nodes.splice(change.at - 1, 0, [change.node, change.value]);
        } else if (change.op === 'erase') {
          nodes.splice(change.at - 1, 1);
        } else {
          nodes[change.at - 1][1] = change.value;
        }
      }
      last = record;
    }
  }
  return { lists, step: last };
}

// The drawing as its contract shows it: the lists in the order drawn, each
// as its members' ids and values in order, with the counts of those a window
// leaves out; the pointer labels and their targets.
function drawnInPage() {
  const lists = [];
  for (const group of document.querySelectorAll('#drawing g[data-list]')) {
    const items = [...group.querySelectorAll('[data-node], [data-more]')]
      .filter((item) => item.dataset.state !== 'leaving')
      .map((item) =>
        item.dataset.more !== undefined ? { more: Number(item.dataset.more) } : [Number(item.dataset.node), Number(item.dataset.value)]
      );
    lists.push([group.dataset.list, items]);
  }
  const target = (label) => ({ null: null, head: 'head' })[label.dataset.target] ?? Number(label.dataset.target);
  const pointers = [...document.querySelectorAll('#drawing [data-pointer]')].map((label) => [label.dataset.pointer, target(label)]);
  return { lists, pointers, text: document.getElementById('drawing-text').textContent };
}

// Waits until the drawing shows the step of the last show event, and
// stands still.
async function drawingCaughtUp(page) {
  await page.waitForFunction(
    () => {
      const shown = window.linklistPage.events.filter((item) => item.type === 'show').pop();
      return shown && document.getElementById('drawing').dataset.step === String(shown.step);
    },
    { timeout: 10000 }
  );
  await page.evaluate(() => {
    const drawing = document.getElementById('drawing');
    const moving = document.getAnimations().filter((animation) => drawing.contains(animation.effect.target));
    return Promise.all(moving.map((animation) => animation.finished));
  });
  // The code panel is laid out in a frame of its own.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// A list drawn as the list it shows: its members in order, the counts
// standing for as many nodes left out, none left out more than once.
function assertDrawnList(items, nodes, what) {
  let at = 0;
  for (const item of items) {
    if (item.more !== undefined) {
      assert.ok(item.more > 0, `${what}: a count of ${item.more}`);
      at += item.more;
    } else {
      assert.deepEqual(item, nodes[at], `${what}: place ${at + 1}`);
      at += 1;
    }
  }
  assert.equal(at, nodes.length, `${what}: every node drawn or counted`);
}

// The program's entry table (--entries): each entry's choice and the lines
// its prompts read in a tour, so that a tour of every entry takes an entry
// added to the table too.
function entryTable() {
  const run = spawnSync(options.program, ['--entries']);
  assert.equal(run.status, 0, `${options.program} --entries`);
  const [header, ...rows] = run.stdout.toString('latin1').split('\n').filter((line) => line !== '');
  assert.equal(header, 'entry\tname\tsample');
  return rows.map((row) => {
    const [entry, , sample] = row.split('\t');
    return [entry, sample === '' ? [] : sample.split(' ')];
  });
}

test('the drawing shows the lists and pointers of the step shown, as the trace records them', async (env) => {
  // Every entry of the table, its sample's lines pasted once it is chosen
  // (entry 7 reads its line after its sort).
  const cases = entryTable();
  assert.ok(cases.length >= 9, 'the entry table');
  // Short lists, drawn whole at 1000 pixels, and the seed's 60 values, drawn
  // in windows at 390.
  for (const [lists, width] of [
    [['--list=5,3,5,8,1', '--second=3,9,3,1,8'], 1000],
    [['--seed=42'], 390],
  ]) {
    for (const [entry, replies] of cases) {
      const answers = replies.map((reply) => reply + '\n').join('');
      const expected = tracedLastStep(['--lang=en', ...lists], `${entry}\n${answers}\n10\n\n`);
      // No pause between the steps: the sorts of entry 4 alone are over 40 steps.
      const search = lists.map((option) => '&' + option.slice(2)).join('');
      const page = await openPage(env.browser, `${env.url}?steps=run&delay=0&lang=en${search}`);
      await page.setViewport({ width, height: 800 });
      await runSteps(page, [[CHOOSE, `${entry}\r`]], 20000);
      await pasteText(page, answers);
      assert.ok((await waitForOutput(page, PAUSE, 0, 20000)) >= 0, `entry ${entry} ran`);
      await drawingCaughtUp(page);
      const drawn = await page.evaluate(drawnInPage);
      const what = `${lists.join(' ')}, entry ${entry}`;
      assert.deepEqual(
        drawn.lists.map(([id]) => id),
        expected.step.lists,
        `${what}: the lists the terminal draws, in its order`
      );
      for (const [id, items] of drawn.lists) {
        const list = expected.lists.get(id);
        if (!list.ring) {
          assertDrawnList(items, list.nodes, `${what}: list ${id}`);
          if (width === 1000) {
            assert.ok(items.every((item) => item.more === undefined), `${what}: ${id} drawn whole`);
          }
        }
      }
      // Each pointer once, at its node or at NULL.
      assert.deepEqual(Object.fromEntries(drawn.pointers), expected.step.pointers, `${what}: pointers`);
      assert.equal(drawn.pointers.length, Object.keys(expected.step.pointers).length, `${what}: each pointer once`);
      assert.ok(drawn.text.length > 0, `${what}: the drawing's text alternative`);
      await page.close();
    }
  }
});

// The code under the newest step in the program's output, and the code
// panel beside the drawing, as [file, [mark, line number, text]...].
async function codeOnTerminalAndPanel(page) {
  return page.evaluate(() => {
    const text = window.linklistPage.log.text;
    const lines = text.slice(text.lastIndexOf('\tStep ')).split('\n');
    const fileAt = lines.findIndex((line) => /^\t {2}src\//.test(line));
    const terminal = [lines[fileAt].trim(), []];
    for (const line of lines.slice(fileAt + 1)) {
      // A long line wraps: its rest stands under the code, ten blanks in or more.
      const rest = /^\t {10,}(.*)$/.exec(line);
      if (rest && terminal[1].length > 0) {
        terminal[1][terminal[1].length - 1][2] += '\n' + rest[1];
        continue;
      }
      const row = /^\t {2}(=>|\.\.| {2}) +(\d+) {2}(.*)$/.exec(line);
      if (!row) {
        break;
      }
      terminal[1].push([row[1].trim(), Number(row[2]), row[3]]);
    }
    const panel = [
      document.getElementById('code-file').textContent,
      [...document.querySelectorAll('#code-lines > span')].map((row) => {
        const parts = /^(=>|\.\.| {2}) +(\d+) {2}(.*)\n$/.exec(row.textContent);
        const marked = row.className === 'current' ? '=>' : row.className === 'previous' ? '..' : '';
        return [parts[1].trim(), Number(parts[2]), parts[3], marked];
      }),
    ];
    return { terminal, panel, hidden: document.getElementById('code-box').hidden };
  });
}

// The panel holds the terminal's lines and marks; a line the terminal
// wrapped to its width is the panel's, but for the blanks it was broken at.
function assertSameCode({ terminal, panel, hidden }, what) {
  assert.equal(hidden, false, `${what}: the code panel shows`);
  assert.equal(panel[0], terminal[0], `${what}: the file`);
  assert.equal(panel[1].length, terminal[1].length, `${what}: as many lines`);
  terminal[1].forEach(([mark, line, text], i) => {
    const [panelMark, panelLine, panelText, styled] = panel[1][i];
    assert.deepEqual([panelMark, panelLine, styled], [mark, line, mark], `${what}: line ${line}'s mark`);
    if (text.includes('\n')) {
      const pieces = text.split('\n');
      assert.ok(panelText.startsWith(pieces[0]), `${what}: line ${line}, wrapped at the terminal`);
      assert.equal(panelText.replace(/ /g, ''), pieces.join('').replace(/ /g, ''), `${what}: line ${line} whole`);
    } else {
      assert.equal(panelText, text, `${what}: line ${line}`);
    }
  });
  assert.ok(terminal[1].some(([mark]) => mark === '=>'), `${what}: the step's line is marked`);
}

test('Back and Next move the drawing and the code panel with the step shown', async (env) => {
  let { page, from } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
  const values = () =>
    page.$$eval('#drawing g[data-list="main"] [data-node]', (nodes) =>
      nodes.filter((node) => node.dataset.state !== 'leaving').map((node) => Number(node.dataset.value))
    );
  const leaving = () => page.$$eval('#drawing [data-state="leaving"]', (nodes) => nodes.map((node) => Number(node.dataset.value)));
  // Entry 8 over [2, 4] on 5,1,4,9,2,7: step 3 deletes 4.
  for (const key of ['ArrowRight', 'ArrowRight']) {
    await pressOutside(key)(page);
    from = await stepWaitReached(page, from);
  }
  await drawingCaughtUp(page);
  assert.deepEqual(await values(), [5, 1, 9, 2, 7]);
  assert.deepEqual(await leaving(), [4]);
  assert.equal(await page.$$eval('#drawing [data-bypass]', (links) => links.length), 1, 'the link round it');
  assertSameCode(await codeOnTerminalAndPanel(page), 'step 3');
  await pressOutside('ArrowLeft')(page);
  from = await stepWaitReached(page, from);
  await drawingCaughtUp(page);
  assert.deepEqual(await values(), [5, 1, 4, 9, 2, 7]);
  assert.deepEqual(await leaving(), []);
  assertSameCode(await codeOnTerminalAndPanel(page), 'back at step 2');
  await page.close();

  ({ page } = await openAtFirstStep(env, `?steps&lang=en&code=off&list=${LIST}`));
  assert.equal(await page.$eval('#code-box', (box) => box.hidden), true, 'no code panel with code=off');
  await page.close();
});

test("?grow draws each entry's counts on one log-log scale with their stated orders, from the points the program measured", async (env) => {
  for (const lang of ['en', 'zh']) {
    const args = ['--grow=4,7', '--seed=3', `--lang=${lang}`];
    const csv = spawnSync(options.program, [...args, '--format=csv'], { encoding: 'utf8', timeout: 30000 }).stdout;
    const expected = new Map(); // entry,part,counter -> {order, points}
    for (const line of csv.trim().split('\n').slice(1)) {
      const [entry, part, counter, n, count, order] = line.split(',');
      const key = `${entry},${part},${counter}`;
      if (!expected.has(key)) {
        expected.set(key, { order, points: [] });
      }
      expected.get(key).points.push([Number(n), Number(count)]);
    }
    const page = await openPage(env.browser, `${env.url}?grow=4,7&seed=3&lang=${lang}`);
    await page.waitForFunction(() => document.querySelectorAll('#growth figure.growth-entry').length === 2, { timeout: 30000 });
    const drawn = await page.$$eval('#growth figure.growth-entry', (figures) =>
      figures.map((figure) => ({
        entry: figure.dataset.entry,
        caption: figure.querySelector('figcaption').textContent,
        charts: [...figure.querySelectorAll('svg.growth-chart')].map((svg) => ({
          part: svg.dataset.part,
          scale: [svg.dataset.yMin, svg.dataset.yMax],
          label: svg.getAttribute('aria-label'),
          ticks: [...svg.querySelectorAll('.tick')].map((tick) => tick.textContent),
          legend: [...svg.parentNode.querySelectorAll('.growth-legend li')].map((item) => item.textContent.trim()),
          series: [...svg.querySelectorAll('.series')].map((series) => ({
            counter: series.dataset.counter,
            order: series.dataset.order,
            stated: series.querySelectorAll('[data-stated]').length,
            points: [...series.querySelectorAll('.measured')].map((point) => [Number(point.dataset.n), Number(point.dataset.count)]),
          })),
        })),
        zero: [...figure.querySelectorAll('.growth-zero')].map((note) => [note.dataset.part, note.dataset.zeroCounters]),
      }))
    );
    for (const figure of drawn) {
      const what = `${lang} entry ${figure.entry}`;
      assert.match(figure.caption, lang === 'en' ? /^Entry \d: .*log scales$/ : /^第 \d 项：.*对数刻度/, what);
      // One scale for the entry: its charts share the powers of ten.
      assert.ok(figure.charts.length >= 1, what);
      for (const chart of figure.charts) {
        assert.deepEqual(chart.scale, figure.charts[0].scale, `${what}: one scale`);
        assert.ok(chart.ticks.includes('100') && chart.ticks.includes('8'), `${what}: numbers on both axes`);
        assert.match(chart.label, lang === 'en' ? /count \(log scale\)/ : /计数（对数刻度）/, `${what}: in the page's language`);
        assert.equal(chart.legend.length, chart.series.length, `${what}: a legend row per counter`);
        // The legend names each order as the program shows it: n^2, n, 1.
        const shown = (order) => ({ 'n^0': '1', 'n^1': 'n' })[order] || order;
        chart.series.forEach((series, index) =>
          assert.ok(chart.legend[index].includes(`${shown(series.order)}${lang === 'en' ? ')' : '）'}`), chart.legend[index])
        );
        for (const series of chart.series) {
          const want = expected.get(`${figure.entry},${chart.part},${series.counter}`);
          assert.ok(want, `${what}: ${chart.part} ${series.counter}`);
          assert.equal(series.order, want.order);
          assert.deepEqual(series.points, want.points.filter(([, count]) => count > 0));
          assert.ok(series.points.length > 0, `${what}: a counter that is not 0`);
          assert.equal(series.stated, want.order === '0' ? 0 : 1, `${what}: the stated order drawn`);
        }
      }
      // Counters that stay 0 are text, each once.
      const zero = [...expected]
        .filter(([key, want]) => key.startsWith(figure.entry + ',') && want.points.every(([, count]) => count === 0))
        .map(([key]) => key.split(',').slice(1).join(','))
        .sort();
      const said = figure.zero.flatMap(([part, counters]) => counters.split(',').map((counter) => `${part},${counter}`)).sort();
      assert.deepEqual(said, zero, `${what}: counters that stay 0`);
    }
    // n, n^2 and n^3 of entry 4 rise at their own slopes on the one scale.
    const slopes = drawn[0].charts.flatMap((chart) =>
      chart.series.map((series) => {
        const [[n1, c1], [n2, c2]] = [series.points[0], series.points[series.points.length - 1]];
        return Math.round(Math.log(c2 / c1) / Math.log(n2 / n1));
      })
    );
    assert.deepEqual([...new Set(slopes)].sort(), [1, 2, 3], `${lang}: slopes`);
    assert.deepEqual(await seriousViolations(page), [], `${lang}: axe-core`);
    await page.close();
  }
});

// Waits for the quiz's question about `step`, its buttons on.
async function questionShown(page, step) {
  await page.waitForFunction(
    (wanted) => {
      const ask = window.linklistPage.events.filter((item) => item.type === 'ask').pop();
      const buttons = [...document.querySelectorAll('#quiz-choices button')];
      return (
        ask && ask.step === wanted && !document.getElementById('quiz').hidden &&
        buttons.length > 0 && buttons.every((button) => !button.disabled)
      );
    },
    { timeout: 10000 },
    step
  );
}

test('axe-core finds nothing serious at the menu, a step, a question, its feedback and the results: English, Chinese, ?big, ?sr', async (env) => {
  for (const [variant, lang] of [
    ['&lang=en', 'en'],
    ['', 'zh'],
    ['&big&lang=en', 'en'],
    ['&sr', 'zh'],
  ]) {
    const check = async (page, state) => assert.deepEqual(await seriousViolations(page), [], `${variant} ${state}`);
    // The quiz: the menu, a question, its feedback beside the step after it.
    let page = await openPage(env.browser, `${env.url}?quiz&list=${LIST}${variant}`);
    await waitForOutput(page, CHOOSE, 0, 10000);
    await check(page, 'menu');
    await runSteps(page, INTERVALS[lang]);
    await questionShown(page, 1);
    await check(page, 'question');
    await page.evaluate(() => document.querySelector('#quiz-choices button').click());
    await questionShown(page, 2);
    assert.equal(await page.$eval('#quiz-answer', (answer) => answer.hidden), false);
    await check(page, 'feedback, step and the next question');
    assert.deepEqual(await page.$$eval('#steps button', (b) => b.map((x) => x.textContent)), NAMES[lang]);
    await page.close();
    // Step mode: the steps run on to the results.
    ({ page } = await openAtFirstStep(env, `?steps&delay=0&list=${LIST}${variant}`, lang));
    await check(page, 'step');
    await page.click('#run-on');
    assert.ok((await waitForOutput(page, PAUSE, 0, 10000)) >= 0);
    await page.waitForFunction(() => !document.getElementById('terminal-box').hidden);
    await check(page, 'results');
    // ?sr: xterm.js keeps its rows as text for screen readers, the results among them.
    const readable = await page.evaluate(() => {
      const tree = document.querySelector('#terminal .xterm-accessibility-tree');
      return tree === null ? null : tree.textContent;
    });
    if (variant.includes('&sr')) {
      const shown = await page
        .waitForFunction(
          () => {
            const tree = document.querySelector('#terminal .xterm-accessibility-tree');
            return tree !== null && tree.textContent.includes('return to the menu');
          },
          { timeout: 5000 }
        )
        .then(() => true, () => false);
      assert.ok(shown, `${variant}: ${readable}`);
    } else {
      assert.equal(readable, null, `${variant}: no screen-reader rows without ?sr`);
    }
    await page.close();
  }
});

test("?sr: the terminal's own live region is quiet through the steps; the lesson's says the step, then the results", async (env) => {
  const { page } = await openAtFirstStep(env, `?steps&sr&lang=en&delay=0&list=${LIST}`);
  const region = () => page.$eval('#terminal .live-region', (live) => live.getAttribute('aria-live'));
  assert.equal(await region(), 'off', 'quiet at a step');
  assert.match(await page.$eval('#said', (said) => said.textContent), /^Step 1 /);
  await page.click('#run-on');
  assert.ok((await waitForOutput(page, PAUSE, 0, 10000)) >= 0);
  await page.waitForFunction(() => /There are 2 elements deleted/.test(document.getElementById('said').textContent));
  assert.equal(await region(), 'assertive', 'the terminal speaks again at the pause');
  await page.close();
});

// The focused element: its id (the terminal's input: "terminal"), and
// whether it shows where the focus is.
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    if (element && element.closest('#terminal')) {
      const box = getComputedStyle(document.getElementById('terminal'));
      return `terminal:${box.outlineStyle !== 'none' && parseFloat(box.outlineWidth) >= 2}`;
    }
    const style = getComputedStyle(element);
    const name = element.id || element.tagName.toLowerCase();
    return `${name}:${style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2}`;
  });

test('the keyboard: Tab from the terminal to every control and back, Escape out of the terminal, the keys wherever the focus is', async (env) => {
  let { page, from } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
  // The terminal had the focus from the start; the step waits.
  assert.equal(await focused(page), 'terminal:true');
  // Tab on a line with text in it is typed; on an empty line it leaves.
  await page.keyboard.type('x');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'terminal:true', 'Tab typed on a line with text');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  const order = ['summary', 'share', 'qr', 'class-summary', 'terminal-toggle', 'open-trace', 'back', 'next', 'skip', 'run-on', 'speed', 'code-box', 'terminal'];
  const forward = [];
  for (let i = 0; i < order.length; i++) {
    await page.keyboard.press('Tab');
    forward.push(await focused(page));
  }
  assert.deepEqual(forward, order.map((id) => `${id}:true`), 'Tab, from the terminal round to it');
  const backward = [];
  for (let i = 0; i < order.length - 1; i++) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    backward.push(await focused(page));
  }
  assert.deepEqual(backward, order.slice(0, -1).reverse().map((id) => `${id}:true`), 'Shift+Tab, back to the first');
  await page.focus('#terminal textarea');
  // Escape leaves the terminal for the control the program waits for.
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'next:true');
  // The keys work from any control that is not a text field: the code panel.
  await page.focus('#code-box');
  await page.keyboard.press('ArrowRight');
  from = await stepWaitReached(page, from);
  assert.equal(stepsOnScreen(await screenLines(page)).step, 2);
  // The page says how to leave the terminal, and names each button's keys.
  assert.match(await page.$eval('#terminal-hint', (hint) => hint.textContent), /Esc/);
  assert.deepEqual(
    await page.$$eval('#steps button', (buttons) => buttons.map((button) => button.getAttribute('aria-keyshortcuts'))),
    ['ArrowLeft', 'ArrowRight Enter', 'S', 'Space']
  );
  await page.close();

  // At the menu, with no step to go to, Escape leaves for the next control.
  page = await openPage(env.browser, `${env.url}?steps&lang=en`);
  await waitForOutput(page, CHOOSE, 0, 10000);
  assert.equal(await focused(page), 'terminal:true');
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'summary:true');
  await page.close();
});

// Near-black samples of a screenshot inside a box: unpainted cells.
async function unpaintedSamples(page, shot, selector) {
  const samples = await screenshotColours(page, shot, selector, (area) => {
    const points = [];
    for (let y = Math.ceil(area.y) + 1; y < area.y + area.height - 1; y += 3) {
      for (let i = 1; i < 40; i++) {
        points.push([Math.floor(area.x + (area.width * i) / 40), y]);
      }
    }
    return points;
  });
  assert.ok(samples.length >= 200, `only ${samples.length} samples of ${selector} in the window`);
  return samples.filter(({ rgb: [r, g, b] }) => r + g + b < 40).map(({ point }) => point);
}

test('wide and narrow, after a reflow: no unpainted rows, no sideways scrolling', async (env) => {
  for (const [name, search, width, height] of [
    ['wide-en', `?steps&lang=en&list=${LIST}`, 1280, 800],
    ['narrow-zh', `?steps&list=${LIST}`, 390, 844],
    ['narrow-en-big', `?steps&big&lang=en&list=${LIST}`, 390, 844],
  ]) {
    // Start at the other size, then take this one: the terminal reflows.
    const page = await openPage(env.browser, env.url + search);
    await page.setViewport(width > 600 ? { width: 390, height: 844 } : { width: 1280, height: 800 });
    const lang = name.includes('zh') ? 'zh' : 'en';
    await runSteps(page, INTERVALS[lang]);
    await stepWaitReached(page, 0, lang);
    await page.setViewport({ width, height });
    // The terminal under the lesson, shown and in view.
    await page.evaluate(() => {
      document.getElementById('terminal-box').hidden = false;
      document.getElementById('terminal-box').scrollIntoView();
    });
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))
    );
    const shot = path.join(options.artifacts, `steps-${name}.png`);
    await page.screenshot({ path: shot });
    const sizes = await page.evaluate(() => [
      document.documentElement.scrollWidth,
      window.innerWidth,
      window.linklistPage.terminal.cols,
    ]);
    assert.ok(sizes[0] <= sizes[1], `${name}: page ${sizes[0]} px wide in a window of ${sizes[1]}`);
    assert.ok(sizes[2] >= 80, `${name}: ${sizes[2]} columns`);
    assert.deepEqual(await unpaintedSamples(page, shot, '#terminal'), [], `${name}: unpainted`);
    await page.close();
  }
});

// ------------------------------------------------------------ practice mode

// Entry 4 on these lists asks three moves: a sort's (no node to click), then
// two of the merge's takes (the node taken, in either list).
const PRACTICE = { args: ['--practice', '--seed=42', '--list=5,3,8,1', '--second=4,9,2'], entry: '4' };

// Waits until the program waits for a step or a move, its controls on, or
// has scored the run: 'step', 'move' or 'score'.
const practiceWait = (page) =>
  page
    .waitForFunction(
      () => {
        const { events } = window.linklistPage;
        if (events.some((item) => item.type === 'score')) {
          return 'score';
        }
        const wait = events.filter((item) => item.type === 'wait').pop();
        const controls = document.querySelectorAll(wait && wait.for === 'move' ? '#quiz-choices button' : '#steps button');
        return wait && controls.length > 0 && [...controls].every((control) => !control.disabled) && wait.for;
      },
      { timeout: 10000 }
    )
    .then((handle) => handle.jsonValue());

// The practice panel as shown.
const practicePanel = (page) =>
  page.evaluate(() => {
    const text = (id) => (document.getElementById(id).hidden ? null : document.getElementById(id).textContent);
    return {
      question: text('quiz-question') === null ? null : text('quiz-text'),
      answered: text('quiz-answer') === null ? null : text('quiz-answered'),
      feedback: text('quiz-answer') === null ? null : text('quiz-feedback'),
      drawing: text('quiz-drawing'),
      more: text('quiz-more'),
      said: document.getElementById('said').textContent,
    };
  });

test('practice mode: the lesson before the first step stands in a panel of its own, in the menu\'s language; axe-core', async (env) => {
  for (const [lang, title] of [
    ['en', 'Before the steps: the merge.'],
    ['zh', '开始之前：归并。'],
  ]) {
    const search = [`--lang=${lang}`, ...PRACTICE.args].map((arg) => '&' + arg.slice(2)).join('');
    const page = await openPage(env.browser, `${env.url}?delay=0${search}`);
    await runSteps(page, [[CHOOSE, `${PRACTICE.entry}\r`]]);
    assert.equal(await practiceWait(page), 'move');
    const intro = await page.evaluate(() => ({
      hidden: document.getElementById('intro').hidden,
      title: document.getElementById('intro-title').textContent,
      lines: [...document.querySelectorAll('#intro-lines p')].map((line) => line.textContent),
      event: window.linklistPage.events.filter((item) => item.type === 'intro').pop(),
      terminal: window.linklistPage.log.text,
    }));
    assert.equal(intro.hidden, false, `${lang}: the panel shows`);
    assert.equal(intro.title, title);
    assert.equal(intro.lines.length, 4, `${lang}: what, idea, invariant, cost`);
    assert.deepEqual([intro.title, ...intro.lines], intro.event.lines);
    assert.ok(intro.terminal.includes(title), `${lang}: the terminal says it too`);
    assert.deepEqual(await seriousViolations(page), [], `${lang}: axe-core with the lesson`);
    await page.close();
  }
});

// A wrong move drawn in SVG beside its text: entry 8 on five values, seed 4.
// The first move right (move on); the second deletes 4 with its statements
// put by clicks, delete removed first (the rest lost, greyed after the cut,
// the freed node hatched); the third deletes 9, which stays, its statements
// put by keys: the unlink's letter, then Enter (the node leaked, floating,
// labelled). The pool of statements passes axe-core.
test('practice mode: a wrong move is drawn in SVG, what it leaked, lost and freed in nodes of their own; statements put in order by clicks and by keys', async (env) => {
  const page = await openPage(env.browser, `${env.url}?delay=0&practice&lang=en&seed=4&list=1,7,4,3,9`);
  await runSteps(page, [
    [CHOOSE, '8\r'],
    ['lower bound of the interval:', '2\r'],
    ['upper bound of the interval:', '5\r'],
  ]);
  const states = () =>
    page.$$eval('#quiz-svg [data-state]', (nodes) =>
      nodes.filter((node) => node.dataset.state !== '').map((node) => [node.dataset.state, node.dataset.value])
    );
  const UNLINK = 'predecessor->next = removed->next';
  const FREE = 'delete removed';
  // The pool as shown once the program waits for the order.
  const poolShown = () =>
    page
      .waitForFunction(() => {
        const wait = window.linklistPage.events.filter((item) => item.type === 'wait').pop();
        const pool = document.getElementById('pool');
        const buttons = [...document.querySelectorAll('#pool-statements button')];
        return wait && wait.for === 'order' && !pool.hidden && buttons.length > 0 && buttons.every((b) => !b.disabled);
      })
      .then(() =>
        page.$$eval('#pool-statements button', (buttons) => buttons.map((button) => button.dataset.statement))
      );
  const moves = [
    { choice: 'move on' },
    { choice: 'delete the node', clicks: [FREE, UNLINK] },
    { choice: 'delete the node', keys: [UNLINK] },
  ];
  const drawn = [];
  let poolAxe = null;
  for (let wait = await practiceWait(page); wait !== 'score'; wait = await practiceWait(page)) {
    if (wait === 'step') {
      await page.click('#next');
      continue;
    }
    const move = moves[drawn.length];
    await page.evaluate((start) => {
      const button = [...document.querySelectorAll('#quiz-choices button')].find((b) => b.textContent.slice(3).startsWith(start));
      button.click();
    }, move.choice);
    if (move.clicks || move.keys) {
      const pool = await poolShown();
      assert.deepEqual([...pool].sort(), ['++i', UNLINK, FREE].sort(), 'the same statements at every deletion');
      assert.equal(await page.$eval('#pool-heading', (heading) => heading.textContent), 'Put its statements in the order they run:');
      if (move.clicks) {
        for (const statement of move.clicks) {
          await page.evaluate((text) => [...document.querySelectorAll('#pool-statements button')].find((b) => b.dataset.statement === text).click(), statement);
        }
        const order = await page.$eval('#pool-order', (element) => element.dataset.order);
        assert.equal(order, move.clicks.map((text) => 'abc'[pool.indexOf(text)]).join(' '));
        // Undo last takes the last back; put again, then submitted.
        await page.click('#pool-undo');
        assert.equal(await page.$eval('#pool-order', (element) => element.dataset.order), 'abc'[pool.indexOf(move.clicks[0])]);
        await page.evaluate((text) => [...document.querySelectorAll('#pool-statements button')].find((b) => b.dataset.statement === text).click(), move.clicks[1]);
        poolAxe = await seriousViolations(page);
        await page.screenshot({ path: path.join(options.artifacts, 'practice-pool.png') });
        await page.click('#pool-submit');
      } else {
        // Keys outside the terminal: the focus on the page itself.
        await page.evaluate(() => document.activeElement && document.activeElement.blur());
        const letters = move.keys.map((text) => 'abc'[pool.indexOf(text)]);
        const order = () => page.$eval('#pool-order', (element) => element.dataset.order);
        for (const letter of letters) {
          await page.keyboard.press(letter);
        }
        assert.equal(await order(), letters.join(' '), 'its letter puts a statement');
        await page.keyboard.press('Backspace');
        assert.equal(await order(), '', 'Backspace takes it back');
        // A statement's own button, reached with the keyboard: Space puts it.
        await page.focus(`#pool-statements button[data-letter=${letters[0]}]`);
        await page.keyboard.press(' ');
        assert.equal(await order(), letters.join(' '), 'Space on its button puts it');
        await page.evaluate(() => document.activeElement.blur());
        await page.keyboard.press('Enter');
      }
    }
    await page.waitForFunction(() => !document.getElementById('quiz-answer').hidden);
    const shown = await page.$eval('#quiz-svg', (svg) => svg.getBoundingClientRect().height > 40);
    drawn.push({ hidden: !shown, states: await states() });
    if (drawn.length === 2) {
      await page.screenshot({ path: path.join(options.artifacts, 'practice-wrong-svg.png') });
    }
  }
  assert.equal(drawn.length, 3);
  assert.deepEqual(drawn[0], { hidden: true, states: [] }, 'a right move draws nothing of its own');
  assert.equal(drawn[1].hidden, false);
  assert.deepEqual(drawn[1].states, [['freed', '?'], ['lost', '3'], ['lost', '9']]);
  assert.equal(drawn[2].hidden, false);
  assert.deepEqual(drawn[2].states.filter(([state]) => state === 'leaked'), [['leaked', '9']]);
  assert.deepEqual(poolAxe, [], 'axe-core at the pool of statements');
  const terminal = await page.evaluate(() => window.linklistPage.log.text);
  assert.ok(terminal.includes('(free-before-relink)'), 'the terminal names the order\'s mistake');
  assert.ok(terminal.includes('(unlink-without-free)') && terminal.includes('(or-for-and)'), 'the compound mistake named');
  await page.close();
});

// The pool's statements dragged into order: entry 8 on five values, seed 4,
// its second move (4 deleted). The deletion is taken by its button and stays
// marked, in words too, while the pool is shown. By the mouse: delete
// removed dropped on the order, the unlink dropped before it, ++i dropped
// and dragged off again. The move is right. The third move (9 kept) by a
// finger: the deletion taken by its letter, ++i alone dragged in, which
// leaves the lists as moving on does and is right too.
test('practice mode: the pool of statements dragged into order by a mouse and by a finger; the choice taken stays marked', async (env) => {
  const page = await openPage(env.browser, `${env.url}?delay=0&practice&lang=en&seed=4&list=1,7,4,3,9`);
  await runSteps(page, [
    [CHOOSE, '8\r'],
    ['lower bound of the interval:', '2\r'],
    ['upper bound of the interval:', '5\r'],
  ]);
  const UNLINK = 'predecessor->next = removed->next';
  const FREE = 'delete removed';
  const centre = (selector) =>
    page.$eval(selector, (element) => {
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2, left: box.left + 4 };
    });
  const statementSelector = (pool, text) => `#pool-statements button[data-letter=${'abc'[pool.indexOf(text)]}]`;
  const order = () => page.$eval('#pool-order', (element) => element.dataset.order);
  const poolShown = () =>
    page
      .waitForFunction(() => {
        const wait = window.linklistPage.events.filter((item) => item.type === 'wait').pop();
        const buttons = [...document.querySelectorAll('#pool-statements button')];
        return wait && wait.for === 'order' && !document.getElementById('pool').hidden && buttons.every((b) => !b.disabled);
      })
      .then(() => page.$$eval('#pool-statements button', (buttons) => buttons.map((button) => button.dataset.statement)));
  const marks = () =>
    page.$$eval('#quiz-choices button', (buttons) =>
      buttons.map((button) => [button.hasAttribute('data-chosen'), button.getAttribute('aria-current'), button.textContent])
    );
  // The mouse: pressed on an element, moved in steps, released at a point.
  const mouseDrag = async (from, to) => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
  };
  const fingerDrag = async (from, to) => {
    const touch = await page.touchscreen.touchStart(from.x, from.y);
    await touch.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    await touch.move(to.x, to.y);
    await touch.end();
  };
  const results = [];
  let marked = null;
  for (let wait = await practiceWait(page); wait !== 'score'; wait = await practiceWait(page)) {
    if (wait === 'step') {
      await page.click('#next');
      continue;
    }
    const asked = results.length;
    if (asked === 0) {
      await page.evaluate(() => [...document.querySelectorAll('#quiz-choices button')].find((b) => b.textContent.slice(3).startsWith('move on')).click());
    } else if (asked === 1) {
      await page.evaluate(() => [...document.querySelectorAll('#quiz-choices button')].find((b) => b.textContent.slice(3).startsWith('delete the node')).click());
      const pool = await poolShown();
      marked = await marks();
      await mouseDrag(await centre(statementSelector(pool, FREE)), await centre('#pool-order'));
      assert.equal(await order(), 'abc'[pool.indexOf(FREE)], 'dropped on the order, it is put');
      // Dropped on the left of the statement put: before it.
      await mouseDrag(await centre(statementSelector(pool, UNLINK)), await centre(`#pool-order .pool-placed`).then((at) => ({ x: at.left, y: at.y })));
      assert.equal(await order(), [UNLINK, FREE].map((text) => 'abc'[pool.indexOf(text)]).join(' '), 'dropped before the one put');
      // Dropped at the order's end: after them.
      const end = await page.$eval('#pool-order', (element) => {
        const last = [...element.querySelectorAll('.pool-placed')].pop().getBoundingClientRect();
        return { x: element.getBoundingClientRect().right - 4, y: last.top + last.height / 2 };
      });
      await mouseDrag(await centre(statementSelector(pool, '++i')), end);
      assert.equal(await order(), [UNLINK, FREE, '++i'].map((text) => 'abc'[pool.indexOf(text)]).join(' '), 'dropped after the two put');
      // A statement of the order dragged off it is taken back.
      await mouseDrag(await centre(`#pool-order .pool-placed[data-letter=${'abc'[pool.indexOf('++i')]}]`), await centre('#pool-heading'));
      assert.equal(await order(), [UNLINK, FREE].map((text) => 'abc'[pool.indexOf(text)]).join(' '), 'dragged off the order');
      assert.equal(await page.$eval(statementSelector(pool, '++i'), (button) => button.disabled), false, 'and offered again');
      await page.click('#pool-submit');
    } else {
      await page.evaluate(() => document.activeElement && document.activeElement.blur());
      const letter = await page.$$eval('#quiz-choices button', (buttons) =>
        'abc'[buttons.findIndex((b) => b.textContent.slice(3).startsWith('delete the node'))]
      );
      await page.keyboard.press(letter);
      const pool = await poolShown();
      const taken = await marks();
      assert.deepEqual(taken.map(([chosen]) => chosen), [0, 1, 2].map((at) => 'abc'[at] === letter), 'the choice typed is marked');
      await fingerDrag(await centre(statementSelector(pool, '++i')), await centre('#pool-order'));
      assert.equal(await order(), 'abc'[pool.indexOf('++i')], 'a finger drags too');
      // Dropped before it, then dragged off again (a tap on the order does nothing).
      await fingerDrag(await centre(statementSelector(pool, FREE)), await centre('#pool-order .pool-placed').then((at) => ({ x: at.left, y: at.y })));
      assert.equal(await order(), [FREE, '++i'].map((text) => 'abc'[pool.indexOf(text)]).join(' '), 'a finger drops before');
      await fingerDrag(await centre(`#pool-order .pool-placed[data-letter=${'abc'[pool.indexOf(FREE)]}]`), await centre('#pool-heading'));
      assert.equal(await order(), 'abc'[pool.indexOf('++i')], 'and drags off');
      await page.click('#pool-submit');
    }
    await page.waitForFunction(() => !document.getElementById('quiz-answer').hidden);
    results.push(await page.$eval('#quiz-feedback', (feedback) => [feedback.className, feedback.textContent]));
  }
  assert.equal(results.length, 3);
  assert.deepEqual(
    marked.map(([chosen, current, text]) => [chosen, current, text.endsWith(' (taken)')]),
    marked.map(([, , text]) => {
      const taken = text.slice(3).startsWith('delete the node');
      return [taken, taken ? 'true' : null, taken];
    }),
    'the deletion taken, and it alone, is marked in words'
  );
  assert.equal(marked.filter(([chosen]) => chosen).length, 1);
  assert.match(results[1][1], /^Right: [a-c]\) delete the node at i: predecessor->next = removed->next; delete removed\.$/);
  assert.match(results[2][1], /^Right: [a-c]\) move on: \+\+i\.$/, 'moving on alone at a value kept is right');
  assert.deepEqual(results.map(([verdict]) => verdict), ['right', 'right', 'right']);
  await page.close();
});

// Entry 7 on the default lists of seed 42: its first move is inside its
// sort, pass 30's comparison of positions 30 and 31 (51 and 52 there, as
// the pass's earlier exchanges leave the list; 35 stood at 30 before the
// pass): the drawing holds those values at j, and the code panel marks the
// comparison's line, not the pass's for loop.
test('practice mode: a move inside a sort of the default lists stands at its comparison, its line marked', async (env) => {
  const page = await openPage(env.browser, `${env.url}?delay=0&practice&lang=en&seed=42`);
  await runSteps(page, [[CHOOSE, '7\r']]);
  assert.equal(await practiceWait(page), 'move');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const atMove = await page.evaluate(() => {
    const svg = document.getElementById('drawing');
    const j = svg.querySelector('[data-pointer="j"]');
    const nodes = [...svg.querySelectorAll('g[data-list="main"] [data-node]')];
    const at = nodes.findIndex((node) => node.dataset.node === (j && j.dataset.target));
    return {
      move: svg.dataset.move,
      values: at < 0 ? [] : [nodes[at].dataset.value, nodes[at + 1].dataset.value],
      current: (document.querySelector('#code-lines .current') || { textContent: '' }).textContent,
      question: document.getElementById('quiz-text').textContent,
    };
  });
  assert.match(atMove.question, /Pass 30: position 30 holds 51, position 31 holds 52/);
  assert.deepEqual(atMove.values, ['51', '52'], 'the list as the pass leaves it at the comparison');
  assert.match(atMove.current, /const bool exchange = t2 < t1;/);
  await page.close();
  // On short lists (a step per comparison) too: entry 4's first move, a
  // comparison of the first list's sort.
  const search = PRACTICE.args.map((arg) => '&' + arg.slice(2)).join('');
  const short = await openPage(env.browser, `${env.url}?delay=0&lang=en${search}`);
  await runSteps(short, [[CHOOSE, `${PRACTICE.entry}\r`]]);
  assert.equal(await practiceWait(short), 'move');
  await short.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const marked = await short.evaluate(() => (document.querySelector('#code-lines .current') || { textContent: '' }).textContent);
  assert.match(marked, /const bool exchange = t2 < t1;/, 'the comparison, not the pass\'s for loop');
  await short.close();
});

// A move's choices, and after an answer its feedback, stand in view, even
// with a drawing as tall as 41 people's circle in the projector view.
test('practice mode: the choices and the feedback are scrolled into view (?big, 41 people, 1920x1080)', async (env) => {
  const page = await openPage(env.browser, `${env.url}?delay=0&big&practice&lang=en&seed=42`);
  await page.setViewport({ width: 1920, height: 1080 });
  await runSteps(page, [
    [CHOOSE, '9\r'],
    ['(default 9):', '41\r'],
    ['(default 5):', '\r'],
    ['(default 1):', '\r'],
  ]);
  const inView = (selector) =>
    page.$eval(selector, (element) => {
      const box = element.getBoundingClientRect();
      let inside = box.top >= 0 && box.bottom <= window.innerHeight;
      for (let at = element.parentElement; at; at = at.parentElement) {
        if (at.scrollHeight > at.clientHeight && getComputedStyle(at).overflowY !== 'visible') {
          const frame = at.getBoundingClientRect();
          inside = inside && box.top >= frame.top - 1 && box.bottom <= frame.bottom + 1;
        }
      }
      return inside;
    });
  for (let wait = await practiceWait(page); wait === 'step'; wait = await practiceWait(page)) {
    await page.click('#next');
  }
  await page.waitForFunction(() => document.querySelectorAll('#quiz-choices button').length > 0);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.ok(await inView('#quiz-choices button:last-child'), 'the last choice in view');
  await page.click('#quiz-choices button');
  await page.waitForFunction(() => !document.getElementById('quiz-answer').hidden);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  assert.ok(await inView('#quiz-feedback'), 'the feedback in view');
  await page.close();
});

test('practice mode: a move by a click on its node, by its button and by its letter; a wrong move beside the right one; Download results; axe-core', async (env) => {
  for (const [lang, width, height] of [
    ['en', 1280, 800],
    ['zh', 390, 844],
  ]) {
    const args = [`--lang=${lang}`, ...PRACTICE.args];
    // The moves and the right ones, from the terminal build answering a to all.
    const moves = traced(args, `${PRACTICE.entry}\n${'a\n'.repeat(80)}`).records.filter((item) => item.type === 'move');
    assert.equal(moves.length, 3, `${lang}: moves asked`);
    const search = args.map((arg) => '&' + arg.slice(2)).join('');
    const page = await openPage(env.browser, `${env.url}?delay=0${search}`);
    await page.setViewport({ width, height });
    assert.equal(await page.$eval('#start-form select[name=steps]', (field) => field.value), 'practice');
    await runSteps(page, [[CHOOSE, `${PRACTICE.entry}\r`]]);
    // A take builds its append: once the pool is shown, the take chosen
    // marked, its statements are clicked in the right order and put in.
    const putInOrder = async (move) => {
      assert.equal(move.choices[move.right].builds, true, `${lang}: the take builds its statements`);
      await page.waitForFunction(() => {
        const wait = window.linklistPage.events.filter((item) => item.type === 'wait').pop();
        return wait && wait.for === 'order' && !document.getElementById('pool').hidden;
      });
      const marked = await page.$$eval('#quiz-choices button', (buttons) => buttons.map((button) => button.hasAttribute('data-chosen')));
      assert.deepEqual(marked, move.choices.map((choice, i) => i === move.right), `${lang}: the take chosen marked`);
      for (const at of move.rightOrder) {
        await page.evaluate((text) => [...document.querySelectorAll('#pool-statements button')].find((b) => b.dataset.statement === text).click(), move.pool[at]);
      }
      await page.click('#pool-submit');
    };
    const chosen = [];
    for (let wait = await practiceWait(page); wait !== 'score'; wait = await practiceWait(page)) {
      if (wait === 'step') {
        await page.click('#next');
        continue;
      }
      const move = moves[chosen.length];
      const ask = await page.evaluate(() => window.linklistPage.events.filter((item) => item.type === 'moveAsk').pop());
      assert.equal(ask.step, move.step, `${lang}: the move's step`);
      assert.deepEqual(ask.choices.map((choice) => choice.text), move.choices.map((choice) => choice.text));
      const panel = await practicePanel(page);
      assert.match(panel.question, lang === 'en' ? new RegExp(`^Move ${chosen.length + 1}: `) : new RegExp(`^第 ${chosen.length + 1} 次操作：`));
      const buttons = await page.$$eval('#quiz-choices button', (found) => found.map((button) => button.textContent));
      assert.deepEqual(buttons, move.choices.map((choice, i) => `${'abcd'[i]}) ${choice.text}`), `${lang}: the moves as buttons`);
      // The drawing: the lists before the move, the nodes the takes act on offered.
      await page.waitForFunction((step) => document.getElementById('drawing').dataset.move === String(step), { timeout: 10000 }, move.step);
      const offered = await page.$$eval('#drawing [data-choice]', (nodes) => nodes.map((node) => [node.dataset.choice, Number(node.dataset.node)]));
      const targets = ask.choices.map((choice, i) => choice.node && ['abcd'[i], choice.node]).filter(Boolean);
      assert.deepEqual(offered.sort(), targets.sort(), `${lang}, step ${move.step}: the nodes offered`);
      // The code's pointers where the move's event says they stand (j of the sort, i and k of the merge).
      assert.ok(Object.keys(ask.pointers).length > 0, `${lang}, step ${move.step}: the move names its pointers`);
      const drawnPointers = await page.$$eval('#drawing [data-pointer]', (labels) =>
        labels.map((label) => [label.dataset.pointer, label.dataset.target])
      );
      assert.deepEqual(
        Object.fromEntries(drawnPointers),
        Object.fromEntries(Object.entries(ask.pointers).map(([name, node]) => [name, String(node)])),
        `${lang}, step ${move.step}: the pointers drawn`
      );
      assert.equal(await page.$eval('#quiz-hint', (hint) => hint.hidden), targets.length === 0);
      const wrong = move.choices.findIndex((choice, i) => i !== move.right);
      if (chosen.length === 0) {
        // A wrong move, by its button: what it does stands beside the right one.
        assert.equal(targets.length, 0, 'the sort offers no node');
        await page.screenshot({ path: path.join(options.artifacts, `practice-move-${lang}-${width}x${height}.png`) });
        assert.deepEqual(await seriousViolations(page), [], `${lang}: axe-core at a move`);
        await page.evaluate((index) => document.querySelectorAll('#quiz-choices button')[index].click(), wrong);
        chosen.push(wrong);
        assert.equal(await practiceWait(page), 'step');
        await drawingCaughtUp(page);
        assert.equal(await page.$eval('#drawing', (svg) => svg.dataset.step), String(move.step), 'the right move drawn');
        const result = await page.evaluate(() => window.linklistPage.events.filter((item) => item.type === 'moveResult').pop());
        assert.deepEqual([result.right, result.fixed, result.mistake], [false, true, move.choices[wrong].mistake]);
        const lines = result.text.split('\n');
        const shown = await practicePanel(page);
        assert.equal(shown.feedback, lines[0]);
        assert.match(shown.feedback, new RegExp(`^${lang === 'en' ? 'Wrong: ' : '做错了：'}${'abcd'[wrong]}\\) `));
        // The drawing as the terminal draws it, less its indent.
        const trimmed = (text) => text.trim().split('\n').map((line) => line.trim());
        assert.deepEqual(trimmed(shown.drawing), trimmed(result.drawing));
        assert.match(shown.drawing, /^\S/, 'the indent they share left out');
        assert.ok(result.drawing.includes('head -> '), result.drawing);
        assert.equal(shown.more, lines.slice(1).join('\n'));
        assert.ok(shown.more.includes(result.explanation), 'the explanation');
        // Said: the move, its drawing, what it did and why, then the step.
        assert.ok(shown.said.startsWith(lines[0] + ' '), shown.said);
        assert.ok(shown.said.includes(result.explanation), shown.said);
        assert.ok(shown.said.includes(await page.$eval('#step-shown', (caption) => caption.textContent)), shown.said);
        await page.screenshot({ path: path.join(options.artifacts, `practice-wrong-${lang}-${width}x${height}.png`) });
        assert.deepEqual(await seriousViolations(page), [], `${lang}: axe-core at a wrong move's result`);
      } else if (chosen.length === 1) {
        // The right take, by a click on its node in the drawing.
        const letter = 'abcd'[move.right];
        assert.ok(targets.some(([choice]) => choice === letter), 'the right take offered in the drawing');
        await page.click(`#drawing [data-choice="${letter}"] rect`);
        chosen.push(move.right);
        await putInOrder(move);
      } else {
        // The right take, by its letter typed outside the terminal.
        await page.evaluate(() => document.activeElement && document.activeElement.blur());
        await page.keyboard.press('abcd'[move.right]);
        chosen.push(move.right);
        await putInOrder(move);
      }
    }
    assert.equal(chosen.length, 3);
    const settled = await page.evaluate(() => window.linklistPage.events.filter((item) => item.type === 'move'));
    assert.deepEqual(
      settled.map((move) => [move.step, move.answers, move.fixed]),
      moves.map((move, i) => [move.step, [chosen[i]], i === 0])
    );
    // The wrong move's result is gone with the next step.
    assert.equal(await page.$eval('#quiz-drawing', (pre) => pre.hidden), true);

    // Download results: the terminal build's report for the lines the page typed, but for the time.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-download-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    assert.equal(await page.$eval('#download', (button) => button.textContent), lang === 'en' ? 'Download results' : '下载结果');
    await page.click('#download');
    const file = path.join(folder, 'linklist-results.csv');
    for (let tries = 0; tries < 100 && !fs.existsSync(file); tries++) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const typed = new URL(await page.evaluate(() => window.linklistPage.shareLink())).searchParams.get('replay');
    // The line's time, and its run's start and seconds.
    const stamp = /\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ/.source;
    const untimed = (csv) =>
      csv.split('\n').map((line) =>
        line.replace(new RegExp(`^${stamp},`), 'TIME,').replace(new RegExp(`,${stamp},\\d+,(\\d+,[\\d;]*)$`), ',STARTED,SECONDS,$1')
      );
    const expected = traced(args, typed).report;
    assert.deepEqual(untimed(fs.readFileSync(file, 'utf8')), untimed(expected));
    assert.match(
      expected.split('\n')[1],
      new RegExp(`^\\S+Z,42,${lang},4,practice,3,2,1,${moves[0].choices[chosen[0]].mistake},,[0-9.]+,,n=3;grading=fix,,\\S+Z,\\d+,0,1;1;1$`)
    );
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// ------------------------------------------------------------ the drawing at every size

// The replies each entry asks for besides the menu choice before its first
// step; entry 7 asks for its value after the steps of its sort.
const ENTRY_REPLIES = { 6: ['50'], 8: ['10', '20'], 9: ['', '3', ''] };

// The smallest node text as drawn, in CSS pixels, and whether the page
// scrolls sideways.
const drawnSizes = (page) =>
  page.evaluate(() => {
    const sizes = [...document.querySelectorAll('#drawing [data-node] text')].map(
      (text) => parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a
    );
    return { least: Math.min(...sizes), nodes: sizes.length, sideways: document.documentElement.scrollWidth > innerWidth };
  });

test('every entry on the default lists: node text of at least 16 px at 1280x800, 14 at 390x844, 28 in ?big; no sideways scrolling; screenshots', async (env) => {
  for (const [name, extra, width, height, least] of [
    ['wide', '', 1280, 800, 16],
    ['narrow', '', 390, 844, 14],
    ['big', '&big', 1280, 800, 28],
    ['big', '&big', 1920, 1080, 28],
  ]) {
    for (let entry = 1; entry <= 9; entry++) {
      const page = await openPage(env.browser, `${env.url}?steps&lang=en&seed=42&delay=0${extra}`);
      await page.setViewport({ width, height });
      await runSteps(page, [[CHOOSE, `${entry}\r`], ...(ENTRY_REPLIES[entry] || []).map((reply) => [':', `${reply}\r`])]);
      await stepWaitReached(page, 0);
      await drawingCaughtUp(page);
      const what = `${name} ${width}x${height}, entry ${entry}`;
      for (const when of ['first step', 'last step']) {
        const sizes = await drawnSizes(page);
        assert.ok(sizes.nodes > 0, `${what}, ${when}: nodes drawn`);
        assert.ok(sizes.least >= least, `${what}, ${when}: node text ${sizes.least} px`);
        assert.equal(sizes.sideways, false, `${what}, ${when}: sideways scrolling`);
        if (width === 1920) {
          // The projector's screenshots; its least size is held at 1280x800.
          await page.screenshot({ path: path.join(options.artifacts, `entry-${entry}-${name}-${width}x${height}.png`) });
          break;
        }
        if (when === 'first step') {
          if (name !== 'big') {
            await page.screenshot({ path: path.join(options.artifacts, `entry-${entry}-${name}-${width}x${height}.png`) });
          }
          await page.click('#run-on');
          if (entry === 7) {
            await runSteps(page, [[INSERTED, '42\r']], 20000); // and the steps run on
          }
          assert.ok((await waitForOutput(page, PAUSE, 0, 20000)) >= 0, `${what}: ran on`);
          await drawingCaughtUp(page);
        }
      }
      await page.close();
    }
  }
});

// ------------------------------------------------------------ the circle

// The trace of the terminal build for the same lines: the step records.
function tracedSteps(args, lines) {
  return traced(args, lines).records.filter((record) => record.type === 'step');
}

// The circle as drawn: its people, counts, links, labels and those gone.
function circleInPage() {
  const group = document.querySelector('#drawing g[data-list="circle"]');
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
  };
  const people = [...group.querySelectorAll('[data-node]')].map((node) => ({
    id: Number(node.dataset.node),
    state: node.dataset.state || '',
    counted: node.classList.contains('counted'),
    box: box(node.querySelector('rect')),
  }));
  const gone = group.querySelector('[data-gone-count]');
  return {
    people,
    more: [...group.querySelectorAll('[data-more]')].reduce((sum, count) => sum + Number(count.dataset.more), 0),
    counts: [...group.querySelectorAll('[data-count]')].map((count) => Number(count.dataset.count)),
    links: [...group.querySelectorAll('[data-from]')].map((link) => ({
      from: link.dataset.from,
      to: link.dataset.to,
      kind: link.classList.contains('bypass') ? 'bypass' : link.classList.contains('old') ? 'old' : '',
    })),
    labels: [...group.querySelectorAll('[data-pointer]')].map((label) => ({
      name: label.dataset.pointer,
      target: label.dataset.target === 'head' ? 'head' : Number(label.dataset.target),
      box: box(label.querySelector('text')),
    })),
    gone: gone ? Number(gone.dataset.goneCount) : 0,
  };
}

// The count of the terminal's "gone" line under the newest step: the
// numbers it lists, or the count it gives.
function goneOnTerminal(lines) {
  const last = lines.map((line) => /^\s+Step \d+ - /.test(line)).lastIndexOf(true);
  const gone = lines.slice(last).find((line) => /^\s+gone: /.test(line));
  if (!gone) {
    return 0;
  }
  // The one leaving this step is listed last, +N: the drawing has them in
  // the circle, leaving.
  const before = gone.split(':')[1].split(',').filter((each) => !each.trim().startsWith('+'));
  const counted = /(\d+) people/.exec(before.join(','));
  return counted ? Number(counted[1]) : before.filter((each) => each.trim() !== '').length;
}

test("the circle of 9 and of 41 people: its counts and links as the trace records each round, the terminal's gone list, labels clear of the boxes", async (env) => {
  for (const people of [9, 41]) {
    const records = tracedSteps(['--lang=en'], `9\n${people}\n3\n1\n\n10\n\n`);
    let { page, from } = await (async () => {
      const opened = await openPage(env.browser, `${env.url}?steps&lang=en`);
      await runSteps(opened, [
        [CHOOSE, '9\r'],
        ['(Default 9):', `${people}\r`],
        ['(Default 5):', '3\r'],
        ['(Default 1):', '1\r'],
      ]);
      return { page: opened, from: await stepWaitReached(opened, 0) };
    })();
    for (const record of records) {
      const what = `${people} people, step ${record.step}`;
      await drawingCaughtUp(page);
      const drawn = await page.evaluate(circleInPage);
      const round = record.circle;
      const leaving = drawn.people.filter((person) => person.state === 'leaving');
      // The people before the removal: drawn, or counted in a window of the circle.
      assert.equal(drawn.people.length + drawn.more, round.standing + (round.leaving === null ? 0 : 1), `${what}: people`);
      assert.ok(drawn.people.length <= 13, `${what}: a window of at most 13`);
      assert.deepEqual(leaving.map((person) => person.id), round.leaving === null ? [] : [round.leaving], `${what}: leaving, once`);
      // The counted run, each drawn counted and numbered.
      const drawnCounted = drawn.people.filter((person) => round.counted.includes(person.id));
      assert.equal(drawn.counts.length, drawnCounted.length, `${what}: numbered`);
      assert.ok(drawnCounted.every((person) => person.counted || person.state === 'leaving'), `${what}: marked`);
      if (round.counted.length > 0) {
        assert.equal(Math.max(...drawn.counts), round.countedCount, `${what}: the count's last number`);
      }
      // Links: each person drawn to the next, the one leaving by old links,
      // passed by a new one.
      const standing = drawn.people.filter((person) => person.state !== 'leaving').map((person) => String(person.id));
      const current = drawn.links.filter((link) => link.kind !== 'old');
      if (round.standing > 1 || round.leaving !== null) {
        for (const id of standing) {
          assert.equal(current.filter((link) => link.from === id).length, 1, `${what}: one link from ${id}`);
        }
      }
      if (round.leaving !== null && drawn.people.length > 2) {
        assert.deepEqual(
          drawn.links.filter((link) => link.kind === 'old').map((link) => [link.from, link.to].includes(String(round.leaving))),
          [true, true],
          `${what}: the links of the one leaving`
        );
        assert.equal(drawn.links.filter((link) => link.kind === 'bypass').length, 1, `${what}: the link past them`);
      }
      // s, predecessor and removed: drawn at their nodes, over no box.
      for (const [name, target] of Object.entries(record.pointers)) {
        const label = drawn.labels.find((each) => each.name === name);
        assert.ok(label, `${what}: ${name} drawn`);
        assert.equal(label.target, target, `${what}: ${name}`);
        const over = drawn.people.filter(
          (person) =>
            label.box.left < person.box.right && person.box.left < label.box.right &&
            label.box.top < person.box.bottom && person.box.top < label.box.bottom
        );
        assert.deepEqual(over, [], `${what}: ${name} over a box`);
      }
      // Those gone: as many as the terminal's gone list names.
      assert.equal(drawn.gone, round.goneCount, `${what}: gone`);
      assert.equal(drawn.gone, goneOnTerminal(await screenLines(page)), `${what}: gone as at the terminal`);
      if (record.step < records.length) {
        await pressOutside('ArrowRight')(page);
        from = await stepWaitReached(page, from);
      }
    }
    await page.close();
  }
});

// ------------------------------------------------------------ motion

test('a step moves its pointers and nodes in under 400 ms, and not at all with prefers-reduced-motion', async (env) => {
  for (const reduced of [false, true]) {
    let { page, from } = await openAtFirstStep(env, `?steps&lang=en&list=${LIST}`);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reduced ? 'reduce' : 'no-preference' }]);
    // Step 2 to 3 of entry 8 on 5,1,4,9,2,7: i moves, 4 leaves.
    await pressOutside('ArrowRight')(page);
    from = await stepWaitReached(page, from);
    await drawingCaughtUp(page);
    await page.evaluate(() => {
      window.motions = [];
      new MutationObserver(() => {
        for (const animation of document.getAnimations()) {
          window.motions.push(animation.effect.getTiming().duration);
        }
      }).observe(document.getElementById('drawing'), { childList: true });
    });
    await pressOutside('ArrowRight')(page);
    from = await stepWaitReached(page, from);
    await drawingCaughtUp(page);
    const motions = await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => resolve(window.motions.concat(document.getAnimations().map((a) => a.effect.getTiming().duration)))))
    );
    if (reduced) {
      assert.deepEqual(motions, [], 'no motion');
    } else {
      assert.ok(motions.length > 0, 'the step moves');
      assert.ok(motions.every((ms) => ms > 0 && ms < 400), `durations ${motions}`);
    }
    assert.equal(await page.$$eval('#drawing [data-state="leaving"]', (nodes) => nodes.length), 1);
    await page.close();
  }
});

// ------------------------------------------------------------ open a trace

// A trace that the terminal build writes: of --check (the student's own
// lines), or of an entry's steps.
function traceOf(args, input = '') {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-trace-')), 'run.trace');
  spawnSync(options.program, [...args, `--trace=${file}`], { input, env: { ...process.env, COLUMNS: '200' } });
  const text = fs.readFileSync(file, 'utf8');
  fs.rmSync(path.dirname(file), { recursive: true });
  return text;
}

// The replay's state in the page: its status, the code panel's file and
// current line, the nodes drawn.
async function replayState(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return page.evaluate(() => ({
    status: document.getElementById('trace-status').textContent,
    file: document.getElementById('code-file').textContent,
    current: (document.querySelector('#code-lines .current') || { textContent: '' }).textContent,
    nodes: document.querySelectorAll('#drawing [data-node]').length,
    open: document.getElementById('open-trace').textContent,
  }));
}

test('Open a trace replays a --check trace with the student\'s own lines, and an entry\'s steps', async (env) => {
  const corpus = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../check_corpus');
  const checked = traceOf([`--check=${corpus}/range_skip.cpp`, '--seed=1', '--lang=en']);
  const page = await openPage(env.browser, env.url);
  await page.evaluate((text) => window.linklistPage.replayTrace('range_skip.trace', text), checked);
  let state = await replayState(page);
  assert.equal(state.open, 'Open a trace / 打开轨迹');
  const steps = checked.split('\n').filter((line) => line.includes('"type":"step"')).length;
  assert.equal(state.status, `range_skip.trace: step 1 of ${steps} / 第 1 步（共 ${steps} 步）`);
  assert.equal(state.file, `${corpus}/range_skip.cpp`);
  assert.match(state.current, /^=> +9 {2}Node\* p = head;/);
  assert.ok(state.nodes >= 5, `nodes drawn: ${state.nodes}`);
  await page.focus('#open-trace');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  state = await replayState(page);
  assert.match(state.status, /: step 3 of /);
  assert.match(state.current, /^=> +11 {2}Node\* q = p->next;/);
  await page.keyboard.press('b');
  assert.match((await replayState(page)).status, /: step 2 of /);

  // Another mode's trace: entry 8's steps on a list of its own.
  const stepped = traceOf(['--steps=run', '--list=5,1,4', '--lang=en'], '8\n1\n4\n\n10\n\n');
  await page.evaluate((text) => window.linklistPage.replayTrace('entry8.trace', text), stepped);
  state = await replayState(page);
  assert.match(state.status, /^entry8\.trace: step 1 of 3 /);
  assert.match(state.file, /^src\/entries\/interval_deletion\.cpp$/);

  // A circle's trace, whose file leaves each round's circle and decision to
  // be derived: each step drawn as the full record says.
  const circle = traceOf(['--steps=run', '--lang=en'], '9\n9\n3\n2\n\n10\n\n');
  const inFull = expander();
  const rounds = circle.split('\n').filter((line) => line !== '').map((line) => inFull(JSON.parse(line)))
    .filter((record) => record.type === 'step');
  assert.ok(!circle.includes('"circle":{'), 'the file has compact steps');
  await page.evaluate((text) => window.linklistPage.replayTrace('circle.trace', text), circle);
  for (const record of rounds) {
    const what = `circle.trace, step ${record.step}`;
    await drawingCaughtUp(page);
    const drawn = await page.evaluate(circleInPage);
    const round = record.circle;
    assert.deepEqual(drawn.people.filter((person) => person.state === 'leaving').map((person) => person.id),
      round.leaving === null ? [] : [round.leaving], `${what}: leaving`);
    assert.equal(drawn.counts.length === 0 ? 0 : Math.max(...drawn.counts), round.countedCount, `${what}: counted`);
    assert.equal(drawn.gone, round.goneCount, `${what}: gone`);
    await page.keyboard.press('ArrowRight');
    await replayState(page);
  }
  await page.evaluate(() => window.linklistPage.replayTrace('bad.trace', '{"type":"list"}\n'));
  assert.match((await replayState(page)).status, /^bad\.trace: not a trace of format 1/);
  await page.close();
});

// Waits until the drawing shows the move `step` asks, and returns what it
// shows of the circle: its people's ids and those gone (count and values).
async function moveDrawn(page, step) {
  await page.waitForFunction((wanted) => document.getElementById('drawing').dataset.move === String(wanted), { timeout: 10000 }, step);
  return page.evaluate(() => {
    const gone = document.querySelector('#drawing [data-gone-count]');
    return {
      lists: [...document.querySelectorAll('#drawing g[data-list]')].map((group) => group.dataset.list),
      people: [...document.querySelectorAll('#drawing g[data-list="circle"] [data-node]')].map((node) => Number(node.dataset.node)),
      goneCount: gone ? Number(gone.dataset.goneCount) : 0,
      gone: gone ? gone.dataset.gone : '',
      text: gone ? gone.textContent : '',
    };
  });
}

test("practice mode: a move's drawing shows the lists and the circle the program sends with the move, not ones the page works out", async (env) => {
  const page = await openPage(env.browser, `${env.url}?delay=0&practice&lang=en&seed=42`);
  await runSteps(page, [
    [CHOOSE, '9\r'],
    ['(default 9):', '\r'],
    ['(default 5):', '\r'],
    ['(default 1):', '\r'],
  ]);
  let checked = 0;
  for (let wait = await practiceWait(page); wait !== 'score' && checked < 3; wait = await practiceWait(page)) {
    if (wait === 'step') {
      await page.click('#next');
      continue;
    }
    const { move, before } = await page.evaluate(() => {
      const { events } = window.linklistPage;
      const asked = events.filter((item) => item.type === 'moveAsk').pop();
      const step = events.filter((item) => item.type === 'step' && item.run === asked.run && item.step === asked.step - 1).pop();
      return { move: asked, before: step || null };
    });
    const drawn = await moveDrawn(page, move.step);
    assert.deepEqual(drawn.lists, move.lists, `move ${move.step}: the lists the program names`);
    if (move.circle) {
      // The program's circle is the step before's round, the one it took out gone.
      const round = before.circle;
      assert.equal(move.circle.standing, round.standing, `move ${move.step}: standing`);
      assert.equal(move.circle.from, round.next, `move ${move.step}: the count goes on from the next`);
      assert.equal(move.circle.goneCount, round.goneCount + (round.leaving === null ? 0 : 1), `move ${move.step}: out`);
      assert.deepEqual(move.circle.gone.slice(0, round.gone.length), round.gone, `move ${move.step}: gone`);
      assert.equal(drawn.goneCount, move.circle.goneCount, `move ${move.step}: drawn out`);
      assert.equal(drawn.gone, move.circle.gone.join(','), `move ${move.step}: drawn gone`);
      assert.equal(drawn.people.length, move.circle.standing, `move ${move.step}: those standing drawn`);
      if (move.circle.goneCount > 0) {
        assert.equal(drawn.text, `gone: ${move.circle.gone.join(', ')}`, `move ${move.step}: the gone line`);
        checked += 1;
      }
    }
    await page.click('#quiz-choices button');
  }
  assert.ok(checked > 0, 'a move with people out was drawn');
  // The same move again with another circle: the drawing shows what it is sent.
  const sent = await page.evaluate(() => {
    const asked = window.linklistPage.events.filter((item) => item.type === 'moveAsk').pop();
    const other = { ...asked, circle: { ...asked.circle, standing: asked.circle.standing - 1, gone: [901, 902], goneCount: 2 } };
    window.linklistPage.record(other);
    return other;
  });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const drawn = await moveDrawn(page, sent.step);
  assert.deepEqual([drawn.goneCount, drawn.gone, drawn.text], [2, '901,902', 'gone: 901, 902']);
  assert.equal(drawn.people.length, sent.circle.standing);
  await page.close();
});

test("?grow: the program's growth record carries the CSV's points and the stated exponents as numbers, and the charts draw those", async (env) => {
  const args = ['--grow=4', '--seed=3', '--lang=en'];
  const csv = spawnSync(options.program, [...args, '--format=csv'], { encoding: 'utf8', timeout: 30000 }).stdout;
  const page = await openPage(env.browser, `${env.url}?grow=4&seed=3&lang=en`);
  await page.waitForFunction(() => document.querySelectorAll('#growth figure.growth-entry').length === 1, { timeout: 30000 });
  const record = await page.evaluate(() => window.linklistPage.events.find((item) => item.type === 'growth'));
  assert.equal(record.csv, csv);
  // The series hold the CSV's rows, in its order, the exponent k of each n^k.
  const rows = record.series.flatMap((one) =>
    one.points.map(([n, count]) => [record.entry, one.part, one.counter, n, count, one.order].join(','))
  );
  assert.equal(['entry,part,counter,n,count,order', ...rows].join('\n') + '\n', csv);
  for (const one of record.series) {
    assert.equal(one.exponent, one.order === '0' ? null : Number(one.order.slice(2)), one.order);
    assert.equal(one.shown, record.orders[one.order]);
  }
  // A record whose exponent is not its order's id: the stated line has the
  // exponent's slope, through the points n^3 gives.
  const stated = await page.evaluate(() => {
    const points = [8, 16, 32, 64].map((n) => [n, n ** 3]);
    window.linklistPage.record({
      type: 'growth',
      entry: 9,
      csv: 'entry,part,counter,n,count,order\n',
      orders: { 'n^2': 'n^2' },
      series: [{ part: 'rest', counter: 'visits', order: 'n^2', shown: 'n^2', exponent: 3, points }],
    });
    const figure = [...document.querySelectorAll('#growth figure.growth-entry')].pop();
    const line = (selector) => figure.querySelector(selector).getAttribute('points');
    return {
      entry: figure.dataset.entry,
      exponent: figure.querySelector('.stated').dataset.exponent,
      stated: line('.stated'),
      measured: line('.measured-line'),
    };
  });
  assert.equal(stated.entry, '9');
  assert.equal(stated.exponent, '3');
  const numbers = (points) => points.split(/[ ,]/).map((value) => Math.round(Number(value)));
  assert.deepEqual(numbers(stated.stated), numbers(stated.measured));
  await page.close();
});

// The length of list `id` after step `upTo` of the newest run, from the
// records the page was sent.
function listLengthInPage(id, upTo) {
  const { events } = window.linklistPage;
  const entry = events.filter((item) => item.type === 'entry').pop();
  const ofRun = events.filter((item) => item.run === entry.run);
  let length = ofRun.find((item) => item.type === 'list' && item.id === id).nodes.length;
  for (const step of ofRun.filter((item) => item.type === 'step' && item.step <= upTo)) {
    for (const change of step.changes || []) {
      if (change.list === id) {
        length += change.op === 'insert' ? 1 : change.op === 'erase' ? -1 : 0;
      }
    }
  }
  return length;
}

// The nodes drawn of list `id`, less those leaving, and the counts of those left out.
const chainDrawn = (page, id) =>
  page.$eval(`#drawing g[data-list="${id}"]`, (group) => ({
    nodes: [...group.querySelectorAll('[data-node]')].filter((node) => node.dataset.state !== 'leaving').length,
    more: group.querySelectorAll('[data-more]').length,
  }));

test('a long list is laid out in rows: the default lists whole at 1280x800, four rows and more at 390x844; the searched list whole at a membership move', async (env) => {
  for (const [width, height, least] of [
    [1280, 800, 16],
    [390, 844, 14],
  ]) {
    const what = `${width}x${height}`;
    const page = await openPage(env.browser, `${env.url}?steps&lang=en&seed=42&delay=0`);
    await page.setViewport({ width, height });
    await runSteps(page, [[CHOOSE, '1\r']]);
    await stepWaitReached(page, 0);
    await drawingCaughtUp(page);
    const step = Number(await page.$eval('#drawing', (svg) => svg.dataset.step));
    const id = await page.$eval('#drawing g[data-list]', (group) => group.dataset.list);
    const length = await page.evaluate(listLengthInPage, id, step);
    const drawn = await chainDrawn(page, id);
    assert.ok(length >= 50, `${what}: the default list has ${length} values`);
    if (width === 1280) {
      assert.deepEqual(drawn, { nodes: length, more: 0 }, `${what}: the list whole`);
    } else {
      assert.ok(drawn.nodes >= 24, `${what}: ${drawn.nodes} nodes drawn`);
    }
    const rows = await page.$$eval(`#drawing g[data-list="${id}"] [data-node] rect`, (rects) => new Set(rects.map((rect) => rect.getAttribute('y'))).size);
    assert.ok(rows >= 4, `${what}: ${rows} rows`);
    const sizes = await drawnSizes(page);
    assert.ok(sizes.least >= least, `${what}: node text ${sizes.least} px`);
    assert.equal(sizes.sideways, false, `${what}: sideways scrolling`);
    await page.close();

    // Practice: at a move whose step decides whether a value is in a list,
    // that list is drawn whole, however many rows it takes.
    const practice = await openPage(env.browser, `${env.url}?practice&lang=en&seed=42&delay=0`);
    await practice.setViewport({ width, height });
    await runSteps(practice, [[CHOOSE, '1\r']]);
    let searched = null;
    for (let wait = await practiceWait(practice); wait !== 'score' && !searched; wait = await practiceWait(practice)) {
      if (wait === 'step') {
        await practice.click('#next');
        continue;
      }
      const move = await practice.evaluate(() => {
        const asked = window.linklistPage.events.filter((item) => item.type === 'moveAsk').pop();
        return { step: asked.step, list: asked.whole || null };
      });
      if (move.list === null) {
        await practice.click('#quiz-choices button');
        continue;
      }
      await moveDrawn(practice, move.step);
      searched = { ...move, length: await practice.evaluate(listLengthInPage, move.list, move.step - 1) };
    }
    assert.ok(searched, `${what}: a membership move`);
    // The list the move's step decides about, as the trace's step record names it.
    const decided = tracedSteps(['--practice', '--lang=en', '--seed=42'], '1\n' + '\n'.repeat(400) + '10\n\n').find(
      (record) => record.step === searched.step
    );
    assert.equal(decided.decision.kind, 'member', `${what}: step ${searched.step}`);
    assert.equal(decided.decision.list, searched.list, `${what}: step ${searched.step}`);
    assert.ok(searched.length >= 20, `${what}: the searched list has ${searched.length} values`);
    assert.deepEqual(await chainDrawn(practice, searched.list), { nodes: searched.length, more: 0 }, `${what}: the searched list whole`);
    assert.equal((await drawnSizes(practice)).sideways, false, `${what}: sideways scrolling at the move`);
    await practice.close();
  }
});

test("the words the page shares with the terminal are the terminal's: the circle's gone line, the growth experiment's parts and counters", async (env) => {
  for (const lang of ['en', 'zh']) {
    // The circle's gone line under the drawing, as the terminal writes it
    // under the same step, less the one leaving at the step (+N at the
    // terminal, drawn leaving in the circle).
    const page = await openPage(env.browser, `${env.url}?steps&lang=${lang}`);
    const prompts = lang === 'en' ? ['(Default 9):', '(Default 5):', '(Default 1):'] : ['（默认 9）：', '（默认 5）：', '（默认 1）：'];
    await runSteps(page, [
      [CHOOSE, '9\r'],
      [prompts[0], '9\r'],
      [prompts[1], '3\r'],
      [prompts[2], '1\r'],
    ]);
    let from = await stepWaitReached(page, 0, lang);
    const header = lang === 'en' ? /Step \d+ - / : /第 \d+ 步 - /;
    const gone = lang === 'en' ? 'gone: ' : '已出列';
    const compared = [];
    // Nine people, counting 3: ten steps, one a round, the last with no one leaving.
    for (let step = 1; step <= 10; step++) {
      await drawingCaughtUp(page);
      const lines = await screenLines(page);
      const last = lines.map((line) => header.test(line)).lastIndexOf(true);
      const onTerminal = lines.slice(last).find((line) => line.trim().startsWith(gone));
      const drawn = await page.evaluate(() => {
        const text = document.querySelector('#drawing [data-gone-count]');
        return text ? text.textContent : null;
      });
      if (drawn !== null) {
        assert.ok(onTerminal, `${lang}, step ${step}: the terminal's gone line`);
        assert.equal(drawn, onTerminal.trim().replace(/(, |，)\+\d+$/, ''), `${lang}, step ${step}`);
        compared.push(drawn);
      }
      if (step < 10) {
        await page.click('#next');
        from = await stepWaitReached(page, from, lang);
      }
    }
    assert.equal(compared.length, 8, `${lang}: gone lines compared`);
    await page.close();

    // The growth charts: each chart's part and each counter of its legend,
    // as the terminal's tables head them ("part, counter: stated order").
    const args = ['--grow=4', '--seed=3', `--lang=${lang}`];
    const text = new TextDecoder(lang === 'en' ? 'utf-8' : 'gbk').decode(
      spawnSync(options.program, args, { timeout: 30000 }).stdout
    );
    const headings = text.split('\n').filter((line) => /^ {2}\S/.test(line));
    const charts = await openPage(env.browser, `${env.url}?grow=4&seed=3&lang=${lang}`);
    await charts.waitForFunction(() => document.querySelectorAll('#growth figure.growth-entry').length === 1, { timeout: 30000 });
    const drawn = await charts.$$eval('#growth figure.growth-part > figcaption, #growth .growth-legend li', (items) =>
      items.map((item) => [item.tagName, item.textContent.trim()])
    );
    let part = null;
    let named = 0;
    const between = lang === 'en' ? ', ' : '，';
    for (const [tag, words] of drawn) {
      if (tag === 'FIGCAPTION') {
        part = words;
        continue;
      }
      const counter = words.slice(0, words.indexOf(lang === 'en' ? ' (stated' : '（所述'));
      assert.ok(headings.some((line) => line.trim().startsWith(part + between + counter + (lang === 'en' ? ':' : '：'))), `${lang}: ${part}, ${counter}`);
      named += 1;
    }
    assert.ok(named >= 2, `${lang}: counters named`);
    await charts.close();
  }
});

// ------------------------------------------------------------ running them

const site = await serveFolder(options.site);
const session = await launchBrowser();
const env = { browser: session.browser, url: site.url + 'index.html' };
const failed = await runTests(
  tests.filter((t) => !options.only || t.name.includes(options.only)),
  env
);
await session.close();
site.close();
const ran = tests.filter((t) => !options.only || t.name.includes(options.only)).length;
console.log(`web: ${ran - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
