// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the visitor (a Russian one) keeps is lost: a save is in the store when the instrument
// shows it saved (the tab closed at that moment keeps it), "Load memory…" asks before it replaces
// the memory and offers the current one for download, and a new build published in place runs after
// at most two reloads behind servers that let the browser cache files (max-age or Last-Modified
// only), never a mix of two builds, the memory kept.
//   VAREK_SITE (build-web/site), VAREK_SIM, VAREK_DISK and the worker's writer (VAREK_WORKER_SCRIPT,
//   VAREK_WORKER_TEMPLATE) come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, play, serveSite, settle } from './serve.mjs';

const site = process.env.VAREK_SITE;
const SAVE = 'tick F R*5 F R F L F F F F R F L*2 F L';  // up to "Записать в таблицу?"; F then saves
let server, address, browser;

before(async () => {
  ({ server, address } = await serveSite(site));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

function scratch(name) { return fs.mkdtempSync(path.join(os.tmpdir(), `varek-${name}-`)); }

// The display varek-sim shows after `script` on a fresh image, as the page's display memory holds it.
function simDisplay(script) {
  const dir = scratch('sim');
  execFileSync(process.env.VAREK_DISK, ['create', path.join(dir, 'eeprom.bin'), '--size', '32K']);
  const hex = execFileSync(process.env.VAREK_SIM, ['--dir', dir, '--keys', script, '--hex'], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true });
  return Array.from(Buffer.from(hex.replace(/\s+/g, ''), 'hex'));
}

// The records the page's list of stored traces shows.
async function recordCount(page) {
  if (await page.locator('#traces').isHidden()) await page.click('#traces-button');
  await page.waitForFunction(() => document.getElementById('trace-list').textContent !== '');
  return page.locator('#trace-list .record').count();
}

async function openIn(context, at = address) {
  const page = await context.newPage();
  await page.goto(at);
  await settle(page);
  return page;
}

test('a tab closed the moment the instrument shows the save keeps the record (5 of 5)', async () => {
  const saved = simDisplay(`${SAVE} F`);
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({ locale: 'ru-RU' });
    const page = await openIn(context);
    await play(page, SAVE);
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((expected) => {
      const shown = window.varekPage.display();
      return expected.every((byte, k) => shown[k] === byte);
    }, saved, { polling: 'raf', timeout: 30000 });
    await page.close();
    const again = await openIn(context);
    assert.equal(await recordCount(again), 1, `save ${i + 1}`);
    await context.close();
  }
});

test('"Load memory…" asks first, offers the current memory for download, and replaces only when told', async () => {
  const context = await browser.newContext({ acceptDownloads: true, locale: 'ru-RU' });
  const page = await openIn(context);
  await play(page, `${SAVE} F`);
  const folder = scratch('load');
  const other = path.join(folder, 'other.bin');
  execFileSync(process.env.VAREK_DISK, ['create', other, '--size', '32K']);
  await page.setInputFiles('#image-file', other);
  const dialog = page.locator('#replace-memory');
  await dialog.waitFor();
  assert.match(await dialog.textContent(), /«other\.bin».*записей в ней: 1/);
  // The current memory, downloaded from the question, is the one with the record.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#replace-memory-download')]);
  const kept = path.join(folder, 'kept.bin');
  await download.saveAs(kept);
  assert.match(execFileSync(process.env.VAREK_DISK, ['check', kept], { encoding: 'utf8' }), /, 1 trace record, /);
  assert.ok(await dialog.isVisible(), 'the question stays after the download');
  await page.click('#replace-memory-cancel');
  await page.waitForTimeout(300);
  assert.equal(await recordCount(page), 1, 'cancelled: the record stays');
  // Escape cancels as well; "Replace" replaces.
  await page.setInputFiles('#image-file', other);
  await dialog.waitFor();
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  await page.setInputFiles('#image-file', other);
  await dialog.waitFor();
  await Promise.all([page.waitForEvent('load'), page.click('#replace-memory-replace')]);
  await settle(page);
  assert.equal(await recordCount(page), 0, 'replaced: no record');
  await context.close();
});

// Publishes the site in `folder` as the build does: the worker written from the files beside it.
function writeWorker(folder) {
  execFileSync('cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${process.env.VAREK_WORKER_TEMPLATE}`, '-P',
                         process.env.VAREK_WORKER_SCRIPT]);
}

const shownVersion = (page) => page.textContent('#version');

for (const [server, headers] of [
  ['max-age=600', () => ({ 'Cache-Control': 'max-age=600' })],
  ['Last-Modified only', (file) => ({ 'Last-Modified': new Date(fs.statSync(file).mtimeMs - 86400000).toUTCString() })],
]) {
  test(`a build published in place runs after two reloads behind a server sending ${server}`, async () => {
    const folder = scratch('published');
    fs.cpSync(site, folder, { recursive: true });
    const served = await serveSite(folder, headers);
    const context = await browser.newContext({ locale: 'ru-RU' });
    try {
      const page = await openIn(context, served.address);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await play(page, `${SAVE} F`);
      const old = await shownVersion(page);
      const version = path.join(folder, 'version.js');
      const oldVersion = fs.readFileSync(version);
      // Half published: the new worker is out, one of its files is still the old build's. The worker
      // in charge stays, the page runs the old build whole and says nothing of a new one.
      fs.writeFileSync(version, "const VAREK_VERSION = 'next';\n");
      writeWorker(folder);
      fs.writeFileSync(version, oldVersion);
      for (let reload = 0; reload < 2; ++reload) {
        await page.reload();
        await settle(page);
        await page.waitForTimeout(1500);
        assert.equal(await shownVersion(page), old);
        assert.equal(await page.textContent('#message'), '');
      }
      // Published whole: after at most two reloads the new build runs, and the page said so first.
      fs.writeFileSync(version, "const VAREK_VERSION = 'next';\n");
      let reloads = 0;
      let told = false;
      while (!(await shownVersion(page)).includes('next') && reloads < 2) {
        await page.reload();
        await settle(page);
        ++reloads;
        if ((await shownVersion(page)).includes('next')) break;
        await page.waitForFunction(() => document.getElementById('message').textContent !== '', null,
                                   { timeout: 20000 });
        told = /новая версия/.test(await page.textContent('#message'));
      }
      assert.match(await shownVersion(page), /next/, `after ${reloads} reloads`);
      assert.ok(told, 'the page said a new version is there before it ran');
      assert.equal(await recordCount(page), 1, 'the memory is kept');
    } finally {
      await context.close();
      served.server.close();
      fs.rmSync(folder, { recursive: true });
    }
  });
}
