// Measures the web page: what a browser downloads (plain and gzip-compressed,
// the first menu's part apart), the time to the first menu in headless
// Chromium, a scripted tour pasted into the page against the same tour
// piped into the terminal build, and a shared link's lesson replayed.
// Prints a Markdown table; times nothing in the tests.
//
//   node bench/web-bench.mjs --site build/web/site --program build/gcc/linklist-demo [--rounds 10]
//
// Needs the web tests' npm packages (npm ci in tests/web).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';
import { launchBrowser, serveFolder, waitForEnd } from '../tests/web/support.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: 'build/web/site' },
    program: { type: 'string', default: 'build/gcc/linklist-demo' },
    rounds: { type: 'string', default: '10' },
  },
});
const rounds = Number(options.rounds);

// The tour of bench/compare-with-floor.sh: entries 1 to 9, the language
// switch, exit and the last key.
const TOUR = '1\n\n2\n\n3\n\n4\n\n5\n\n6\n50\n\n7\n42\n\n8\n10\n20\n\n9\n\n\n\n\n0\n10\n\n';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const summary = (values) =>
  `${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)})`;

// ------------------------------------------------------------ download size

// Every file the page loads; `first` for those index.html loads itself,
// which the first menu needs (the drawing and the charts load when first
// used).
function downloadSizes() {
  const rows = [];
  const loaded = (name) => /\.(html|js|css)$/.test(name);
  const index = fs.readFileSync(path.join(options.site, 'index.html'), 'utf8');
  const named = new Set([...index.matchAll(/(?:src|href)="([^"]+)"/g)].map((match) => match[1]));
  for (const name of fs.readdirSync(options.site).filter(loaded).sort()) {
    const bytes = fs.readFileSync(path.join(options.site, name));
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    rows.push({ name, plain: bytes.length, gzip, first: name === 'index.html' || named.has(name) });
  }
  return rows;
}

// ------------------------------------------------------------ the page

// When the first menu was drawn, and when page.js started (all the scripts
// before it, linklist-demo.js among them, loaded and run), in ms since the
// start of navigation.
async function menuShown(page) {
  await page.waitForFunction(() => performance.getEntriesByName('linklist-first-menu').length > 0, {
    polling: 5,
  });
  return page.evaluate(() =>
    ['linklist-first-menu', 'linklist-page-script'].map(
      (name) => performance.getEntriesByName(name)[0].startTime
    )
  );
}

// From navigation start to the first menu drawn, with an empty cache; and
// to the start of page.js.
async function timeToFirstMenu(browser, url) {
  const times = [];
  const scripts = [];
  for (let round = 0; round < rounds; round++) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1000, height: 700 });
    await page.goto(url);
    const [menu, script] = await menuShown(page);
    times.push(menu);
    scripts.push(script);
    await page.close();
  }
  return { times, scripts };
}

// From the paste of the tour to the end of the program with all its text
// drawn in the terminal.
async function pastedTour(browser, url) {
  const times = [];
  for (let round = 0; round < rounds; round++) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    await page.goto(url);
    await menuShown(page);
    await page.evaluate((text) => {
      window.tourStart = performance.now();
      const data = new DataTransfer();
      data.setData('text/plain', text);
      document
        .querySelector('#terminal textarea')
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    }, TOUR);
    await waitForEnd(page, 60000);
    times.push(
      await page.evaluate(
        () =>
          new Promise((resolve) =>
            window.linklistPage.terminal.write('', () =>
              requestAnimationFrame(() => resolve(performance.now() - window.tourStart))
            )
          )
      )
    );
    await page.close();
  }
  return times;
}

// A shared link of one entry's lesson with a Run on (entry 4 on the seed's
// 60 values: its sorts and merge, 242 steps): from the start of navigation
// until the lines are typed again and the page has drawn where they lead.
const SHARED = '?steps&lang=en&seed=42&replay=4%0Ac%0A';

async function sharedLesson(browser, url) {
  const times = [];
  for (let round = 0; round < rounds; round++) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(url + SHARED);
    await page.waitForFunction(() => performance.getEntriesByName('linklist-replayed').length > 0, {
      polling: 5,
      timeout: 60000,
    });
    times.push(
      await page.evaluate(
        () =>
          new Promise((resolve) =>
            window.linklistPage.terminal.write('', () =>
              requestAnimationFrame(() => resolve(performance.now()))
            )
          )
      )
    );
    await page.close();
  }
  return times;
}

// ------------------------------------------------------------ the terminal build

function pipedTour() {
  const times = [];
  for (let round = 0; round < rounds; round++) {
    const started = process.hrtime.bigint();
    const run = spawnSync(options.program, [], { input: TOUR, stdio: ['pipe', 'ignore', 'ignore'] });
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
    if (run.status !== 0) {
      throw new Error(`${options.program} ended with status ${run.status}`);
    }
  }
  return times;
}

// ------------------------------------------------------------ report

const sizes = downloadSizes();
const site = await serveFolder(options.site);
const session = await launchBrowser();
const httpUrl = site.url + 'index.html';
const fileUrl = pathToFileURL(path.resolve(options.site, 'index.html')).href;
const firstMenuHttp = await timeToFirstMenu(session.browser, httpUrl);
const firstMenuFile = await timeToFirstMenu(session.browser, fileUrl);
const tourWeb = await pastedTour(session.browser, httpUrl);
const shared = await sharedLesson(session.browser, httpUrl);
const browserVersion = await session.browser.version();
await session.close();
site.close();
const tourPosix = pipedTour();

const kib = (bytes) => (bytes / 1024).toFixed(1);
console.log('| file | plain (KiB) | gzip -9 (KiB) |');
console.log('| --- | ---: | ---: |');
for (const row of sizes) {
  console.log(`| ${row.name} | ${kib(row.plain)} | ${kib(row.gzip)} |`);
}
const total = (key, rows = sizes) => rows.reduce((sum, row) => sum + row[key], 0);
const first = sizes.filter((row) => row.first);
console.log(`| the first menu's (${first.map((row) => row.name).join(', ')}) | ${kib(total('plain', first))} | ${kib(total('gzip', first))} |`);
// The course program stands in for the first program in a run with an
// assignment (page.js loads it then): a visit loads one or the other.
const COURSE_PROGRAM = 'linklist-demo-course.js';
const course = sizes.filter((row) => row.name === COURSE_PROGRAM);
if (course.length > 0) {
  console.log(`| a run with an assignment (${COURSE_PROGRAM} as well) | ${kib(total('plain', [...first, ...course]))} | ${kib(total('gzip', [...first, ...course]))} |`);
}
const visit = sizes.filter((row) => row.name !== COURSE_PROGRAM);
console.log(`| all but ${COURSE_PROGRAM} | ${kib(total('plain', visit))} | ${kib(total('gzip', visit))} |`);
console.log('');
// The budget: the whole page, practice mode included, under 550 kB compressed;
// what the first menu needs no larger than with the page as the lesson
// (docs/performance.md), before practice mode came to the page.
const BUDGET_ALL = 550 * 1000;
const FIRST_MENU_BEFORE = 496.0 * 1024;
const verdict = (within) => (within ? 'within' : 'OVER');
console.log(
  `Budget: all but ${COURSE_PROGRAM} ${(total('gzip', visit) / 1000).toFixed(1)} kB of ${BUDGET_ALL / 1000} kB (${verdict(total('gzip', visit) < BUDGET_ALL)}); ` +
    `the first menu's ${kib(total('gzip', first))} KiB against ${kib(FIRST_MENU_BEFORE)} KiB before practice mode ` +
    `(${verdict(total('gzip', first) <= FIRST_MENU_BEFORE)}).`
);
console.log('');
console.log(`${browserVersion}, ${rounds} rounds each; median (least to most):`);
console.log('');
console.log('| measure | time |');
console.log('| --- | ---: |');
console.log(`| scripts loaded, http://127.0.0.1, empty cache | ${summary(firstMenuHttp.scripts)} |`);
console.log(`| first menu drawn, http://127.0.0.1, empty cache | ${summary(firstMenuHttp.times)} |`);
console.log(`| scripts loaded, file:// | ${summary(firstMenuFile.scripts)} |`);
console.log(`| first menu drawn, file:// | ${summary(firstMenuFile.times)} |`);
console.log(`| tour pasted into the page, to the end drawn | ${summary(tourWeb)} |`);
console.log(`| shared link of entry 4 with a Run on (${SHARED}), to where it leads, drawn | ${summary(shared)} |`);
console.log(`| tour piped into the terminal build, output to /dev/null | ${summary(tourPosix)} |`);
