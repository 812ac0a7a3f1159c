// An open notice keeps the keyboard whatever is clicked or tapped behind it:
// on every control of the board, on empty board and beside the board, then
// Return, Space or Escape close it, once, and the focus goes where it goes
// when nothing was clicked.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

// The first six questions: every answer's notice with every closing key,
// clicked behind for the first three and tapped for the others, so that each
// key and each notice meets both. Right answers alternate with wrong ones.
const CASES = [
  ['return', 'click'], ['space', 'click'], ['escape', 'click'],
  ['return', 'tap'], ['space', 'tap'], ['escape', 'tap'],
];

// Places on the empty board, in the board's own pixels (536 × 267): beside the
// controls, and where "Nouvelle série" stands while a series runs.
const EMPTY = [[10, 150], [140, 240], [330, 250], [525, 200], [84, 120]];

// Where to press behind the open notice: the middle of every control shown
// on the board, or a corner of it where the notice covers the middle; empty
// board; the page beside the board; and the notice's own words.
function pointsBehind(empty) {
  const notice = document.getElementById('notice').getBoundingClientRect();
  const within = (x, y, r) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
  const controls = [...document.querySelectorAll('#board [id]')]
      .filter((e) => e.getClientRects().length > 0);
  const points = [];
  for (const control of controls) {
    const r = control.getBoundingClientRect();
    const spots = [[r.left + r.width / 2, r.top + r.height / 2], [r.left + 3, r.top + 3],
      [r.right - 3, r.top + 3], [r.left + 3, r.bottom - 3], [r.right - 3, r.bottom - 3]];
    const spot = spots.find(([x, y]) => !within(x, y, notice));
    if (spot) points.push({name: control.id, x: spot[0], y: spot[1]});
  }
  const board = document.getElementById('board').getBoundingClientRect();
  const scale = board.width / 536;
  for (const [left, top] of empty) {
    const x = board.left + left * scale;
    const y = board.top + top * scale;
    const taken = controls.some((e) => within(x, y, e.getBoundingClientRect()));
    if (!taken && !within(x, y, notice)) points.push({name: `empty board at ${left},${top}`, x, y});
  }
  if (board.top > 4) points.push({name: 'beside the board', x: board.left + 20, y: board.top / 2});
  for (const id of ['notice-title', 'notice-text']) {
    const r = document.getElementById(id).getBoundingClientRect();
    points.push({name: id, x: r.left + 2, y: r.top + r.height / 2});
  }
  return points;
}

// Presses everything behind the open notice, by mouse or by touch: the notice
// stays, its OK keeps the focus throughout, and nothing reaches the drill.
async function pressBehind(text, how) {
  const before = await f.state();
  assert.equal(before.notice, text);
  assert.ok(before.onOk);
  const points = await f.page.evaluate(pointsBehind, EMPTY);
  // The notice covers the middle of the board; around it, everything.
  const names = points.map((p) => p.name);
  const wanted = ['Button3', 'appear', f.DIGIT_KEYS[5], f.CLEAR_KEY];
  for (const name of before.shown.Button2 ? [...wanted, 'Button2'] : wanted) {
    assert.ok(names.includes(name), `${name} is pressed behind the notice: ${names}`);
  }
  assert.ok(names.filter((n) => n.startsWith('empty')).length >= 3, `empty board: ${names}`);
  for (const point of points) {
    if (how === 'click') await f.page.mouse.click(point.x, point.y);
    else await f.page.touchscreen.tap(point.x, point.y);
    const now = await f.state();
    assert.equal(now.notice, text, `a ${how} on ${point.name} leaves the notice open`);
    assert.ok(now.onOk, `after a ${how} on ${point.name} the notice's OK keeps the focus, ` +
        `not ${now.focused ?? 'the page'}`);
  }
  const after = await f.state();
  assert.deepEqual(after.values, before.values);
  assert.equal(after.validate, before.validate);
  assert.ok(after.shown.pavenum && after.checked && after.shown.Button3);
}

describe('an open notice keeps the keyboard', () => {
  test('each notice pressed behind, then Return, Space or Escape close it once', async () => {
    await f.open();
    await f.click('appear');
    await f.click('Button1');
    // The keypad's own notice, past 1000: the focus goes back to the key.
    let now = await f.state();
    const first = f.problem(now);
    await f.keypad('10000');
    await pressBehind(f.TOO_BIG, 'click');
    await f.closeNotice('space');
    now = await f.state();
    assert.equal(now.notice, null);
    assert.equal(now.values[first.index], '1000');
    assert.equal(now.focused, f.DIGIT_KEYS[0]);
    await f.click(f.CLEAR_KEY);
    for (let question = 0; question < 10; question++) {
      const right = question % 2 === 0;
      const [key, how] = CASES[question] ?? ['return', null];
      now = await f.state();
      const {index, answer} = f.problem(now);
      if (right) await f.keypad(answer);
      await f.click('Button2');
      if (how) await pressBehind(right ? f.RIGHT : f.WRONG, how);
      await f.closeNotice(key);
      if (question === 9) break;
      now = await f.state();
      assert.equal(now.notice, null, `${key} closed the notice once`);
      if (right) {
        // The next problem, its box focused and empty.
        const next = f.problem(now);
        assert.equal(now.focused, next.box);
        assert.equal(now.values[next.index], '');
        assert.equal(now.validate, f.french.VALIDATE);
      } else {
        // The correction, "Suivant" focused and not pressed.
        assert.equal(now.values[index], answer);
        assert.equal(now.colours[index], f.RED);
        assert.equal(now.focused, 'Button2');
        assert.equal(now.validate, f.french.NEXT);
        await f.click('Button2');
      }
    }
    // The score, after a wrong last answer.
    await pressBehind(f.score(5), 'tap');
    await f.closeNotice('escape');
    now = await f.state();
    assert.equal(now.notice, null);
    assert.equal(now.focused, 'drill');
    assert.ok(now.shown.Button1);
  });
});
