// What the web tests and the web benchmark share: the system's Chromium
// driven by puppeteer-core, a static server for the built site, and a driver
// that types into the page's terminal as a person would.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Debian's chromium, or the browser CHROMIUM names; nothing is downloaded.
export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args: CHROMIUM_FLAGS,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};

// Serves the files of one folder on 127.0.0.1; resolves to its address.
export function serveFolder(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, urlPath === '/' ? 'index.html' : urlPath);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A session is a list of steps [until, keys]: when the program's output
// since the last step shows `until`, the keys are typed. Keys are text; "\r"
// is Enter, "\x7f" Backspace and "\x04" Ctrl-D, as a terminal sends them.
export async function typeKeys(page, keys) {
  for (const key of keys) {
    if (key === '\r') {
      await page.keyboard.press('Enter');
    } else if (key === '\x7f') {
      await page.keyboard.press('Backspace');
    } else if (key === '\x04') {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyD');
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.type(key);
    }
  }
}

// Where the program's output shows `text` at or after `from` (a position in
// all it has written), or -1 once the program has ended without it.
export async function waitForOutput(page, text, from, timeout) {
  const handle = await page.waitForFunction(
    (wanted, start) => {
      const { log } = window.linklistPage;
      const at = log.text.indexOf(wanted, Math.max(0, start - log.dropped));
      if (at >= 0) {
        return log.dropped + at + wanted.length;
      }
      return document.body.dataset.state === 'ended' ? -1 : false;
    },
    { timeout, polling: 10 },
    text,
    from
  );
  return handle.jsonValue();
}

// Types the steps' keys, each when its text has shown; stops early if the
// program ends.
export async function runSteps(page, steps, timeout = 10000) {
  let from = 0;
  for (const [until, keys] of steps) {
    const found = await waitForOutput(page, until, from, timeout);
    if (found < 0) {
      return;
    }
    from = found;
    await typeKeys(page, keys);
  }
}

// Waits for the page's end state; resolves to its message.
export async function waitForEnd(page, timeout = 10000) {
  await page.waitForFunction(() => document.body.dataset.state === 'ended', {
    timeout,
    polling: 10,
  });
  return page.$eval('#status-text', (element) => element.textContent);
}

// Opens the page and waits until the program has been started in it.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 700 });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.linklistPage && window.linklistPage.log !== null);
  page.problems = problems;
  return page;
}

// Runs the tests ({name, body}) one after another, each given env, and says
// each one's outcome; resolves to how many failed.
export async function runTests(tests, env) {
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
  return failed;
}
