// No text a pupil can paste stops the page: a megabyte pasted into the box to
// fill is judged wrong like any other wrong text, and the series goes on.

import assert from 'node:assert/strict';
import {describe, test} from 'node:test';
import * as f from './fixture.mjs';

describe('a long paste', () => {
  test('a megabyte pasted then "Valider": judged wrong, and the series goes on', async () => {
    await f.open();
    await f.click('Button1');
    let now = await f.state();
    const {index, answer} = f.problem(now);
    await f.paste('7'.repeat(1 << 20));
    assert.notEqual((await f.state()).values[index], '', 'the paste reached the box');
    await f.click('Button2');
    await f.expectNotice(f.WRONG);
    now = await f.state();
    assert.equal(now.values[index], answer);
    assert.equal(now.colours[index], f.RED);
    assert.equal(now.focused, 'Button2');
    await f.click('Button2');
    now = await f.state();
    const next = f.problem(now);
    assert.equal(now.focused, next.box);
    await f.type(next.answer);
    await f.click('Button2');
    await f.expectNotice(f.RIGHT);
  });
});
