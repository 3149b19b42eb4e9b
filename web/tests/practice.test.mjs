// Practice in the page, in Debian's headless Chromium: a link opens the exercise varek-sim opens for
// the same level and seed, its line is the one measured, the true answers are judged correct, and the
// line is revealed.
//   VAREK_SITE (build-web/site) and VAREK_SIM come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import { launchChromium, serveSite } from './serve.mjs';

const site = process.env.VAREK_SITE;
let server, address, browser;

before(async () => {
  ({ server, address } = await serveSite(site));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const sim = (...args) => execFileSync(process.env.VAREK_SIM, args, { encoding: 'utf8' });

test('a practice link opens the exercise varek-sim opens, and judges and reveals it', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address + '#practice=1-5');
  await page.waitForSelector('#practice:not([hidden]) .practice-answer');
  assert.match(await page.textContent('#practice-heading'), /1 · 5/);

  await page.click('#practice-reveal');
  assert.equal(await page.textContent('#practice-line'), sim('--practice', '1-5', '--reveal'));

  // The true distance, as the simulator judges it, is correct in the page too.
  const verdicts = JSON.parse(sim('--practice', '1-5', '--answer', '0'));
  const truth = String(verdicts[0].truth);
  await page.fill('.practice-answer', truth);
  await page.click('#practice-questions button');
  await page.waitForSelector('.practice-verdict.correct');
  await page.fill('.practice-answer', String(Number(truth) * 1.1));
  await page.click('#practice-questions button');
  await page.waitForSelector('.practice-verdict.wrong');
  assert.deepEqual(errors, []);
  await context.close();
});
