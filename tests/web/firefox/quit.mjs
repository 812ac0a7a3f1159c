// "Quitter" in a tab the page may not close: reached by a link, with a page
// before it in its history. One line stays, never a blank page, and it starts
// the exercise afresh.

import assert from 'node:assert/strict';
import path from 'node:path';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

describe('Quitter', () => {
  test('in a tab with history: the tab stays, with one line and a way back', async () => {
    await f.openByLink();
    assert.ok(await f.page.evaluate(() => history.length) > 1);
    await f.click('Button1');
    await f.settle();
    await f.click('Button3');
    await f.page.waitForFunction(() => document.getElementById('restart') !== null,
        {timeout: 5000});
    assert.equal(f.page.isClosed(), false);
    assert.deepEqual(await f.page.evaluate(() => ({
      text: document.body.innerText.trim(),
      controls: Array.from(document.querySelectorAll('button, input'), (e) => e.id),
      focused: document.activeElement.id,
      title: document.title,
    })), {text: `${f.french.CLOSED} ${f.french.RESTART}`, controls: ['restart'],
      focused: 'restart', title: f.french.TITLE});
    if (process.env.TOLVERANE_SHOTS) {
      await f.page.screenshot({path: path.join(process.env.TOLVERANE_SHOTS,
          `quit-firefox-${f.SOURCE}.png`)});
    }
    await Promise.all([f.page.waitForNavigation(), f.click('restart')]);
    await f.page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
        {timeout: 10000});
    await f.click('Button1');
    assert.equal((await f.state()).shown.Button2, true);
  });
});
