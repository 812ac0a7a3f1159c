// An open notice keeps the keyboard whatever is clicked or tapped behind it:
// on every control of the board, on empty board and beside the board, then
// Return, Space or Escape close it, once, and the focus goes where it goes
// when nothing was clicked.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

// Every kind of notice with every closing key, clicked behind for the first
// three and tapped for the others, so that each key and each kind meets both.
const CASES = [
  [true, 'Enter', 'click'], [false, 'Space', 'click'], [true, 'Escape', 'click'],
  [false, 'Enter', 'tap'], [true, 'Space', 'tap'], [false, 'Escape', 'tap'],
];

// Places on the empty board, in the board's own pixels (536 × 267): beside the
// controls, and where "Nouvelle série" stands while a series runs.
const EMPTY = [[10, 150], [140, 240], [330, 250], [525, 200], [84, 120]];

// Where to press behind the open notice: the middle of every control shown
// on the board, or a corner of it where the notice covers the middle; empty
// board; and the page beside the board.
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
  return points;
}

describe('an open notice keeps the keyboard', () => {
  test('clicks and taps behind it, then Return, Space or Escape close it once', async () => {
    await f.open();
    await f.click('appear');
    await f.click('Button1');
    for (const [right, key, how] of CASES) {
      let now = await f.state();
      const {index, answer} = f.problem(now);
      if (right) await f.type(answer);
      await f.click('Button2');
      const text = right ? f.RIGHT : f.WRONG;
      const before = await f.state();
      assert.equal(before.notice, text);
      assert.ok(before.onOk);
      const points = await f.page.evaluate(pointsBehind, EMPTY);
      // The notice covers the middle of the board; around it, everything.
      const names = points.map((p) => p.name);
      for (const name of ['Button2', 'Button3', 'appear', f.DIGIT_KEYS[5], f.CLEAR_KEY]) {
        assert.ok(names.includes(name), `${name} is pressed behind the notice: ${names}`);
      }
      assert.ok(names.filter((n) => n.startsWith('empty')).length >= 3, `empty board: ${names}`);
      for (const point of points) {
        if (how === 'click') await f.page.mouse.click(point.x, point.y);
        else await f.page.touchscreen.tap(point.x, point.y);
        now = await f.state();
        assert.equal(now.notice, text, `a ${how} on ${point.name} leaves the notice open`);
        assert.ok(now.onOk, `after a ${how} on ${point.name} the notice's OK keeps the focus, ` +
            `not ${now.focused ?? 'the page'}`);
      }
      // Nothing behind it acted.
      assert.deepEqual(now.values, before.values);
      assert.equal(now.validate, before.validate);
      assert.ok(now.shown.pavenum && now.checked && now.shown.Button3);
      await f.closeNotice(key === 'Space' ? 'space' : key === 'Enter' ? 'return' : 'escape');
      now = await f.state();
      assert.equal(now.notice, null, `${key} closed the notice once`);
      if (right) {
        // The next problem, its box focused and empty.
        const next = f.problem(now);
        assert.equal(now.focused, next.box);
        assert.equal(now.values[next.index], '');
        assert.equal(now.validate, 'Valider');
      } else {
        // The correction, "Suivant" focused and not pressed.
        assert.equal(now.values[index], answer);
        assert.equal(now.colours[index], f.RED);
        assert.equal(now.focused, 'Button2');
        assert.equal(now.validate, 'Suivant');
        await f.click('Button2');
      }
    }
  });
});
