// The teacher's board view in Firefox: one headless Firefox and one tab for
// the whole run, the teacher's page from file:// in a folder with a space and
// accents; every listed series walked by its keys with each answer shown and
// hidden, one by the buttons, the screen blanked, the full screen granted or
// refused; and at each projector size the numbers' ink height, the contrasts,
// nothing cut and every button a 48-pixel target, with the figures printed.
// Usage: node board.mjs, with $TOLVERANE_TEACHER the built page and
// $TOLVERANE_MODULES where puppeteer-core is installed.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';
import {pathToFileURL} from 'node:url';

const require = createRequire(path.resolve(process.env.TOLVERANE_MODULES, 'package.json'));
const puppeteer = require('puppeteer-core');
const MEASURE = fs.readFileSync(new URL('../board_measure.js', import.meta.url), 'utf8');
const SIZES = [[1920, 1080], [1280, 800], [1024, 768]];
// The listed series, as the teacher's suite reads them.
const SERIES = JSON.parse(execFileSync('/usr/bin/python3', ['-c',
  'import json, sys; sys.argv = ["x", "chromium"];' +
  'import teacher_test; print(json.dumps([[k[0], k[1], v] for k, v in teacher_test.SERIES.items()]))'],
{cwd: new URL('..', import.meta.url).pathname, encoding: 'utf8',
  env: {...process.env, TOLVERANE_SITE: '', TOLVERANE_PAGE: ''}}));

const errors = [];
let browser, page, folder, profile, url;

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane tableau '));
  const place = path.join(folder, 'classe de CM2 é');
  fs.mkdirSync(place);
  fs.copyFileSync(process.env.TOLVERANE_TEACHER, path.join(place, 'enseignant.html'));
  url = pathToFileURL(path.join(place, 'enseignant.html')).href;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane-firefox-profile-'));
  browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
    headless: true, userDataDir: profile, defaultViewport: {width: 1280, height: 800},
    // A French pupil's browser: the pupils' page plays in the device's language.
    extraPrefsFirefox: {'intl.accept_languages': 'fr-FR, fr'}});
  page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
});

after(async () => {
  await browser?.close();
  for (const made of [profile, folder]) fs.rmSync(made, {recursive: true, force: true});
});

const board = () => page.evaluate(`(function () {${MEASURE}})()`);

async function openBoard(level, code) {
  await page.goto(`${url}?niveau=${level}&serie=${code}`);
  await page.waitForFunction(() => !document.getElementById('form').hidden, {timeout: 30000});
  await page.click('#board-open');
  await page.waitForFunction(() => document.getElementById('board-said').textContent,
      {timeout: 10000});
}

// The view comes to show and say `expected`, in the page's own time.
async function expectShown(expected) {
  let seen;
  for (let i = 0; i < 100; i++) {
    const now = await board();
    seen = Object.fromEntries(Object.keys(expected).map((k) => [k, now[k]]));
    if (JSON.stringify(seen) === JSON.stringify(expected)) return;
    await new Promise((done) => setTimeout(done, 50));
  }
  assert.deepEqual(seen, expected);
}

const said = (boxes, hidden, answered) => {
  const w = boxes.map((n, i) => (answered || i !== hidden ? String(n) : 'case vide'));
  return `${w[0]} sur ${w[1]} égale ${w[2]} sur ${w[3]}`;
};

function expectProblem(number, [boxes, hidden], answered = false) {
  const factor = Math.max(boxes[1], boxes[3]) / Math.min(boxes[1], boxes[3]);
  const mark = boxes[1] < boxes[3] ? `×${factor} →` : `← ×${factor}`;
  return expectShown({
    count: `${number} / 10`,
    problems: [answered ? boxes : boxes.map((n, i) => (i === hidden ? null : n))],
    answerPressed: String(answered),
    factor: answered ? [mark, mark] : [],
    said: answered ? `Réponse : ${boxes[hidden]}. ${said(boxes, hidden, true)}. ` +
      `Multiplié par ${factor} en haut et en bas.`
      : `Problème ${number} sur 10 : ${said(boxes, hidden, false)}`,
  });
}

function expectSummary(problems) {
  return expectShown({count: 'Toutes les réponses', problems: problems.map(([b]) => b),
    said: 'Toutes les réponses, les 10 problèmes.'});
}

test('every listed series walked by its keys, each answer shown and hidden', async () => {
  const forward = ['ArrowRight', 'PageDown', ' '];
  for (const [level, code, problems] of SERIES) {
    await openBoard(level, code);
    for (const [q, problem] of problems.entries()) {
      await expectProblem(q + 1, problem);
      await page.keyboard.press('Enter');
      await expectProblem(q + 1, problem, true);
      await page.keyboard.press('Enter');
      await expectProblem(q + 1, problem);
      await page.keyboard.press(forward[q % forward.length]);
    }
    await expectSummary(problems);
    await page.keyboard.press('ArrowLeft');
    await expectProblem(10, problems[9]);
    await page.keyboard.press('PageUp');
    await expectProblem(9, problems[8]);
    await page.keyboard.press('Escape');
    await expectShown({open: false, focused: 'board-open'});
  }
});

test('the buttons walk a series; the screen blanks; the full screen granted or refused',
    async () => {
      const [level, code, problems] = SERIES[0];
      await openBoard(level, code);
      for (const [q, problem] of problems.entries()) {
        await page.click('#board-answer');
        await expectProblem(q + 1, problem, true);
        await page.click('#board-next');
      }
      await expectSummary(problems);
      await page.click('#board-previous');
      await expectProblem(10, problems[9]);
      for (const key of ['b', '.']) {
        await page.keyboard.press(key);
        await expectShown({black: true, said: 'Écran noir.'});
        await page.keyboard.press('PageDown');
        await expectShown({black: false});
        await expectProblem(10, problems[9]);
      }
      await page.keyboard.press('f');
      for (let i = 0; i < 100 && !(await page.evaluate(() => !!document.fullscreenElement)) &&
          !(await board()).note; i++) await new Promise((done) => setTimeout(done, 50));
      if (await page.evaluate(() => !!document.fullscreenElement)) {
        assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'board-screen');
        await page.keyboard.press('f');
      }
      await page.evaluate(() => {
        Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refusé'));
      });
      await page.click('#board-full');
      await page.waitForFunction(() => /refuse/.test(document.getElementById('board-note')
          .textContent), {timeout: 10000});
      await page.keyboard.press('Enter');
      await expectProblem(10, problems[9], true);
    });

test('readable from the back of the room at every projector size', async () => {
  const [level, code, problems] = SERIES.find(([l, c]) => l === 'cm2' && c === 'K7QD');
  const figures = [];
  for (const [width, height] of SIZES) {
    await page.setViewport({width, height});
    await openBoard(level, code);
    const least = {number: Infinity, contrast: Infinity, answer: Infinity, target: Infinity};
    for (let q = 0; q < problems.length; q++) {
      for (const answered of [false, true]) {
        const now = await board();
        const where = `${width}x${height} problem ${q + 1} answered=${answered}`;
        assert.deepEqual(now.faults, [], where);
        assert.ok(now.number >= 0.08 * height, `${where}: ${now.number} px`);
        assert.ok(now.contrast >= 7 && now.target >= 48, where);
        least.number = Math.min(least.number, now.number);
        least.contrast = Math.min(least.contrast, now.contrast);
        least.target = Math.min(least.target, now.target);
        if (answered) {
          assert.ok(now.answerBold && now.answerContrast >= 7, where);
          least.answer = Math.min(least.answer, now.answerContrast);
        }
        await page.keyboard.press('Enter');
      }
      await page.keyboard.press('PageDown');
    }
    const summary = await board();
    assert.deepEqual(summary.faults, [], `${width}x${height} all answers`);
    figures.push(`firefox ${width}x${height}: numbers at least ${least.number.toFixed(0)} px ` +
        `(${(100 * least.number / height).toFixed(1)} % of the height), all answers ` +
        `${summary.number.toFixed(0)} px (${(100 * summary.number / height).toFixed(1)} %); ` +
        `contrast numbers ${least.contrast.toFixed(1)}:1, answer ${least.answer.toFixed(1)}:1; ` +
        `smallest button ${least.target.toFixed(0)} px`);
  }
  console.log(figures.join('\n'));
});

test('no page error', () => {
  assert.deepEqual(errors, []);
});
