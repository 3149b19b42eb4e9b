// SPDX-License-Identifier: GPL-3.0-or-later
// A #practice= link opens only what the site publishes beside the page: an exercise file by a relative
// path inside the page's folder, whose line files are such paths too. Another site's address, data:,
// a path out of the folder, and another site's line in an exercise file are refused with a sentence
// (and never fetched); a mistyped link says what a link looks like; a generated exercise shows its
// level and number in the practice panel's fields.
//   VAREK_SITE (build-web/site) comes from CTest.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, serveSite, settle } from './serve.mjs';

let folder, site, other, browser;
const foreignAsked = [];

const exercise = (line) => `title_en = "Class"\n[[exercise]]\nline = "${line}"\n`
  + '[[exercise.question]]\nask = "end"\ntruth_m = 100\n';

before(async () => {
  // The page published in a folder of the site (/class/), an exercise file and its line beside it, and a
  // file outside the folder; a second site that counts what it is asked for.
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-links-'));
  const published = path.join(folder, 'class');
  fs.cpSync(process.env.VAREK_SITE, published, { recursive: true });
  fs.copyFileSync(path.join(published, 'lines', 'factory.toml'), path.join(folder, 'outside.toml'));
  other = await serveSite(published);
  other.server.prependListener('request', (request) => foreignAsked.push(request.url));
  fs.writeFileSync(path.join(published, 'own.toml'), exercise('lines/factory.toml'));
  fs.writeFileSync(path.join(published, 'foreign-line.toml'), exercise(`${other.address}lines/factory.toml`));
  fs.writeFileSync(path.join(published, 'climbing-line.toml'), exercise('../outside.toml'));
  site = await serveSite(folder);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  site?.server.close();
  other?.server.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// The page opened at `hash`: what it says, and the practice panel's heading and fields.
async function openAt(hash) {
  const context = await browser.newContext({ locale: 'ru-RU' });
  const page = await context.newPage();
  await page.goto(`${site.address}class/${hash}`);
  await settle(page);
  await page.waitForTimeout(200);
  const shown = await page.evaluate(() => ({
    message: document.getElementById('message').textContent,
    opened: !document.getElementById('practice').hidden && document.querySelector('.practice-answer') !== null,
    level: document.getElementById('practice-level').value,
    seed: document.getElementById('practice-seed').value,
  }));
  await context.close();
  return shown;
}

test('links to files beside the page open; anything else is refused with a sentence and never fetched', async () => {
  const beside = /only files published beside the page|только файлы, опубликованные рядом со страницей/;
  const cases = [
    ['#practice=own.toml', null],
    [`#practice=${other.address}own.toml`, beside],
    [`#practice=${encodeURIComponent(other.address + 'own.toml')}`, beside],
    ['#practice=//127.0.0.1/own.toml', beside],
    [`#practice=data:text/plain,${encodeURIComponent(exercise('lines/factory.toml'))}`, beside],
    ['#practice=../outside.toml', beside],
    ['#practice=%2e%2e/outside.toml', beside],
    ['#practice=/outside.toml', beside],
    ['#practice=..\\outside.toml', beside],
    ['#practice=foreign-line.toml', beside],
    ['#practice=climbing-line.toml', beside],
    ['#practice=missing.toml', /missing\.toml: 404/],
  ];
  for (const [hash, refusal] of cases) {
    const shown = await openAt(hash);
    if (refusal) {
      assert.match(shown.message, refusal, hash);
      assert.equal(shown.opened, false, hash);
    } else {
      assert.equal(shown.message, '', hash);
      assert.equal(shown.opened, true, hash);
    }
  }
  assert.deepEqual(foreignAsked, []);
});

test('a generated exercise shows its level and number; a mistyped link says what a link looks like', async () => {
  assert.deepEqual(await openAt('#practice=2-17'), { message: '', opened: true, level: '2', seed: '17' });
  for (const hash of ['#practice=1-', '#practice=-3', '#practice=', '#practice=two', '#practice=%E0%A4%A']) {
    const shown = await openAt(hash);
    assert.match(shown.message, /#practice=2-17/, hash);
    assert.equal(shown.opened, false, hash);
  }
  // A long link is quoted in part.
  const long = await openAt(`#practice=${'x'.repeat(100000)}.toml`);
  assert.ok(long.message.length < 400, `${long.message.length} characters`);
});
