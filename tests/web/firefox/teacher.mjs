// The teacher's page in Firefox, in the run's one browser: from file:// in a
// folder with a space and accents, its links made from addresses as digital
// workspaces give them and played by the pupils' page served on 127.0.0.1,
// both versions' QR codes read back by zbarimg from the screen and from the
// sheet printed to PDF, what a screen reader is told, the keyboard, addresses
// far too long, and the clipboard. The tables are the other engines'
// (../teacher_test.py, ../addresses.py).
// Usage: node teacher.mjs file, with $TOLVERANE_TEACHER and $TOLVERANE_PAGE the
// built pages and $TOLVERANE_MODULES where puppeteer-core is installed.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {execFileSync, spawnSync} from 'node:child_process';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import * as f from './fixture.mjs';

const suite = new URL('..', import.meta.url).pathname;
const TABLES = JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import json, sys
sys.argv = ["x", "firefox"]
import teacher_test as t, addresses as a
print(json.dumps({"series": [[k[0], k[1], v] for k, v in t.SERIES.items()],
                  "ent": t.ENT_ADDRESSES, "understood": a.UNDERSTOOD,
                  "notUnderstood": a.NOT_UNDERSTOOD,
                  "notUnderstoodLine": t.LINK_NOT_UNDERSTOOD}))`],
{cwd: suite, encoding: 'utf8', env: {...process.env, TOLVERANE_SITE: ''}}));
const HEARD = fs.readFileSync(new URL('../sheet_heard.js', import.meta.url), 'utf8');
const SERIES = new Map(TABLES.series.map(([level, code, problems]) => [`${level} ${code}`,
  problems]));

let folder, teacherUrl, server, served;

before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane enseignant '));
  const place = path.join(folder, 'classe de CM2 é');
  fs.mkdirSync(place);
  fs.copyFileSync(process.env.TOLVERANE_TEACHER, path.join(place, 'enseignant.html'));
  teacherUrl = pathToFileURL(path.join(place, 'enseignant.html')).href;
  // The pupils' page where a digital workspace would publish it.
  const published = path.join(folder, 'ENT école', 'classe 6e');
  fs.mkdirSync(published, {recursive: true});
  fs.copyFileSync(process.env.TOLVERANE_PAGE, path.join(published, 'fichier.html'));
  server = http.createServer((request, response) => {
    const wanted = path.join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (!wanted.startsWith(folder + path.sep) || !fs.existsSync(wanted) ||
        !fs.statSync(wanted).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'content-type': 'text/html; charset=utf-8'});
    fs.createReadStream(wanted).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => {
    served = `http://127.0.0.1:${server.address().port}/${encodeURI('ENT école/classe 6e/fichier.html')}`;
    done();
  }));
});

after(async () => {
  await new Promise((done) => server.close(done));
  fs.rmSync(folder, {recursive: true, force: true});
});

const el = (id, what) => f.page.evaluate((id, what) => document.getElementById(id)[what], id, what);
const shown = (id) => f.page.evaluate((id) =>
  document.getElementById(id).getClientRects().length > 0, id);

async function openTeacher(query = '') {
  await f.page.goto(teacherUrl + query);
  await f.page.waitForFunction(() => !document.getElementById('form').hidden, {timeout: 30000});
}

// The address typed as a teacher types it, the box emptied first.
async function typeAddress(address) {
  await f.page.focus('#address');
  await f.page.keyboard.down('Control');
  await f.page.keyboard.press('a');
  await f.page.keyboard.up('Control');
  await f.page.keyboard.press('Backspace');
  if (address) await f.page.keyboard.type(address);
}

// What zbarimg reads in a PNG, every code it finds.
function decoded(png) {
  const found = spawnSync('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', png],
      {encoding: 'utf8'});
  if (found.status === 4) return [];
  assert.equal(found.status, 0, found.stderr);
  return found.stdout.split('\n').filter(Boolean);
}

async function elementCodes(selector) {
  const png = path.join(folder, 'code.png');
  await (await f.page.$(selector)).screenshot({path: png});
  return decoded(png);
}

// The sheet printed to PDF by Firefox itself, with its page size (A4).
async function printed() {
  const pdf = path.join(folder, 'feuille.pdf');
  await f.page.pdf({path: pdf, preferCSSPageSize: true});
  return pdf;
}

function pdfPage(pdf, page) {
  const text = execFileSync('pdftotext', ['-raw', '-f', String(page), '-l', String(page), pdf,
    '-'], {encoding: 'utf8'});
  const prefix = path.join(folder, `page-${page}`);
  execFileSync('pdftoppm', ['-png', '-r', '150', '-f', String(page), '-l', String(page),
    '-singlefile', pdf, prefix]);
  return {text, codes: decoded(prefix + '.png')};
}

// {problem number: its numbers in the order drawn}, from text as pdftotext gives it.
function numbers(text) {
  const problems = {};
  let current = null;
  for (const token of text.split(/\s+/).filter(Boolean)) {
    if (/^\d+\.$/.test(token)) current = problems[parseInt(token, 10)] = [];
    else if (current && /^\d+$/.test(token)) current.push(Number(token));
    else if (current && token !== '=') current = null;
  }
  return problems;
}

const asked = (problems) => Object.fromEntries(problems.map(([boxes, hidden], q) =>
  [q + 1, boxes.filter((_, i) => i !== hidden)]));
const answered = (problems) => Object.fromEntries(problems.map(([boxes], q) => [q + 1, boxes]));
const spoken = (number, boxes, hidden, answers) => {
  const w = boxes.map((n, i) => (i === hidden && !answers ? 'case vide' : String(n)));
  return `${number}. ${w[0]} sur ${w[1]} égale ${w[2]} sur ${w[3]}`;
};

// The first problem the pupils' page shows for a link, its box to fill empty.
async function firstProblem(link) {
  await f.page.goto(link);
  await f.page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
      {timeout: 30000});
  if (await shown('Button1')) await f.page.click('#Button1');
  await f.page.waitForFunction(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].some((id) =>
    document.getElementById(id).value), {timeout: 10000});
  return f.page.evaluate(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) =>
    document.getElementById(id).value));
}

const expectedFirst = (level, code) => {
  const [boxes, hidden] = SERIES.get(`${level} ${code}`)[0];
  return boxes.map((n, i) => (i === hidden ? '' : String(n)));
};

describe("the teacher's page", () => {
  test('the link keeps the address given, and the pupils\' page plays it', async () => {
    await openTeacher('?niveau=cm2&serie=M4PX9W');
    for (const [address, link] of TABLES.ent) {
      await typeAddress(address);
      assert.equal(await el('link', 'value'), link, address);
      assert.equal(await el('qr-caption', 'textContent'), link);
    }
    const end = 'niveau=cm2&serie=M4PX9W';
    const other = served.replace('127.0.0.1', 'localhost');
    for (const [address, expected] of [
      [served + '?id=42&mode=eleve', `${served}?id=42&mode=eleve&${end}`],
      [served + '?id=42#document', `${served}?id=42&${end}#document`],
      [other + '?niveau=cm1&id=7', `${other}?id=7&${end}`]]) {
      await openTeacher('?' + end);
      await typeAddress(address);
      const link = await el('link', 'value');
      assert.equal(link, expected);
      assert.deepEqual(await firstProblem(link), expectedFirst('cm2', 'M4PX9W'), link);
      assert.equal(await f.page.$('#link-note'), null);
    }
  });

  test('both versions\' QR codes read back from the screen, each named', async () => {
    await openTeacher('?niveau=cm1&serie=K7QD');
    await typeAddress('https://ent.example.fr/fichier.php?id=42#doc');
    assert.equal(await shown('qr-figure-b'), false);
    await f.page.click('#versions');
    const a = 'https://ent.example.fr/fichier.php?id=42&niveau=cm1&serie=K7QD#doc';
    const b = 'https://ent.example.fr/fichier.php?id=42&niveau=cm1&serie=K7QDB#doc';
    assert.equal(await el('link', 'value'), a);
    assert.equal(await el('qr-caption', 'textContent'), 'Version A : ' + a);
    assert.equal(await el('qr-caption-b', 'textContent'), 'Version B : ' + b);
    assert.deepEqual(await elementCodes('#qr'), [a]);
    assert.deepEqual(await elementCodes('#qr-b'), [b]);
  });

  test('the sheet printed to PDF: A4, a page per version, each with its code', async () => {
    await openTeacher('?niveau=cm1&serie=K7QD');
    const address = 'https://ent.example.fr/tolverane.html';
    await typeAddress(address);
    let pdf = await printed();
    let info = execFileSync('pdfinfo', [pdf], {encoding: 'utf8'});
    assert.match(info, /Pages:\s+2\n/);
    assert.match(info, /Page size:.* pts \(A4\)\n/);
    const listed = SERIES.get('cm1 K7QD');
    const one = pdfPage(pdf, 1);
    assert.deepEqual(numbers(one.text), asked(listed));
    assert.deepEqual(one.codes, [`${address}?niveau=cm1&serie=K7QD`]);
    const two = pdfPage(pdf, 2);
    assert.match(two.text, /Corrigé/);
    assert.deepEqual(numbers(two.text), answered(listed));
    assert.deepEqual(two.codes, []);
    await f.page.click('#versions');
    pdf = await printed();
    info = execFileSync('pdfinfo', [pdf], {encoding: 'utf8'});
    assert.match(info, /Pages:\s+3\n/);
    const [pageA, pageB, answers] = [1, 2, 3].map((p) => pdfPage(pdf, p));
    assert.match(pageA.text.split(/\s+/).join(' '), /Série K7QD\. Version A\./);
    assert.match(pageB.text.split(/\s+/).join(' '), /Série K7QDB\. Version B\./);
    assert.deepEqual(pageA.codes, [`${address}?niveau=cm1&serie=K7QD`]);
    assert.deepEqual(pageB.codes, [`${address}?niveau=cm1&serie=K7QDB`]);
    assert.deepEqual(answers.codes, []);
    assert.deepEqual(numbers(answers.text.split('Version B, série K7QDB')[0]), answered(listed));
  });

  test('a screen reader hears the changes, the reason and the problems', async () => {
    await openTeacher('?niveau=cm1&serie=K7QD');
    const said = () => el('said', 'textContent');
    assert.equal(await f.page.$eval('#said', (s) => s.getAttribute('role')), 'status');
    await typeAddress('https://ent.example.fr/t.html');
    await f.page.click('#redraw');
    const code = await el('code', 'textContent');
    assert.equal(await said(), `Code de la série : ${code.split('').join(' ')}. Nouveau lien : ` +
        `https://ent.example.fr/t.html?niveau=cm1&serie=${code}`);
    const names = await f.page.evaluate(`(function () {${HEARD}})()`);
    const problems = await f.page.evaluate((code) => teacher.series('cm1', code), code);
    for (const [answers, list] of [false, true].map((a, i) => [a, names[i]])) {
      assert.deepEqual(list, problems.map((p, q) => spoken(q + 1, p.boxes, p.hidden, answers)));
    }
    // One series each, with no link to copy: "Imprimer la feuille" next in
    // reach of Tab, saying why it cannot print, when heard and when pressed.
    await openTeacher('?niveau=cm1&serie=K7QD');
    await f.page.click('#each');
    assert.equal(await f.page.$eval('#print', (b) => b.getAttribute('aria-disabled')), 'true');
    const reason = await el('print-help', 'textContent');
    assert.match(reason, /La même série pour toute la classe/);
    assert.equal(await f.page.$eval('#print', (b) => b.getAttribute('aria-describedby')),
        'print-help');
    await f.page.click('#link');
    await f.press('Tab');
    assert.equal(await f.page.evaluate(() => document.activeElement.id), 'print');
    await f.press('Enter');
    assert.equal(await said(), reason);
  });

  test('through every control by the keyboard, the link copied', async () => {
    await openTeacher('?niveau=cm1&serie=K7QD');
    await f.page.evaluate(() => document.activeElement.blur());
    const focused = [];
    for (let i = 0; i < 5; i++) {
      await f.press('Tab');
      focused.push(await f.page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(focused, ['level', 'same', 'redraw', 'versions', 'address']);
    await f.type('https://ent.example.fr/t.html');
    const code = await el('code', 'textContent');
    const link = `https://ent.example.fr/t.html?niveau=cm1&serie=${code}`;
    assert.equal(await el('link', 'value'), link);
    await f.press('Tab');
    await f.press('Tab');
    assert.equal(await f.page.evaluate(() => document.activeElement.id), 'copy');
    await f.press('Enter');
    await f.until(() => el('copied', 'textContent'), () => 'copying said nothing');
    // Firefox lets a page opened from a file write the clipboard on a key
    // press: what it holds, pasted into the address box, is the link.
    assert.equal(await el('copied', 'textContent'), 'Lien copié.');
    await typeAddress('');
    await f.page.keyboard.down('Control');
    await f.page.keyboard.press('v');
    await f.page.keyboard.up('Control');
    assert.equal(await el('address', 'value'), link);
  });

  // Firefox itself refuses an address over 1 MB (network.standard-url.max-length).
  test('addresses read as the pupils\' page reads them, up to 1,000,000 characters', async () => {
    const long = [['?niveau=cm1&serie=' + 'K'.repeat(100000), ['cm1', null]],
      ['?niveau=' + '6'.repeat(1000000) + '&serie=K7QD', ['5e', 'K7QD']]];
    for (const [query, [level, code]] of [...TABLES.notUnderstood, ...TABLES.understood,
      ...long]) {
      await openTeacher(query);
      const where = query.slice(0, 60);
      assert.equal(await el('level', 'value'), level, where);
      const drawn = await el('code', 'textContent');
      assert.match(drawn, /^[2-9A-HJKMNP-Z]{4,6}$/, where);
      if (code) assert.equal(drawn, code, where);
      const understood = TABLES.understood.some(([q]) => q === query);
      assert.equal(await shown('link-note'), !understood, where);
      if (!understood) {
        assert.equal(await el('link-note', 'textContent'), TABLES.notUnderstoodLine, where);
      }
      assert.equal(await f.page.$$eval('#injected, main b, main i', (found) => found.length), 0);
    }
  });

  test('no page error', () => {
    assert.deepEqual(f.errors, []);
  });
});
