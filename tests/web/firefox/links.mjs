// What a link carries in the page's address, in Firefox: each level and code
// of the one expected list played as it says (every pair from file://, one
// over http), and addresses not understood: the rest played, with one line.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

const EXPECTED = JSON.parse(execFileSync('/usr/bin/python3',
    [new URL('../levels.py', import.meta.url).pathname], {encoding: 'utf8'}));

// Each address, and the level and code played instead: their first problem
// is the expected list's.
const NOT_UNDERSTOOD = [
  ['?niveau=4e&serie=K7QD', ['5e', 'K7QD']],
  ['?niveau=&serie=K7QD', ['5e', 'K7QD']],
  ['?niveau=cm1&niveau=cm1&serie=K7QD', ['5e', 'K7QD']],
  ['?niveau=<b id=injected>cm1</b>&serie=K7QD', ['5e', 'K7QD']],
  ['?niveau=%3Cimg%20id%3Dinjected%20src%3Dx%20onerror%3Dalert(1)%3E&serie=K7QD',
    ['5e', 'K7QD']],
  ['?niveau=cm1%00&serie=K7QD', ['5e', 'K7QD']],
];
// Codes not understood: the level is played, from the clock.
const BAD_CODES = ['K0QD', 'KOQD', 'K1QD', 'KIQD', 'KLQD', 'K7Q', 'K7QDM4P', '', 'K7QD%00',
  '%3Cscript%3Ealert(1)%3C%2Fscript%3E'];
const UNDERSTOOD = [
  ['?niveau=Cm1&serie=k7qD', ['cm1', 'K7QD']],
  ['?NIVEAU=cm1&utm_source=x&niveau=6E&scoid=3&serie=23zz', ['6e', '23ZZ']],
];

// The line about the link, text alone, or null.
async function note() {
  const found = await f.page.evaluate(() =>
    Array.from(document.querySelectorAll('#link-note'), (n) => [n.textContent, n.children.length]));
  if (!found.length) return null;
  assert.equal(found.length, 1);
  assert.equal(found[0][1], 0, 'no element inside the line');
  return found[0][0];
}

// Starts a series and answers its first `count` problems right, each as the
// pupil sees it: "a/b=[c]/d", the box to fill in brackets.
async function firstProblems(count) {
  const seen = [];
  await f.click('Button1');
  for (let question = 0; question < count; question++) {
    const now = await f.state();
    const {box, index, answer} = f.problem(now);
    assert.equal(now.focused, box);
    const [a, b, c, d] = now.values.map((v, i) => (i === index ? `[${answer}]` : v));
    seen.push(`${a}/${b}=${c}/${d}`);
    if (count < f.french.SERIES_LENGTH && question === count - 1) break;
    await f.type(answer);
    await f.click('Button2');
    await f.expectNotice(f.RIGHT);
  }
  return seen;
}

function firstOf(level, code) {
  return EXPECTED.find(([l, c]) => l === level && c === code)[2][0];
}

async function noMarkup() {
  assert.equal(await f.page.evaluate(() =>
    document.querySelectorAll('#injected, body img, body b').length), 0);
}

describe('a link', () => {
  test('each level and code plays the expected series', async () => {
    for (const [level, code, expected] of f.SOURCE === 'file' ? EXPECTED : EXPECTED.slice(1, 2)) {
      await f.open(`?niveau=${level}&serie=${code}`);
      assert.equal(await note(), null);
      assert.deepEqual(await firstProblems(f.french.SERIES_LENGTH), expected, `${level} ${code}`);
      await f.expectNotice(`${f.score(10)}\n${f.french.SERIES} ${code}`);
    }
  });

  test('not understood: the rest is played, with one line', async () => {
    for (const [query, [level, code]] of NOT_UNDERSTOOD) {
      await f.open(query);
      assert.equal(await note(), f.french.LINK_NOT_UNDERSTOOD, query);
      await noMarkup();
      assert.deepEqual(await firstProblems(1), [firstOf(level, code)], query);
    }
    for (const code of BAD_CODES) {
      await f.open(`?niveau=cm1&serie=${code}`);
      assert.equal(await note(), f.french.LINK_NOT_UNDERSTOOD, code);
      await noMarkup();
    }
    for (const [query, [level, code]] of UNDERSTOOD) {
      await f.open(query);
      assert.equal(await note(), null, query);
      assert.deepEqual(await firstProblems(1), [firstOf(level, code)], query);
    }
  });

  // A local web server refuses an address of 100 KB before any page; Firefox
  // itself refuses one over 1 MB (network.standard-url.max-length), so its
  // longest here is just under.
  test('values far longer than a link holds: the rest is played, with one line',
      {skip: f.SOURCE !== 'file'}, async () => {
        for (const [query, code] of [['?niveau=cm1&serie=' + 'K'.repeat(100000), null],
          ['?niveau=' + '6'.repeat(1000000) + '&serie=K7QD', 'K7QD']]) {
          await f.open(query);
          assert.equal(await note(), f.french.LINK_NOT_UNDERSTOOD, query.slice(0, 40));
          const [problem] = await firstProblems(1);
          if (code) assert.equal(problem, firstOf('5e', code));
        }
      });
});
