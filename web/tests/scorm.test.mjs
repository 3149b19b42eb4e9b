// SPDX-License-Identifier: GPL-3.0-or-later
// The page packed for a learning platform (varek-sim --scorm-package) and run as a platform runs it:
// scorm-again's SCORM 1.2 runtime as window.API in the platform's page, the package's launch address
// from its manifest in a frame. The name comes from the platform; the score, the status and one
// interaction per question the platform records equal the verdicts.
//   VAREK_SITE (build-web/site) and VAREK_SIM come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, serveSite } from './serve.mjs';

const sim = (...args) => execFileSync(process.env.VAREK_SIM, args, { encoding: 'utf8' });
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-scorm-'));
let server, address, browser;

// An exam of two exercises: one generated, one on a line file beside the exercise file.
function makePackage() {
  const source = path.join(scratch, 'source');
  fs.mkdirSync(path.join(source, 'lines'), { recursive: true });
  fs.writeFileSync(path.join(source, 'lines', 'short.toml'), 'name = "Short"\n[[input1]]\nkind = "short"\nat_m = 300\n');
  fs.writeFileSync(path.join(source, 'exam.toml'),
                   'title_en = "Test 1"\nmode = "exam"\n[[exercise]]\nlevel = 1\nseed = 5\n' +
                   '[[exercise]]\nline = "lines/short.toml"\n[[exercise.question]]\nask = "fault"\ntruth_m = 300\n' +
                   '[[exercise.question]]\nask = "kind"\ntruth = "short"\n');
  const zip = path.join(scratch, 'package.zip');
  sim('--scorm-package', path.join(source, 'exam.toml'), '--site', process.env.VAREK_SITE, '--out', zip);
  const platform = path.join(scratch, 'platform');
  execFileSync('python3', ['-m', 'zipfile', '-e', zip, path.join(platform, 'course')]);
  fs.copyFileSync(new URL('./node_modules/scorm-again/dist/scorm12.min.js', import.meta.url), path.join(platform, 'scorm12.js'));
  const manifest = fs.readFileSync(path.join(platform, 'course', 'imsmanifest.xml'), 'utf8');
  const launch = /adlcp:scormtype="sco" href="([^"]+)"/.exec(manifest)[1].replace(/&amp;/g, '&');
  fs.writeFileSync(path.join(platform, 'index.html'), `<!DOCTYPE html><meta charset="utf-8">
<script src="scorm12.js"></script>
<script>
  window.API = new Scorm12API({ autocommit: false, logLevel: 5 });
  window.API.loadFromJSON({ core: { student_id: '17', student_name: 'Petrova, Anna' } });
</script>
<iframe id="lesson" src="course/${launch}" style="width:1000px;height:900px"></iframe>`);
  return { platform, manifest };
}

before(async () => {
  const { platform } = makePackage();
  ({ server, address } = await serveSite(platform));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the package holds the page, the exercise file, its line file and a SCORM 1.2 manifest', () => {
  const { manifest } = makePackage();
  assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
  assert.match(manifest, /href="index\.html\?scorm=1#practice=exercises\/exam\.toml"/);
  for (const file of ['index.html', 'varek.wasm', 'page.js', 'exercises/exam.toml', 'exercises/lines/short.toml'])
    assert.match(manifest, new RegExp(`<file href="${file.replace('.', '\\.')}"/>`), file);
});

test('under scorm-again the platform records the name, the score and one interaction per question', async () => {
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(address);
  const lesson = page.frameLocator('#lesson');
  await lesson.locator('#practice:not([hidden]) .practice-answer').first().waitFor();
  assert.equal(await lesson.locator('#practice-learner').inputValue(), 'Petrova, Anna');

  // Exercise 1 right; exercise 2: the distance right, the kind wrong.
  const end = String(JSON.parse(sim('--practice', '1-5', '--answer', '0'))[0].truth);
  await lesson.locator('.practice-answer').fill(end);
  await lesson.locator('.practice-answer-button').click();
  await lesson.locator('#practice-choice').selectOption('1');
  await lesson.locator('.practice-answer').nth(1).waitFor();
  await lesson.locator('.practice-answer').first().fill('300,5');
  await lesson.locator('.practice-answer-button').first().click();
  await lesson.locator('.practice-answer').nth(1).selectOption('open');
  await lesson.locator('.practice-answer-button').nth(1).click();
  const recorded = () => page.evaluate(() => JSON.parse(JSON.stringify(window.API.cmi)));
  let cmi = await recorded();
  assert.equal(cmi.core.lesson_status, 'incomplete');
  await lesson.locator('#practice-hand-in').click();
  await lesson.locator('.practice-verdict.wrong').waitFor();

  cmi = await recorded();
  assert.equal(cmi.core.student_name, 'Petrova, Anna');
  assert.equal(cmi.core.score.raw, '2');
  assert.equal(cmi.core.score.max, '3');
  assert.equal(cmi.core.lesson_status, 'completed');
  const interactions = Object.values(cmi.interactions.childArray ?? cmi.interactions);
  const rows = interactions.filter((i) => i && i.id).map((i) => [i.id, i.type, i.student_response, i.result]);
  assert.deepEqual(rows, [
    ['exercise-1-question-1', 'numeric', Number(end).toFixed(3), 'correct'],
    ['exercise-2-question-1', 'numeric', '300.500', 'correct'],
    ['exercise-2-question-2', 'choice', 'open', 'wrong'],
  ]);
  for (const interaction of interactions.filter((i) => i && i.id)) assert.match(interaction.latency, /^\d{2,4}:\d{2}:\d{2}/);
  assert.deepEqual(errors, []);
  await context.close();
});
