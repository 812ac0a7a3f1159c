// "Nouvelle série" leaves the keyboard's reach the moment a series starts:
// Tab and Shift+Tab right after it never reach it, and a press where it stood
// does nothing.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

// The button hidden in the moment after it was pressed is what is tested: the
// walk must be over well within that moment, a second.
const MOMENT_MS = 900;

describe('"Nouvelle série" once hidden', () => {
  test('Tab and Shift+Tab right after it never reach it; a press there does nothing',
      async () => {
        await f.open();
        // Every control the focus touches, however briefly.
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
        const now = await f.state();
        const {box, index} = f.problem(now);
        assert.equal(now.focused, box);
        // Back past the first box, where "Nouvelle série" stands in the tab
        // order, and forth again; then a press where it stood.
        for (let i = 0; i <= index; i++) await f.press('Tab', {shift: true});
        for (let i = 0; i <= index; i++) await f.press('Tab');
        await f.page.mouse.click(place.x, place.y);
        const took = Date.now() - start;
        const touched = await f.page.evaluate(() => window.touched);
        assert.ok(!touched.includes('Button1'), `the focus went through ${touched.join(', ')}`);
        const after = await f.state();
        assert.deepEqual(after.values, now.values, 'the series did not start again');
        assert.equal(after.notice, null);
        assert.ok(!after.shown.Button1);
        assert.ok(took < MOMENT_MS, `the walk took ${took} ms, too long to test the moment after`);
      });
});
