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
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';
import { launchBrowser, openPage, runSteps, serveFolder, waitForEnd } from './support.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    transcript: { type: 'string' },
    program: { type: 'string' },
    artifacts: { type: 'string' },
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

test('a pasted script runs as if each line were typed at its prompt', async (env) => {
  const page = await openPage(env.browser, env.url);
  await page.waitForFunction((text) => window.linklistPage.log.text.includes(text), {}, CHOOSE);
  const script = TOUR.map(([, keys]) => keys.replace(/\r/g, '\n')).join('');
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const target = document.querySelector('#terminal textarea');
    target.dispatchEvent(
      new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true })
    );
  }, script);
  assert.match(await waitForEnd(page), /exit status 0\b/);
  await compareWithTerminalBuild(page, terminalBuildRun(TOUR).bytes, 'paste');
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
    ].map((search) => window.linklistPage.programArguments(search))
  );
  assert.deepEqual(mapped, [
    ['--lang=en', '--seed=42', '--steps'],
    ['--lang=zh', '--seed='],
    ['--name=a b', '--x=1=2'],
    [],
    ['--steps'],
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
      shows('Step 4 of 4: Look up 3'),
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
  await page.close();
});

test('the menu is drawn on blue, its right border in one column; screenshot', async (env) => {
  const page = await openPage(env.browser, env.url);
  await page.waitForFunction((text) => window.linklistPage.log.text.includes(text), {}, CHOOSE);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const shot = path.join(options.artifacts, 'menu.png');
  await page.screenshot({ path: shot });
  const box = await page.$eval('#terminal .xterm-screen', (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  // The DOM renderer: rows of text that a screen reader can read, no canvas.
  assert.equal(await page.$$eval('#terminal canvas', (found) => found.length), 0);
  // The blue as the page paints it: the background of the cells in colour 4.
  const blue = await page.$eval('#terminal .xterm-rows .xterm-bg-4', (element) =>
    getComputedStyle(element).backgroundColor.match(/\d+/g).map(Number)
  );
  // Sample the screenshot on a grid over the terminal, in the page itself.
  const samples = await page.evaluate(
    async (dataUrl, area) => {
      const image = new Image();
      image.src = dataUrl;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const points = [];
      for (let i = 1; i < 20; i++) {
        for (let j = 1; j < 20; j++) {
          const x = Math.floor(area.x + (area.width * i) / 20);
          const y = Math.floor(area.y + (area.height * j) / 20);
          points.push(Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
        }
      }
      return points;
    },
    'data:image/png;base64,' + fs.readFileSync(shot).toString('base64'),
    box
  );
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

// ------------------------------------------------------------ running them

const site = await serveFolder(options.site);
const session = await launchBrowser();
const env = { browser: session.browser, url: site.url + 'index.html' };
let failed = 0;
for (const { name, body } of tests) {
  const started = Date.now();
  try {
    await body(env);
    console.log(`ok    ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL  ${name}\n${error.stack || error}`);
  }
}
await session.close();
site.close();
console.log(`web: ${tests.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
