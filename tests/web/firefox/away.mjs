// The focus taken out of the page and brought back by the keyboard: a series
// started, Shift+Tab past the first box to the browser's own controls, Tab
// back into the boxes, a wrong answer typed and "Valider" clicked; Return then
// closes its notice, and Space the next one. Played 32 times: a fault that
// shows once in eight runs slips through them once in 70.
// With the driver's events, or with real ones where $TOLVERANE_REAL_EVENTS is
// set (see real-events). Usage: node away.mjs file|http, as run.mjs.

import assert from 'node:assert/strict';
import {test} from 'node:test';
import * as f from './fixture.mjs';

const RUNS = 32;

// Where the focus is, and whether the page has the window's focus with it.
const where = () => f.page.evaluate(() => ({
  focused: document.activeElement.id || null,
  page: document.hasFocus(),
}));

const focusUntil = (what, check) => f.until(async () => check(await where()),
    async () => `${what}: the focus stayed on ${JSON.stringify(await where())}`);

// A wrong answer typed in the box clicked, then "Valider"; `key` closes the
// notice a moment later. The correction follows, "Suivant" focused.
async function wrongAnswer(key) {
  const {box, index, answer} = f.problem(await f.state());
  await f.click(box);
  await f.type(String(Number(answer) + 1));
  await f.click('Button2');
  await f.until(async () => (await f.state()).notice === f.WRONG, () => 'no notice');
  await f.pause(300);
  await f.expectNotice(f.WRONG, key);
  const now = await f.state();
  assert.equal(now.notice, null, `${key} closed the notice once`);
  assert.equal(now.values[index], answer);
  assert.equal(now.colours[index], f.RED);
  assert.equal(now.focused, 'Button2');
  assert.equal(now.validate, f.french.NEXT);
}

test('out of the page by Shift+Tab and back by Tab: Return and Space close the notices',
    async () => {
      for (let run = 1; run <= RUNS; run++) {
        await f.open();
        await f.click('Button1');
        const {box, index} = f.problem(await f.state());
        await focusUntil('the series starts', (now) => now.focused === box);
        for (let i = 0; i <= index; i++) await f.press('Tab', {shift: true});
        await focusUntil('out of the page', (now) => !now.page);
        for (let i = 0; i < 3; i++) await f.press('Tab');
        await focusUntil(`run ${run}: back in the boxes`, (now) => f.BOXES.includes(now.focused));
        await wrongAnswer('return');
        await f.click('Button2');
        await wrongAnswer('space');
      }
    });

test('no page error', () => {
  assert.deepEqual(f.errors, []);
});
