// One Firefox for the whole run, headless with a profile of its own, driven
// through WebDriver BiDi, and the page in one tab of it: from file:// in a
// folder with a space and accents, or over http from a small server on
// 127.0.0.1. It acts only as a pupil does (trusted clicks and keys) and reads
// the page's state from its DOM; what to expect is left to the tests.
// With $TOLVERANE_REAL_EVENTS set, on the display and under the window manager
// of real-events, Firefox has a window that follows the real focus, and the
// clicks and keys are the X server's own, from xdotool.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {after, before} from 'node:test';
import {pathToFileURL} from 'node:url';

// puppeteer-core is installed beside the build, from the lock file here.
const require = createRequire(path.resolve(process.env.TOLVERANE_MODULES, 'package.json'));
const puppeteer = require('puppeteer-core');

export const REAL = !!process.env.TOLVERANE_REAL_EVENTS;
export const SOURCE = process.argv[2];
assert.ok(['file', 'http'].includes(SOURCE), 'usage: run.mjs file|http');
const PAGE = process.env.TOLVERANE_PAGE;
const FIREFOX = '/usr/bin/firefox-esr';
export const WIDTH = 1024;
export const HEIGHT = 768;

// The words expected, from the harnesses' one list of them.
export const french = JSON.parse(execFileSync('/usr/bin/python3',
    [new URL('../../harness/french.py', import.meta.url).pathname, '--json'], {encoding: 'utf8'}));
export const {RIGHT, WRONG, TOO_BIG} = french;
export const score = (right) => `Votre score est ${right} sur ${french.SERIES_LENGTH}.`;
export const BOXES = ['Edit1', 'Edit2', 'Edit3', 'Edit4'];
// The keypad's keys by the digit they enter; then "annuler".
export const DIGIT_KEYS = ['Button13', 'Button4', 'Button5', 'Button6', 'Button7', 'Button8',
  'Button9', 'Button10', 'Button11', 'Button12'];
export const CLEAR_KEY = 'Button14';
export const WHITE = 'rgb(255, 255, 255)';
export const RED = 'rgb(255, 0, 0)';

// What the page reported as going wrong, over the whole run.
export const errors = [];
// Paths the web server was asked for, over the whole run.
export const requests = [];
export let page;

let browser;
// A second tab, for the driver to select when the page must get the focus back.
let spare;
let server;
let folder;
let profile;
let url;
let place;
// The page that links to the exercise, as a digital workspace does.
export const LINK_PAGE = 'lien.html';

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane firefox '));
  place = path.join(folder, 'dossier élève');
  fs.mkdirSync(place);
  fs.copyFileSync(PAGE, path.join(place, 'tolverane.html'));
  if (SOURCE === 'http') {
    server = await serve(folder);
    const where = encodeURI('dossier élève/tolverane.html');
    url = `http://127.0.0.1:${server.address().port}/${where}`;
  } else {
    url = pathToFileURL(path.join(place, 'tolverane.html')).href;
  }
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane-firefox-profile-'));
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: !REAL, userDataDir: profile,
    defaultViewport: REAL ? null : {width: WIDTH, height: HEIGHT},
    args: REAL ? [`--width=${WIDTH}`, `--height=${HEIGHT}`] : [],
    extraPrefsFirefox: {
      // A French pupil's browser: the page plays in the device's language.
      'intl.accept_languages': 'fr-FR, fr',
      // Text enlarged on its own, where a run asks for it: a minimum font size.
      ...(process.env.TOLVERANE_MIN_FONT ?
        {'font.minimum-size.x-western': Number(process.env.TOLVERANE_MIN_FONT)} : {}),
      // The driver would have Firefox take itself as focused whatever the window.
      ...(REAL ? {'focusmanager.testmode': false} : {}),
    },
  });
  spare = await browser.newPage();
  page = await browser.newPage();
  if (REAL) await activateWindow();
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
});

after(async () => {
  await browser?.close();
  if (server) await new Promise((done) => server.close(done));
  for (const made of [profile, folder]) {
    if (made) fs.rmSync(made, {recursive: true, force: true});
  }
});

// Plain files from the folder, as any static host serves them.
export function serve(root) {
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const wanted = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!wanted.startsWith(root + path.sep) || !fs.existsSync(wanted) ||
        !fs.statSync(wanted).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'content-type': 'text/html; charset=utf-8'});
    fs.createReadStream(wanted).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

export const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits until `check` holds, for two seconds or so; `why` says what was seen.
export async function until(check, why) {
  for (let i = 0; i < 80; i++) {
    if (await check()) return;
    await pause(25);
  }
  assert.fail(await why());
}

// A fresh page, playable; `query` added to its address.
export async function open(query = '') {
  await page.goto(url + query);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
      {timeout: 10000});
  if (REAL) await page.evaluate(countEvents);
}

// Real events reach the page in their own time: the page counts those it gets,
// and the moves of the focus they make.
function countEvents() {
  window.seen = {keys: 0, clicks: 0};
  for (const type of ['keydown', 'keyup', 'focus']) {
    window.addEventListener(type, () => window.seen.keys++, true);
  }
  window.addEventListener('click', () => window.seen.clicks++, true);
}

const seen = () => page.evaluate(() => window.seen);

const xdotool = (...args) => execFileSync('xdotool', args, {encoding: 'utf8'}).trim();

// Firefox's window, found by its process and given the focus.
async function activateWindow() {
  let window = '';
  for (let i = 0; i < 100 && !window; i++) {
    try {
      window = xdotool('search', '--onlyvisible', '--pid', String(browser.process().pid));
    } catch {
      await pause(100);
    }
  }
  assert.ok(window, 'Firefox has a window');
  xdotool('windowactivate', '--sync', window.split('\n')[0]);
}

// A real click in the middle of the element, once the page got it.
async function clickOnScreen(id) {
  const {x, y} = await page.evaluate((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    const scale = window.devicePixelRatio;
    return {x: Math.round((window.mozInnerScreenX + r.left + r.width / 2) * scale),
      y: Math.round((window.mozInnerScreenY + r.top + r.height / 2) * scale)};
  }, id);
  const before = (await seen()).clicks;
  xdotool('mousemove', String(x), String(y));
  xdotool('click', '1');
  await until(async () => (await seen()).clicks > before,
      () => `the click on ${id} never reached the page`);
}

const X_KEYS = {Enter: 'Return', Space: 'space'};

// Real keys, once the page got `count` of their presses, releases and moves of
// the focus, or a moment later: a key the browser's own controls take never
// reaches it.
async function keysOnScreen(args, count) {
  const before = (await seen()).keys;
  xdotool(...args);
  for (let i = 0; i < 40 && (await seen()).keys < before + count; i++) await pause(25);
}

// The page reached by a link in the same tab, which has a page before it in
// its history, as when a pupil comes from a digital workspace.
export async function openByLink() {
  fs.writeFileSync(path.join(place, LINK_PAGE),
      '<!doctype html><title>ENT</title><link rel="icon" href="data:,">' +
      '<a id="link" href="tolverane.html">exercice</a>');
  await page.goto(new URL(LINK_PAGE, url).href);
  await Promise.all([page.waitForNavigation(), page.click('#link')]);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
      {timeout: 10000});
}

// Waits for the page to finish a press: it gives the focus a moment after the
// drill is done. A press stays running while its notice is open.
export async function settle() {
  for (let i = 0; i < 200; i++) {
    const busy = await page.evaluate(() =>
      document.documentElement.hasAttribute('data-busy') && !document.getElementById('notice'));
    if (!busy) return;
    await pause(25);
  }
  assert.fail(`the page stayed busy; it reported: ${errors.join(' / ') || 'nothing'}`);
}

// Everything the tests look at, read at once.
export async function state() {
  await settle();
  return page.evaluate((boxes, ok) => {
    const element = (id) => document.getElementById(id);
    const inputs = boxes.map(element);
    const active = document.activeElement;
    const notice = element('notice');
    const shown = (id) => {
      const e = element(id);
      return !!e && e.getClientRects().length > 0 && getComputedStyle(e).opacity !== '0';
    };
    return {
      values: inputs.map((b) => b.value),
      editable: inputs.filter((b) => !b.readOnly).map((b) => b.id),
      colours: inputs.map((b) => getComputedStyle(b).backgroundColor),
      focused: active && active !== document.body ? (active.id || active.closest('[id]').id) :
                                                    null,
      notice: notice ? notice.querySelector('p').textContent : null,
      onOk: !!notice && notice.contains(active) && active.textContent === ok,
      validate: element('Button2').textContent,
      shown: Object.fromEntries(['Button1', 'Button2', 'Button3', 'pavenum'].map((id) =>
        [id, shown(id)])),
      checked: element('appear').querySelector('input').checked,
    };
  }, BOXES, french.OK);
}

// The one box to fill, and the number it needs: a/b = c/d, three of them known.
export function problem(now) {
  assert.equal(now.editable.length, 1, `one box to fill: ${JSON.stringify(now)}`);
  const box = now.editable[0];
  const [a, b, c, d] = now.values.map((v) => (v === '' ? null : Number(v)));
  let answer;
  if (a === null) answer = (b * c) / d;
  else if (b === null) answer = (a * d) / c;
  else if (c === null) answer = (a * d) / b;
  else answer = (b * c) / a;
  assert.ok(Number.isInteger(answer), `a whole answer: ${now.values}`);
  return {box, index: BOXES.indexOf(box), answer: String(answer)};
}

export async function click(id) {
  if (REAL) await clickOnScreen(id);
  else await page.click(`#${id}`);
}

// Firefox's driver sends its keys into the page even while the browser's own
// controls have the focus, where a pupil's keys would go: a Tab that takes the
// focus out of the page leaves the page without the window's focus for good.
// Past the browser's controls, a pupil's Tab comes back into the page with the
// window's focus; the driver can only give that focus back by having another
// tab selected, then the page's again.
async function focusBack() {
  if (await page.evaluate(() => document.hasFocus())) return;
  await spare.bringToFront();
  await page.bringToFront();
  await until(() => page.evaluate(() => document.hasFocus()),
      () => 'the page did not get the focus back');
}

export async function press(key, {shift = false} = {}) {
  if (REAL) {
    const name = X_KEYS[key] ?? key;
    await keysOnScreen(['key', shift ? `shift+${name}` : name], 1);
    return;
  }
  if (key === 'Tab') await focusBack();
  if (shift) await page.keyboard.down('Shift');
  // WebDriver BiDi names the space bar by its character.
  await page.keyboard.press(key === 'Space' ? ' ' : key);
  if (shift) await page.keyboard.up('Shift');
}

export async function type(text) {
  if (REAL) await keysOnScreen(['type', '--delay', '20', text], 2 * text.length);
  else await page.keyboard.type(text);
}

// A number entered on the on-screen keypad, key by key.
export async function keypad(number) {
  for (const digit of number) await click(DIGIT_KEYS[Number(digit)]);
}

// Tab until the control has the focus.
export async function tabTo(id) {
  for (let i = 0; i < 20; i++) {
    if ((await state()).focused === id) return;
    await press('Tab');
  }
  assert.fail(`Tab never reached ${id}`);
}

// Text put on the clipboard by a copy in the page, then pasted where the
// focus is, with the keys a pupil uses.
export async function paste(text) {
  await page.evaluate((text) => {
    document.addEventListener('copy', (event) => {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    }, {once: true});
  }, text);
  for (const letter of ['c', 'v']) {
    await page.keyboard.down('Control');
    await page.keyboard.press(letter);
    await page.keyboard.up('Control');
  }
}

const CLOSINGS = {click: null, return: 'Enter', space: 'Space', escape: 'Escape'};

// The open notice says `text`; closed with its OK button or a key, which it
// must have the focus for.
export async function expectNotice(text, how = 'click') {
  const now = await state();
  assert.equal(now.notice, text);
  assert.ok(now.onOk, `the notice's OK has the focus, not ${now.focused}`);
  await closeNotice(how);
}

// Closes the open notice with its OK button or a key, and waits until it has
// left the page: a closed notice loses its id at once, hands the focus on a
// moment later and leaves the page a moment after that; another may follow.
export async function closeNotice(how = 'click') {
  const notice = await page.$('#notice');
  assert.ok(notice, 'a notice is open');
  if (how === 'click') await click('notice-ok');
  else await press(CLOSINGS[how]);
  for (let i = 0; i < 80; i++) {
    if (await notice.evaluate((n) => !n.isConnected)) return;
    await pause(25);
  }
  assert.fail(`the notice stayed open after ${how}`);
}

// A picture of the page, where the run is asked for them.
export async function shot(name) {
  const into = process.env.TOLVERANE_SHOTS;
  if (!into) return;
  await page.screenshot({path: path.join(into, `firefox-${SOURCE}-${WIDTH}x${HEIGHT}${name}.png`)});
}
