// The package's page played inside a learning platform in Firefox, through
// WebDriver BiDi: the same scenarios as the WebDriver run in Chromium and
// WebKit (scenarios.json), judged by the platform's side (site/checks.js).
// One browser for all of them; the recorder's tab opens each platform.
// Usage: node run.mjs, with $TOLVERANE_PACKAGE the built package,
// $TOLVERANE_LMS_MODULES where scorm-again is installed and $TOLVERANE_MODULES
// where puppeteer-core is.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';

const require = createRequire(path.resolve(process.env.TOLVERANE_MODULES, 'package.json'));
const puppeteer = require('puppeteer-core');

const here = path.dirname(new URL(import.meta.url).pathname);
const scenarios = JSON.parse(fs.readFileSync(path.join(here, 'scenarios.json'), 'utf8'));
const french = JSON.parse(execFileSync('/usr/bin/python3',
    [path.join(here, '..', '..', 'harness', 'french.py'), '--json'], {encoding: 'utf8'}));
// Where in a series the wrong answers go, the first so many of these.
const WRONG_AT = [1, 4, 7, 9, 2, 5, 8, 0, 3, 6];
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

let folder;
let profile;
let server;
let base;
let browser;
let recorder;
const errors = [];

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'text/xml',
  '.xsd': 'text/xml'};

function serve(root) {
  const server = http.createServer((request, response) => {
    const wanted = path.join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!wanted.startsWith(root + path.sep) || !fs.existsSync(wanted) ||
        !fs.statSync(wanted).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'content-type': TYPES[path.extname(wanted)] ?? 'text/plain'});
    fs.createReadStream(wanted).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane lms '));
  fs.cpSync(path.join(here, 'site'), folder, {recursive: true});
  fs.mkdirSync(path.join(folder, 'scorm-again'));
  fs.copyFileSync(path.join(process.env.TOLVERANE_LMS_MODULES,
      'node_modules/scorm-again/dist/scorm12.min.js'), path.join(folder, 'scorm-again/scorm12.min.js'));
  fs.mkdirSync(path.join(folder, 'package'));
  execFileSync('/usr/bin/python3', ['-m', 'zipfile', '-e', process.env.TOLVERANE_PACKAGE,
    path.join(folder, 'package')]);
  server = await serve(folder);
  base = `http://127.0.0.1:${server.address().port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane-firefox-profile-'));
  browser = await puppeteer.launch({
    browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true,
    userDataDir: profile, defaultViewport: {width: 1100, height: 700},
    // A French pupil's browser: the page plays in the device's language.
    extraPrefsFirefox: {'intl.accept_languages': 'fr-FR, fr'},
  });
  recorder = await browser.newPage();
  await recorder.goto(base + 'recorder.html');
});

after(async () => {
  await browser?.close();
  if (server) await new Promise((done) => server.close(done));
  for (const made of [profile, folder]) {
    if (made) fs.rmSync(made, {recursive: true, force: true});
  }
});

async function waitFor(what, check) {
  for (let i = 0; i < 200; i++) {
    if (await check()) return;
    await pause(25);
  }
  assert.fail(`waited in vain for ${what}`);
}

// The window a press in `opener` opens.
async function opened(opener, selector) {
  const popup = new Promise((done) => opener.once('popup', done));
  await opener.click(selector);
  const page = await popup;
  page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  return page;
}

// The frame or window that holds the page, once it is playable.
async function pageIn(holder, frames) {
  let frame;
  await waitFor('the page', async () => {
    frame = holder.frames().find((f) => f.url().endsWith('/package/tolverane.html'));
    return frame && await frame.evaluate(() =>
      document.documentElement.dataset.ready === 'true').catch(() => false);
  });
  assert.equal(frame.parentFrame() ? frames : 0, frames);
  return frame;
}

async function settle(frame) {
  await waitFor('the page to settle', () => frame.evaluate(() =>
    !(document.documentElement.hasAttribute('data-busy') && !document.getElementById('notice'))));
}

async function notice(frame) {
  await settle(frame);
  return frame.evaluate(() => document.getElementById('notice')?.querySelector('p').textContent ?? null);
}

async function closeNotice(frame) {
  // A closed notice loses its id at once; another may open after it.
  await frame.evaluate(() => {
    document.getElementById('notice').dataset.closed = 'soon';
  });
  await frame.click('#notice-ok');
  await waitFor('the notice to close', () => frame.evaluate(() =>
    !document.querySelector('#notice[data-closed]')));
  await settle(frame);
}

// A whole series, wrong at the first `wrong` of WRONG_AT; ends on the score's
// notice, open.
async function play(frame, wrong) {
  await frame.click('#Button1');
  for (let question = 0; question < french.SERIES_LENGTH; question++) {
    await settle(frame);
    const boxes = await frame.evaluate(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((n) => {
      const b = document.getElementById(n);
      return [n, b.value, b.readOnly];
    }));
    const [box] = boxes.filter(([, , readOnly]) => !readOnly).map(([name]) => name);
    const [a, b, c, d] = boxes.map(([, v]) => (v === '' ? null : Number(v)));
    const answer = a === null ? b * c / d : b === null ? a * d / c : c === null ? a * d / b :
                                                                                   b * c / a;
    const right = !WRONG_AT.slice(0, wrong).includes(question);
    await frame.type(`#${box}`, right ? String(answer) : '0');
    await frame.click('#Button2');
    assert.equal(await notice(frame), right ? french.RIGHT : french.WRONG);
    await closeNotice(frame);
    if (question === french.SERIES_LENGTH - 1) break;
    if (!right) await frame.click('#Button2');
  }
  assert.equal(await notice(frame), `Votre score est ${french.SERIES_LENGTH - wrong} sur 10.`);
}

async function windowClosed(page, what) {
  await waitFor(what, () => page.isClosed());
}

// The series of one session, then the way the pupil leaves it.
async function playSession(scenario, series, leave, platform, holder, frame) {
  for (const [index, wrong] of series.entries()) {
    await play(frame, wrong);
    // Told while the score is still on the screen.
    await waitFor(`series ${index + 1} reported while its score is shown`, () =>
      recorder.evaluate((s, n) => lmsReported(s, n), scenario, index + 1));
    if (leave === 'close' && index === series.length - 1) break;
    await closeNotice(frame);
    if (scenario.aside && index === 0) {
      // The tab put aside in the back/forward cache, then shown again.
      await frame.evaluate(() => ['pagehide', 'pageshow'].forEach((type) =>
        window.dispatchEvent(new PageTransitionEvent(type, {persisted: true}))));
    }
  }
  if (leave === 'quit') {
    await frame.click('#Button3');
    if (scenario.frames === 0 || scenario.popup) {
      // A window a script opened closes itself; so does Moodle's player,
      // around the page's frame.
      await windowClosed(holder, 'Quitter to close the page\'s window');
    } else {
      // The course's tab stays, with one line where the page was.
      await waitFor('the page to close', () => frame.evaluate(() =>
        document.getElementById('closed') !== null));
      assert.deepEqual(await frame.evaluate(() =>
        [document.body.innerText.trim(), document.body.children.length]),
      [`${french.CLOSED} ${french.RESTART}`, 1]);
      if (process.env.TOLVERANE_SHOTS) {
        await platform.screenshot({path: path.join(process.env.TOLVERANE_SHOTS,
            `lms-quit-firefox-${fs.readdirSync(process.env.TOLVERANE_SHOTS).length}.png`)});
      }
    }
    assert.equal(platform.isClosed(), false);
  }
}

for (const scenario of scenarios) {
  test(scenario.name, async () => {
    let query = `lms.html?api=${scenario.api}&frames=${scenario.frames}`;
    // The same server under another name is another origin.
    if (scenario.foreign) query += `&foreign=${base.replace('127.0.0.1', 'localhost')}`;
    if (scenario.attempt) query += `&attempt=${scenario.attempt}`;
    if (scenario.popup) query += '&popup=course';
    await recorder.evaluate((url) => {
      platformUrl = url;
    }, base + query);
    const platform = await opened(recorder, '#open');
    let holder = platform;
    if (scenario.frames === 0 || scenario.popup) {
      await platform.waitForSelector('#launch');
      holder = await opened(platform, '#launch');
    }
    let frame = await pageIn(holder, scenario.frames);
    if (scenario.api === 'late') {
      // The page started with no interface to find; it comes 3 s later.
      assert.equal(await recorder.evaluate(() => lmsApiReady), false);
      for (let i = 0; i < 400 && !await recorder.evaluate(() => lmsApiReady); i++) await pause(25);
      assert.ok(await recorder.evaluate(() => lmsApiReady), 'the late interface never came');
      assert.equal(await recorder.evaluate(() => lmsRecord.length), 0);
    }
      const sessions = [scenario.series].concat(scenario.again ? [scenario.again] : []);
    for (const [session, series] of sessions.entries()) {
      if (session) {
        // "Recommencer" reloads the page in the platform's frame: the same
        // attempt, a second session. The closed page forgets it was playable,
        // so only the new one is waited for.
        await frame.evaluate(() => delete document.documentElement.dataset.ready);
        await frame.click('#restart');
        frame = await pageIn(holder, scenario.frames);
      }
      await playSession(scenario, series, session + 1 < sessions.length ? 'quit' : scenario.leave,
          platform, holder, frame);
    }
  // Closing the tab once it has finished, or to finish.
    for (const page of [holder, platform]) {
      if (!page.isClosed()) await page.close();
    }
    // A slow machine may give the closed window's last calls a moment later.
    let problems;
    for (let i = 0; i < 40; i++) {
      problems = await recorder.evaluate((s) => lmsVerdict(s), scenario);
      if (problems.length === 0) break;
      await pause(50);
    }
    const summary = await recorder.evaluate(() => lmsSummary());
    console.log(`firefox: ${scenario.name}: ${JSON.stringify(summary)}`);
    assert.deepEqual(problems, [], JSON.stringify(await recorder.evaluate(() => lmsRecord)));
  });
}

test('no page error', () => {
  assert.deepEqual(errors, []);
});
