// The board's narrow arrangement in Firefox: at every phone viewport, upright
// and turned, a whole series on the keypad and typed, right and wrong, the
// phone's keyboard coming up while a box is typed in and the phone turned with
// a notice open; at each step every target and text measured on screen, and
// nothing sideways, cut or overlapping. With $TOLVERANE_MIN_FONT set (text
// enlarged to 200 %), at desktop sizes, where the narrow arrangement must take
// over. Usage: node narrow.mjs file|http, as run.mjs.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import {after, test} from 'node:test';
import * as f from './fixture.mjs';

const MEASURE = fs.readFileSync(new URL('../narrow_measure.js', import.meta.url), 'utf8');
const LARGE_TEXT = !!process.env.TOLVERANE_MIN_FONT;
const PHONES = [[320, 480], [320, 568], [360, 640], [390, 844], [412, 915], [568, 320],
  [640, 360], [844, 390]];
const DESKTOPS = [[1024, 768], [1920, 1080]];
// The smallest target, text and number seen at each viewport.
const seen = {};
let viewport = '';

async function view(width, height) {
  await f.page.setViewport({width, height});
  await f.pause(150);
}

async function measure(where) {
  await f.settle();
  const result = await f.page.evaluate(`(function () {${MEASURE}})()`);
  assert.ok(result.narrow, `${viewport} ${where}: narrow`);
  assert.deepEqual(result.faults, [], `${viewport} ${where}`);
  const least = seen[viewport] ??= {target: Infinity, text: Infinity, number: Infinity};
  for (const what of Object.keys(least)) {
    if (result[what] !== null) least[what] = Math.min(least[what], result[what]);
  }
}

async function columns() {
  return f.page.evaluate(() =>
    getComputedStyle(document.getElementById('board')).gridTemplateColumns.split(' ').length);
}

async function size() {
  return f.page.evaluate(() =>
    [document.documentElement.clientWidth, document.documentElement.clientHeight]);
}

// The phone's keyboard takes the lower part of the screen: the box being
// filled and "Valider" stay in view, the arrangement stays.
async function keyboardUp(box) {
  const [width, height] = await size();
  const before = await columns();
  await view(width, Math.round(height * (height > width ? 0.55 : 0.5)));
  await f.pause(200);
  const places = await f.page.evaluate((ids) => ids.map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, r.top, r.bottom, document.documentElement.clientHeight];
  }), [box, 'Button2']);
  for (const [id, top, bottom, visible] of places) {
    assert.ok(top >= -0.5 && bottom <= visible + 0.5, `${viewport}: ${id} in view, ${top}-${bottom}`);
  }
  assert.equal((await f.state()).focused, box);
  assert.equal(await columns(), before, `${viewport}: the arrangement kept as the keyboard comes up`);
  await view(width, height);
}

async function playSeries(width, height) {
  viewport = `${width}x${height}`;
  await view(width, height);
  await f.open();
  let now = await f.state();
  // The keypad shown from the start, and its check box honest about it.
  assert.ok(now.shown.pavenum && now.checked, `${viewport}: keypad shown`);
  await measure('idle');
  await f.click('Button1');
  const wrong = [1, 4, 8];
  let right = 0;
  for (let question = 0; question < 10; question++) {
    now = await f.state();
    const {box, index, answer} = f.problem(now);
    const good = !wrong.includes(question);
    if (question === 3 || question === 6) await f.click('appear');
    now = await f.state();
    if (now.shown.pavenum) {
      if (good) await f.keypad(answer);
    } else {
      await f.click(box);
      if (good) await f.type(answer);
      await keyboardUp(box);
    }
    if (question === 0) await measure('answering');
    await f.click('Button2');
    right += good;
    const before = await f.state();
    assert.equal(before.notice, good ? f.RIGHT : f.WRONG);
    if (question === 4) {
      // Turned with the notice open: nothing seen, nor the focus, nor the
      // keypad's state, is lost; the board stands in the other grid.
      const grid = await columns();
      await view(height, width);
      viewport = `${height}x${width}`;
      const after = await f.state();
      assert.notEqual(await columns(), grid);
      for (const key of ['values', 'colours', 'focused', 'notice', 'shown', 'checked',
        'validate']) {
        assert.deepEqual(after[key], before[key], `${viewport}: ${key} kept`);
      }
    }
    await measure('notice');
    await f.expectNotice(good ? f.RIGHT : f.WRONG);
    if (!good && question < 9) {
      now = await f.state();
      assert.equal(now.validate, f.french.NEXT);
      assert.equal(now.focused, 'Button2');
      assert.equal(now.values[index], answer);
      assert.equal(now.colours[index], f.RED);
      await measure('corrected');
      await f.click('Button2');
    }
  }
  await f.expectNotice(f.score(right));
  assert.equal((await f.state()).focused, 'drill');
  await measure('series over');
}

if (LARGE_TEXT) {
  test('text at 200 %: the narrow arrangement at desktop sizes, nothing cut', async () => {
    for (const [width, height] of DESKTOPS) {
      viewport = `${width}x${height} text 200 %`;
      await view(width, height);
      await f.open();
      // Not a phone: the keypad waits for its check box.
      assert.equal((await f.state()).shown.pavenum, false);
      await measure('idle');
      await f.click('appear');
      await measure('keypad shown');
      await f.click('Button1');
      const {answer} = f.problem(await f.state());
      await f.keypad(answer);
      await f.click('Button2');
      await measure('notice');
      await f.expectNotice(f.RIGHT);
      await f.click('Button2');
      await measure('notice');
      await f.expectNotice(f.WRONG);
      await measure('corrected');
    }
  });
} else {
  test('a whole series at every phone viewport, turned mid-series', async () => {
    for (const [width, height] of PHONES) await playSeries(width, height);
  });
}

test('no page error', () => {
  assert.deepEqual(f.errors, []);
});

after(() => {
  for (const [where, least] of Object.entries(seen)) {
    console.log(`firefox ${where}: smallest target ${least.target.toFixed(1)} px, ` +
                `text ${least.text.toFixed(1)} px, box number ${least.number.toFixed(1)} px`);
  }
});
