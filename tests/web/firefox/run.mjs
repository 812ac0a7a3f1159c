// The page played in Firefox: one browser and one tab for the whole run, from
// file:// or over http (the argument), each job in a file of its own, and
// last, what the page reported as going wrong meanwhile.
// Usage: node run.mjs file|http, with $TOLVERANE_PAGE the
// built page and $TOLVERANE_MODULES where puppeteer-core is installed.

import assert from 'node:assert/strict';
import {test} from 'node:test';
import * as f from './fixture.mjs';
import './series.mjs';
import './notices.mjs';
import './hidden.mjs';
import './paste.mjs';
import './links.mjs';
import './result.mjs';
import './quit.mjs';

test('no page error, and nothing asked of the server but the page', () => {
  assert.deepEqual(f.errors, []);
  if (f.SOURCE === 'http') {
    // The page, whatever a link adds to its address, and the page Quitter's line links to.
    const paths = f.requests.map((request) => request.split('?')[0]);
    assert.deepEqual(new Set(paths), new Set(['/dossier%20%C3%A9l%C3%A8ve/tolverane.html',
      `/dossier%20%C3%A9l%C3%A8ve/${f.LINK_PAGE}`]));
  }
});
