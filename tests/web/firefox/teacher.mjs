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
import {execFileSync} from 'node:child_process';
import {after, before, describe, test} from 'node:test';
import * as f from './fixture.mjs';
import {
  answered, asked, cleanUp, elementCodes, el, expectedFirst, firstProblem, HEARD, numbers,
  openTeacher, pdfPage, prepare, printed, served, SERIES, shown, spoken, TABLES, typeAddress,
} from './teacher-tools.mjs';

before(prepare);
after(cleanUp);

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
    for (let i = 0; i < 6; i++) {
      await f.press('Tab');
      focused.push(await f.page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(focused, ['level', 'language', 'same', 'redraw', 'versions', 'address']);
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
