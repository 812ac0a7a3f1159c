// What the teacher's suite in Firefox stands on: the other engines' tables
// (../teacher_test.py, ../addresses.py), the pages' places, and the ways it
// opens, types, reads QR codes and reads the sheet printed to PDF, on the
// run's one page (fixture.mjs).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync, spawnSync} from 'node:child_process';
import {pathToFileURL} from 'node:url';
import * as f from './fixture.mjs';

const suite = new URL('..', import.meta.url).pathname;
export const TABLES = JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import json, sys
sys.argv = ["x", "firefox"]
import teacher_test as t, addresses as a
print(json.dumps({"series": [[k[0], k[1], v] for k, v in t.SERIES.items()],
                  "ent": t.ENT_ADDRESSES, "understood": a.UNDERSTOOD,
                  "notUnderstood": a.NOT_UNDERSTOOD,
                  "notUnderstoodLine": t.LINK_NOT_UNDERSTOOD}))`],
{cwd: suite, encoding: 'utf8', env: {...process.env, TOLVERANE_SITE: ''}}));
export const HEARD = fs.readFileSync(new URL('../sheet_heard.js', import.meta.url), 'utf8');
export const SERIES = new Map(TABLES.series.map(([level, code, problems]) => [`${level} ${code}`,
  problems]));

export let folder, teacherUrl, served;
let server;

// The teacher's page in a folder with a space and accents, and the pupils'
// page where a digital workspace would publish it, served on 127.0.0.1.
export async function prepare() {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tolverane enseignant '));
  const place = path.join(folder, 'classe de CM2 é');
  fs.mkdirSync(place);
  fs.copyFileSync(process.env.TOLVERANE_TEACHER, path.join(place, 'enseignant.html'));
  teacherUrl = pathToFileURL(path.join(place, 'enseignant.html')).href;
  const published = path.join(folder, 'ENT école', 'classe 6e');
  fs.mkdirSync(published, {recursive: true});
  fs.copyFileSync(process.env.TOLVERANE_PAGE, path.join(published, 'fichier.html'));
  server = await f.serve(folder);
  served = `http://127.0.0.1:${server.address().port}/${encodeURI('ENT école/classe 6e/fichier.html')}`;
}

export async function cleanUp() {
  await new Promise((done) => server.close(done));
  fs.rmSync(folder, {recursive: true, force: true});
}

export const el = (id, what) => f.page.evaluate((id, what) => document.getElementById(id)[what], id, what);
export const shown = (id) => f.page.evaluate((id) =>
  document.getElementById(id).getClientRects().length > 0, id);

export async function openTeacher(query = '') {
  await f.page.goto(teacherUrl + query);
  await f.page.waitForFunction(() => !document.getElementById('form').hidden, {timeout: 30000});
}

// The address typed as a teacher types it, the box emptied first.
export async function typeAddress(address) {
  await f.page.focus('#address');
  await f.page.keyboard.down('Control');
  await f.page.keyboard.press('a');
  await f.page.keyboard.up('Control');
  await f.page.keyboard.press('Backspace');
  if (address) await f.page.keyboard.type(address);
}

// What zbarimg reads in a PNG, every code it finds.
export function decoded(png) {
  const found = spawnSync('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', png],
      {encoding: 'utf8'});
  if (found.status === 4) return [];
  assert.equal(found.status, 0, found.stderr);
  return found.stdout.split('\n').filter(Boolean);
}

export async function elementCodes(selector) {
  const png = path.join(folder, 'code.png');
  await (await f.page.$(selector)).screenshot({path: png});
  return decoded(png);
}

// The sheet printed to PDF by Firefox itself, with its page size (A4).
export async function printed() {
  const pdf = path.join(folder, 'feuille.pdf');
  await f.page.pdf({path: pdf, preferCSSPageSize: true});
  return pdf;
}

export function pdfPage(pdf, page) {
  const text = execFileSync('pdftotext', ['-raw', '-f', String(page), '-l', String(page), pdf,
    '-'], {encoding: 'utf8'});
  const prefix = path.join(folder, `page-${page}`);
  execFileSync('pdftoppm', ['-png', '-r', '150', '-f', String(page), '-l', String(page),
    '-singlefile', pdf, prefix]);
  return {text, codes: decoded(prefix + '.png')};
}

// {problem number: its numbers in the order drawn}, from text as pdftotext gives it.
export function numbers(text) {
  const problems = {};
  let current = null;
  for (const token of text.split(/\s+/).filter(Boolean)) {
    if (/^\d+\.$/.test(token)) current = problems[parseInt(token, 10)] = [];
    else if (current && /^\d+$/.test(token)) current.push(Number(token));
    else if (current && token !== '=') current = null;
  }
  return problems;
}

export const asked = (problems) => Object.fromEntries(problems.map(([boxes, hidden], q) =>
  [q + 1, boxes.filter((_, i) => i !== hidden)]));
export const answered = (problems) => Object.fromEntries(problems.map(([boxes], q) => [q + 1, boxes]));
export const spoken = (number, boxes, hidden, answers) => {
  const w = boxes.map((n, i) => (i === hidden && !answers ? 'case vide' : String(n)));
  return `${number}. ${w[0]} sur ${w[1]} égale ${w[2]} sur ${w[3]}`;
};

// The first problem the pupils' page shows for a link, its box to fill empty.
export async function firstProblem(link) {
  await f.page.goto(link);
  await f.page.waitForFunction(() => document.documentElement.dataset.ready === 'true',
      {timeout: 30000});
  if (await shown('Button1')) await f.page.click('#Button1');
  await f.page.waitForFunction(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].some((id) =>
    document.getElementById(id).value), {timeout: 10000});
  return f.page.evaluate(() => ['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) =>
    document.getElementById(id).value));
}

export const expectedFirst = (level, code) => {
  const [boxes, hidden] = SERIES.get(`${level} ${code}`)[0];
  return boxes.map((n, i) => (i === hidden ? '' : String(n)));
};
