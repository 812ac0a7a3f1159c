// Whole series of ten in Firefox, played as the window is: one typed and
// driven by the keyboard alone, one on the on-screen keypad with the mouse;
// right and wrong answers, the notices, the red correction, "Suivant", the
// score, and where the focus goes after each.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

// Per question: what is typed ('{}' stands for the right answer, so only '{}'
// itself is right: judged as text, empty, a leading zero, spaces and letters
// are all wrong), the key that presses the focused button, and how the notice
// is closed.
const TYPED = [
  ['{}', 'Enter', 'return'], ['', 'Space', 'space'], ['{}', 'Space', 'escape'],
  ['0{}', 'Enter', 'return'], ['{}', 'Enter', 'space'], [' {}', 'Space', 'escape'],
  ['x{}', 'Enter', 'return'], ['{}', 'Space', 'space'], ['{}0', 'Enter', 'escape'],
  ['{}', 'Enter', 'return'],
];

// Per question on the keypad: the number entered ('{}' the right answer,
// '+1' one more, 'cleared' the right answer then "annuler"), and how the
// notice is closed. The last is wrong: its correction stays with the score.
const KEYED = [
  ['{}', 'click'], ['+1', 'click'], ['{}', 'return'], ['cleared', 'space'], ['{}', 'escape'],
  ['+1', 'return'], ['{}', 'click'], ['{}', 'space'], ['cleared', 'click'], ['+1', 'escape'],
];

describe('a whole series', () => {
  test('typed, by the keyboard alone', async () => {
    await f.open();
    assert.equal(await f.page.title(), f.french.TITLE);
    let now = await f.state();
    assert.equal(now.focused, 'Button1');
    assert.deepEqual(now.values, ['', '', '', '']);
    await f.press('Enter');
    now = await f.state();
    assert.deepEqual([now.shown.Button1, now.shown.Button2], [false, true]);
    let right = 0;
    for (const [question, [typed, key, how]] of TYPED.entries()) {
      const last = question === TYPED.length - 1;
      now = await f.state();
      const {box, index, answer} = f.problem(now);
      assert.equal(now.focused, box, `question ${question + 1}: the box to fill has the focus`);
      assert.equal(now.values[index], '');
      assert.equal(now.validate, f.french.VALIDATE);
      if (typed) await f.type(typed.replace('{}', answer));
      // Return in the box does nothing; Tab leads to "Valider".
      await f.press('Enter');
      assert.equal((await f.state()).notice, null, 'Return in the box opens nothing');
      await f.tabTo('Button2');
      await f.press(key);
      if (typed === '{}') {
        right++;
        await f.expectNotice(f.RIGHT, how);
        if (!last) {
          now = await f.state();
          assert.equal(now.validate, f.french.VALIDATE);
          assert.equal(now.focused, f.problem(now).box, 'the next box to fill has the focus');
        }
        continue;
      }
      await f.expectNotice(f.WRONG, how);
      now = await f.state();
      assert.equal(now.values[index], answer, 'the right answer is shown');
      assert.equal(now.colours[index], f.RED);
      assert.deepEqual(now.editable, []);
      if (last) break;
      assert.equal(now.validate, f.french.NEXT);
      assert.equal(now.focused, 'Button2');
      await f.press(key);
      now = await f.state();
      assert.equal(now.notice, null);
      assert.equal(now.validate, f.french.VALIDATE);
      assert.equal(now.colours[index], f.WHITE);
    }
    await f.expectNotice(f.score(right), 'escape');
    now = await f.state();
    assert.deepEqual([now.shown.Button1, now.shown.Button2], [true, false]);
    // As on the window, no control has the focus: the exercise has.
    assert.equal(now.focused, 'drill');
  });

  test('on the keypad, with the mouse', async () => {
    await f.open();
    await f.click('appear');
    let now = await f.state();
    assert.ok(now.checked);
    assert.ok(now.shown.pavenum);
    await f.click('Button1');
    let right = 0;
    let index;
    let answer;
    for (const [question, [entered, how]] of KEYED.entries()) {
      const last = question === KEYED.length - 1;
      now = await f.state();
      ({index, answer} = f.problem(now));
      assert.equal(now.focused, f.BOXES[index]);
      const number = entered === '+1' ? String(Number(answer) + 1) : answer;
      await f.keypad(number);
      now = await f.state();
      assert.equal(now.values[index], number);
      assert.equal(now.focused, f.DIGIT_KEYS[Number(number.at(-1))],
          'the key pressed has the focus');
      if (entered === 'cleared') {
        await f.click(f.CLEAR_KEY);
        assert.equal((await f.state()).values[index], '');
      }
      if (question === 4) await f.shot('');
      await f.click('Button2');
      if (question === 4) await f.shot('-notice');
      if (entered === '{}') {
        right++;
        await f.expectNotice(f.RIGHT, how);
        if (!last) assert.equal((await f.state()).focused, f.problem(await f.state()).box);
        continue;
      }
      await f.expectNotice(f.WRONG, how);
      now = await f.state();
      assert.equal(now.values[index], answer);
      assert.equal(now.colours[index], f.RED);
      if (last) break;
      assert.equal(now.validate, f.french.NEXT);
      assert.equal(now.focused, 'Button2');
      // The keypad writes nothing while the correction is shown.
      await f.keypad('12');
      assert.equal((await f.state()).values[index], answer);
      await f.click('Button2');
      now = await f.state();
      assert.equal(now.validate, f.french.VALIDATE);
      assert.equal(now.colours[index], f.WHITE);
    }
    await f.expectNotice(f.score(right));
    now = await f.state();
    // The last correction stays in red; the button never read "Suivant".
    assert.equal(now.values[index], answer);
    assert.equal(now.colours[index], f.RED);
    assert.deepEqual([now.shown.Button1, now.shown.Button2], [true, false]);
    assert.equal(now.validate, f.french.VALIDATE);
    assert.equal(now.focused, 'drill');
  });
});
