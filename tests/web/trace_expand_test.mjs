// The page's reading of a compact trace file ("Open a trace",
// web/trace_replay.js) against the program's own reader: for Josephus
// circles (one person, a count of one, counts longer than the circle, the
// start at the last person, counts backwards, the 6,000-person run) and a
// tour of every entry, each record the page reads back equals, key for key
// and in order, the record the C++ reader (steps::TraceExpander, which gives
// the records the program writes in full) reads back from the same file.
//
//   node tests/web/trace_expand_test.mjs --program build/gcc/linklist-demo \
//       --expander build/gcc/tests/trace_expand
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { expander } = createRequire(import.meta.url)(path.join(here, '../../web/trace_replay.js'));

function option(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) {
    console.error(`usage: node trace_expand_test.mjs --program PROGRAM --expander TRACE_EXPAND`);
    process.exit(2);
  }
  return path.resolve(process.argv[at + 1]);
}
const program = option('--program');
const cppExpander = option('--expander');

// The trace file the program writes for the input, as it is.
function traceOf(input, options) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'linklist-expand-'));
  const file = path.join(folder, 'trace.jsonl');
  try {
    execFileSync(program, [...options, `--trace=${file}`], { input, stdio: ['pipe', 'ignore', 'pipe'] });
    return fs.readFileSync(file, 'utf8');
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// A tour of every entry of the program's table (--entries), each chosen
// with its row's sample and the key at its pause, then the farewell.
function everyEntry() {
  const rows = execFileSync(program, ['--entries']).toString('latin1').split('\n').slice(1);
  return (
    rows
      .filter((row) => row !== '')
      .map((row) => {
        const [entry, , sample] = row.split('\t');
        return [entry, ...(sample === '' ? [] : sample.split(' ')), ''].join('\n') + '\n';
      })
      .join('') + '10\n\n'
  );
}

const numbers = (n, m, start) => `9\n${n}\n${m}\n${start}\n\n`;
const circle = (n, m, start) => numbers(n, m, start) + '10\n\n';
const cases = [
  ['one person', circle(1, 5, 1), ['--lang=en']],
  ['a count of one', circle(7, 1, 1), []],
  ['a count longer than the circle', circle(5, 9, 1), ['--lang=en']],
  ['more than 12 counted', circle(30, 100, 5), []],
  ['the start at the last person', circle(6, 2, 6), ['--lang=en']],
  ['counting backwards', circle(9, -3, 4), ['--lang=en']],
  ['the 6,000-person run', circle(6000, 5, 1), ['--steps=run']],
  ['two circles in one session', numbers(7, 3, 2) + circle(15, 2, 3), ['--lang=en']],
  ['a quiz', '9\n7\n3\n2\n' + 'a\n'.repeat(12) + '\n10\n\n', ['--quiz=3', '--seed=1', '--lang=en']],
  ['every entry', everyEntry(), ['--seed=3']],
];

let failed = 0;
for (const [name, input, options] of cases) {
  try {
    const text = traceOf(input, options);
    const lines = text.split('\n').filter((line) => line !== '');
    const theirs = execFileSync(cppExpander, { input: text, maxBuffer: 1 << 28 })
      .toString('utf8')
      .split('\n')
      .filter((line) => line !== '');
    assert.equal(theirs.length, lines.length, `${name}: records`);
    const inFull = expander();
    let derived = 0;
    lines.forEach((line, i) => {
      const written = JSON.parse(line);
      const compact = written.type === 'step' && !('circle' in written) && written.lists.includes('circle');
      derived += compact ? 1 : 0;
      const ours = JSON.stringify(inFull(written));
      assert.equal(ours, JSON.stringify(JSON.parse(theirs[i])), `${name}: line ${i + 1}`);
    });
    // The page's own derivation was at work: the file's circle steps are compact.
    assert.ok(derived > 0, `${name}: no compact step`);
    console.log(`ok: ${name} (${lines.length} records, ${derived} compact steps)`);
  } catch (error) {
    failed += 1;
    console.log(`FAILED: ${name}: ${error.message.slice(0, 2000)}`);
  }
}
console.log(failed === 0 ? 'all passed' : `${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
