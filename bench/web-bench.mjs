// Measures the web page: what a browser downloads (plain and gzip-compressed;
// the first menu's, and what each mode adds, as Chromium requests them), the
// time to the first menu in headless Chromium, a scripted tour pasted into
// the page against the same tour piped into the terminal build, and a shared
// link's lesson replayed.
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

// Every file of the site a browser may load, as it is and compressed with
// gzip at level 9 (what a static server that compresses sends). A
// program's NAME.wasm.js is its module for the page opened from the disk,
// which fetches nothing: it is read from the disk, never downloaded.
function fileSizes() {
  const sizes = new Map();
  for (const name of fs.readdirSync(options.site).sort()) {
    if (!/\.(html|js|css|wasm)$/.test(name)) {
      continue;
    }
    const bytes = fs.readFileSync(path.join(options.site, name));
    sizes.set(name, { plain: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, disk: name.endsWith('.wasm.js') });
  }
  return sizes;
}

// An LMS's SCORM 1.2 API object that accepts every call, for the visit from
// an LMS (the page looks for it in its own window first).
function lmsApi() {
  const yes = () => 'true';
  window.API = {
    LMSInitialize: yes,
    LMSFinish: yes,
    LMSGetValue: () => '',
    LMSSetValue: yes,
    LMSCommit: yes,
    LMSGetLastError: () => '0',
    LMSGetErrorString: () => '',
    LMSGetDiagnostic: () => '',
  };
}

const ASSIGNMENT = { mode: 'practice', n: 3, seed: 7, entries: [{ entry: 8, list: [1, 7, 4, 3, 9, 12, 5], inputs: [3, 8] }] };
const ENTRY_8 = 'replay=8%0A10%0A20%0A';
// The visits whose downloads are compared: the first menu, and each mode or
// tool of the page, until what it loads has arrived.
const VISITS = [
  { name: 'the first menu (a link without options)', search: '' },
  { name: 'step mode, entry 8 run on', search: `?steps=run&lang=en&seed=42&${ENTRY_8}` },
  { name: 'quiz mode, entry 8', search: `?quiz&lang=en&seed=42&${ENTRY_8}` },
  { name: 'practice mode, entry 8', search: `?practice&lang=en&seed=42&${ENTRY_8}` },
  { name: 'the growth experiment of entry 8', search: '?grow=8&lang=en' },
  { name: 'an assignment (practice, entry 8)', search: '?assignment=' + encodeURIComponent(JSON.stringify(ASSIGNMENT)) },
  { name: 'the QR code', search: '', click: '#qr' },
  { name: 'the class summary', search: '', click: '#class-summary' },
  { name: 'in an LMS (SCORM 1.2)', search: '', before: lmsApi },
];

// The site's files that a visit requests, in the order requested.
async function visitFiles(browser, url, visit) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  const files = [];
  page.on('request', (request) => {
    if (request.url().startsWith(url)) {
      const name = path.basename(new URL(request.url()).pathname);
      if (!files.includes(name)) {
        files.push(name);
      }
    }
  });
  if (visit.before) {
    await page.evaluateOnNewDocument(visit.before);
  }
  await page.goto(url + 'index.html' + visit.search);
  // The program reads its first line (the growth experiment reads none: it
  // ends).
  await page.waitForFunction(
    () => performance.getEntriesByName('linklist-first-menu').length > 0 || document.body.dataset.state === 'ended',
    { polling: 5, timeout: 30000 }
  );
  // A page of an older build may lack the control: no files then.
  if (visit.click && !(await page.$(visit.click))) {
    await page.close();
    return null;
  }
  if (visit.click) {
    await page.click(visit.click);
  }
  await page.waitForNetworkIdle({ idleTime: 500, timeout: 30000 });
  await page.close();
  return files;
}

async function visitDownloads(browser, url, sizes) {
  const rows = [];
  for (const visit of VISITS) {
    const requested = await visitFiles(browser, url, visit);
    if (requested === null) {
      continue;
    }
    const files = requested.filter((name) => sizes.has(name));
    rows.push({ name: visit.name, files, gzip: files.reduce((sum, name) => sum + sizes.get(name).gzip, 0) });
  }
  return rows;
}

// ------------------------------------------------------------ the page

// When the first menu was drawn, and when page.js started (all the scripts
// before it loaded and run; the program loads beside them), in ms since the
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

const sizes = fileSizes();
const site = await serveFolder(options.site);
const session = await launchBrowser();
const httpUrl = site.url + 'index.html';
const fileUrl = pathToFileURL(path.resolve(options.site, 'index.html')).href;
const visits = await visitDownloads(session.browser, site.url, sizes);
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
for (const [name, size] of sizes) {
  console.log(`| ${name}${size.disk ? ' (the page from the disk only)' : ''} | ${kib(size.plain)} | ${kib(size.gzip)} |`);
}
console.log('');
// Each visit against the first menu: the files it loads beyond the first
// menu's, and those of the first menu's it does without.
const [first] = visits;
console.log('| visit | gzip -9 (KiB) | against the first menu | files beyond the first menu\'s |');
console.log('| --- | ---: | ---: | --- |');
for (const visit of visits) {
  const more = visit.files.filter((name) => !first.files.includes(name));
  const fewer = first.files.filter((name) => !visit.files.includes(name));
  const change = visit === first ? '' : `${visit.gzip >= first.gzip ? '+' : '-'}${kib(Math.abs(visit.gzip - first.gzip))}`;
  const files =
    visit === first
      ? first.files.join(', ')
      : [...more, ...fewer.map((name) => `not ${name}`)].join(', ') || 'none';
  console.log(`| ${visit.name} | ${kib(visit.gzip)} | ${change} | ${files} |`);
}
console.log('');
// The budget: the whole page, practice mode included, under 550 kB
// compressed, but for the course program, which a visit loads instead of
// the first; the first menu's download no larger than before the course
// came to the page (409.0 KiB, docs/performance.md).
const COURSE_PROGRAM = /^linklist-demo-course\./;
const BUDGET_ALL = 550 * 1000;
const FIRST_MENU_BEFORE = 409.0 * 1024;
const allButCourse = [...sizes]
  .filter(([name, size]) => !size.disk && !COURSE_PROGRAM.test(name))
  .reduce((sum, [, size]) => sum + size.gzip, 0);
const verdict = (within) => (within ? 'within' : 'OVER');
console.log(
  `Budget: all but the course program ${(allButCourse / 1000).toFixed(1)} kB of ${BUDGET_ALL / 1000} kB (${verdict(allButCourse < BUDGET_ALL)}); ` +
    `the first menu's ${kib(first.gzip)} KiB against ${kib(FIRST_MENU_BEFORE)} KiB before the course ` +
    `(${verdict(first.gzip <= FIRST_MENU_BEFORE)}); the SCORM adapter and the class summary in the first menu's: ` +
    `${['scorm.js', 'course.js'].filter((name) => first.files.includes(name)).join(', ') || 'neither'}.`
);
console.log('');
console.log(`${browserVersion}, ${rounds} rounds each; median (least to most):`);
console.log('');
console.log('| measure | time |');
console.log('| --- | ---: |');
console.log(`| page.js started, http://127.0.0.1, empty cache | ${summary(firstMenuHttp.scripts)} |`);
console.log(`| first menu drawn, http://127.0.0.1, empty cache | ${summary(firstMenuHttp.times)} |`);
console.log(`| page.js started, file:// | ${summary(firstMenuFile.scripts)} |`);
console.log(`| first menu drawn, file:// | ${summary(firstMenuFile.times)} |`);
console.log(`| tour pasted into the page, to the end drawn | ${summary(tourWeb)} |`);
console.log(`| shared link of entry 4 with a Run on (${SHARED}), to where it leads, drawn | ${summary(shared)} |`);
console.log(`| tour piped into the terminal build, output to /dev/null | ${summary(tourPosix)} |`);
