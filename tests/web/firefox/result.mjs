// A class series' result for the teacher, in Firefox: the QR code read back by
// zbarimg from a screenshot holds what was played and the name typed; with
// no code there is none. The table is the other engines' (../result.py).

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

const suite = new URL('..', import.meta.url).pathname;
const PLAYED = JSON.parse(execFileSync('/usr/bin/python3', [path.join(suite, 'result.py')],
    {encoding: 'utf8', cwd: suite}));

// The QR codes zbarimg reads in a screenshot of the viewport.
async function codes() {
  await f.settle();
  const folder = mkdtempSync(path.join(tmpdir(), 'tolverane-result-'));
  try {
    const png = path.join(folder, 'shot.png');
    await f.page.screenshot({path: png});
    const read = execFileSync('/usr/bin/python3', ['-c',
      'import json, sys, result; print(json.dumps(result.masked(result.read_codes(sys.argv[1]))))', png],
    {encoding: 'utf8', cwd: suite});
    return JSON.parse(read);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
}

async function play(typed) {
  await f.click('Button1');
  for (const given of typed) {
    const {answer} = f.problem(await f.state());
    if (given === '=') await f.type(answer);
    else if (given) await f.type(given);
    await f.click('Button2');
    await f.closeNotice();
    const now = await f.state();
    if (now.shown.Button2 && now.validate === f.french.NEXT) await f.click('Button2');
  }
  await f.closeNotice(); // the score
}

describe('the result for the teacher', () => {
  test('its code holds what was played and the name typed', async () => {
    for (const [level, code, typed, name, text, words] of PLAYED) {
      await f.open(`?niveau=${level}&serie=${code}`);
      await play(typed);
      assert.equal(await f.page.$eval('#result-words', (p) => p.textContent), words);
      await f.page.focus('#result-name');
      if (name) await f.type(name);
      assert.deepEqual(await codes(), [text], `${level} ${code}`);
    }
  });

  test('no code, no result', async () => {
    await f.open();
    await play(Array(10).fill('='));
    assert.deepEqual(await codes(), []);
    assert.equal(await f.page.$eval('#result', (e) => e.hidden), true);
  });
});
