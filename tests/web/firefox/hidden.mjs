// "Nouvelle série" leaves the keyboard's reach the moment a series starts:
// Tab and Shift+Tab right after it never reach it, and a press where it stood
// does nothing.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

// What is tested is the moment after the press, while the hidden button still
// stands in the tree (a second): a walk that ends later proves nothing, and
// is played again.
const MOMENT_MS = 900;
const TRIES = 3;

// Starts a series from the keyboard, then walks back past the first box,
// where "Nouvelle série" stands in the tab order, and forth again, then
// presses where it stood. Gives what the focus touched, the boxes before and
// after, and how long it all took.
async function walkRightAfter() {
  await f.open();
  await f.page.evaluate(() => {
    window.touched = [];
    document.addEventListener('focusin', (event) => {
      const control = event.target.closest('[id]');
      window.touched.push(control ? control.id : event.target.tagName);
    });
  });
  const place = await f.page.evaluate(() => {
    const r = document.getElementById('Button1').getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  const start = Date.now();
  await f.press('Enter');
  const started = await f.state();
  const {box, index} = f.problem(started);
  assert.equal(started.focused, box);
  for (let i = 0; i <= index; i++) await f.press('Tab', {shift: true});
  for (let i = 0; i <= index; i++) await f.press('Tab');
  await f.page.mouse.click(place.x, place.y);
  const took = Date.now() - start;
  return {took, started, touched: await f.page.evaluate(() => window.touched),
    after: await f.state()};
}

describe('"Nouvelle série" once hidden', () => {
  test('Tab and Shift+Tab right after it never reach it; a press there does nothing',
      async () => {
        for (let tried = 1; ; tried++) {
          const {took, started, touched, after} = await walkRightAfter();
          assert.ok(!touched.includes('Button1'), `the focus went through ${touched.join(', ')}`);
          assert.deepEqual(after.values, started.values, 'the series did not start again');
          assert.equal(after.notice, null);
          assert.ok(!after.shown.Button1);
          if (took < MOMENT_MS) break;
          assert.ok(tried < TRIES, `the walk took ${took} ms each time, too long to test the ` +
              'moment after');
        }
      });
});
