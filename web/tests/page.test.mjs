// The page in Debian's headless Chromium: it boots to the live screen, its display equals varek-sim's
// for the same keys, a saved trace survives a reload, the downloaded image passes varek-disk check, a
// bad image is refused with check's findings while the old one stays, a second tab runs no second
// instrument, line files are refused as natively, and ten instant taps are ten steps.
//   VAREK_SITE (build-web/site), VAREK_SIM and VAREK_DISK (the native tools) come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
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

// A fresh visitor: a page of its own with its own IndexedDB.
async function openPage() {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await settle(page);
  return { context, page, errors };
}

// Waits until the instrument waits with nothing pending, twice in a row.
async function settle(page) {
  await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
  await page.waitForTimeout(60);
  await page.waitForFunction(() => window.varekPage.idle(), null, { timeout: 30000 });
}

const KEYS = { L: 'ArrowLeft', R: 'ArrowDown', F: 'ArrowRight' };

// Plays a varek-sim key script with the keyboard: a click per key, a real 100 ms per tick.
async function play(page, script) {
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const [name, count] = token.split('*');
    for (let i = 0; i < Number(count || 1); ++i) {
      if (name === 'tick') await page.waitForTimeout(120);
      else await page.keyboard.press(KEYS[name]);
      await settle(page);
    }
  }
}

async function displayHex(page) {
  const bytes = await page.evaluate(() => Array.from(window.varekPage.display()));
  const lines = [];
  for (let p = 0; p < 8; ++p)
    lines.push(bytes.slice(p * 128, p * 128 + 128).map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join(''));
  return lines;
}

// The display varek-sim shows for the same keys on a fresh image (with `options` such as --line).
function simHex(script, options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-page-'));
  execFileSync(process.env.VAREK_DISK, ['create', path.join(dir, 'eeprom.bin'), '--size', '32K']);
  const out = execFileSync(process.env.VAREK_SIM, ['--dir', dir, ...options, '--keys', script, '--hex'],
                           { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true });
  return out.trim().split('\n').map((line) => line.trim().toUpperCase());
}

test('boots to the live screen and shows what varek-sim shows for the same keys', async () => {
  for (const script of ['tick', 'tick F', 'tick F R*6 F R F', 'tick F R*5 F', 'tick F R*3 F', 'tick F L*4 F']) {
    const { context, page, errors } = await openPage();
    await play(page, script);
    assert.deepEqual(await displayHex(page), simHex(script), `keys "${script}"`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('ten instant taps are ten steps', async () => {
  const { context, page } = await openPage();
  await play(page, 'tick F');
  // Ten presses and releases in one go, before the instrument reads any of them.
  await page.evaluate(() => {
    for (let i = 0; i < 10; ++i) {
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown' }));
      window.dispatchEvent(new KeyboardEvent('keyup', { key: 'ArrowDown' }));
    }
  });
  await settle(page);
  assert.deepEqual(await displayHex(page), simHex('tick F R*10'));
  await context.close();
});

test('a saved trace survives a reload, and the downloaded image passes varek-disk check', async () => {
  const { context, page } = await openPage();
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForTimeout(300);  // the commit's copy goes to IndexedDB
  await page.reload();
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list li');
  assert.equal(await page.locator('#trace-list li').count(), 1);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-button')]);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'varek-download-')), 'eeprom.bin');
  await download.saveAs(file);
  const report = execFileSync(process.env.VAREK_DISK, ['check', file], { encoding: 'utf8' });
  assert.match(report, /1 trace records/);
  // The stored trace's plot and its CSV come from the core's export.
  await page.click('#trace-list li');
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#csv-button')]);
  const csvFile = path.join(path.dirname(file), 'trace.csv');
  await csv.saveAs(csvFile);
  assert.match(fs.readFileSync(csvFile, 'utf8'), /stored measuring cursor/);
  await context.close();
});

test('a bad image is refused with the check\'s findings and the current image stays', async () => {
  const { context, page } = await openPage();
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForTimeout(300);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-bad-'));
  // A fresh image whose trace directory chain (page 1) loops through page 5: it mounts, and check
  // calls it damaged.
  const looping = path.join(folder, 'looping.bin');
  execFileSync(process.env.VAREK_DISK, ['create', looping, '--size', '32K']);
  const bytes = fs.readFileSync(looping);
  bytes[3 * 256 + 1] = 5;  // the allocation table is page 3 of a fresh image
  bytes[3 * 256 + 5] = 1;
  fs.writeFileSync(looping, bytes);
  const garbage = path.join(folder, 'garbage.bin');
  fs.writeFileSync(garbage, Buffer.alloc(32768, 0x55));
  for (const [file, says] of [[garbage, /^Образ не принят: .*signature/],
                              [looping, /^Образ не принят: Образ повреждён.*\nerror: page 5 links back to page 1/s]]) {
    await page.setInputFiles('#image-file', file);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), says);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  await page.reload();
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list li');
  assert.equal(await page.locator('#trace-list li').count(), 1);
  await context.close();
});

test('a second tab of the page runs no instrument on the same memory', async () => {
  const { context, page } = await openPage();
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await second.textContent('#message'), /(другой вкладке|another tab)/);
  assert.equal(await second.evaluate(() => window.varekPage === undefined), true);
  // The first tab's instrument goes on, and a closed first tab frees the memory for the next.
  await play(page, 'tick F');
  await page.close();
  await second.reload();
  await settle(second);
  await context.close();
});

test('line files are read by the core\'s reader, bytes and all', async () => {
  const { context, page } = await openPage();
  for (const [bytes, says] of [[Buffer.from('name = "nul"\n\0[[input1]]\n', 'binary'), /nul\.toml:2: holds a NUL byte/],
                               [Buffer.from('name = "\xFF\xFE bad"\n', 'latin1'), /bad\.toml:1: holds bytes that are not UTF-8/]]) {
    const name = says.source.startsWith('nul') ? 'nul.toml' : 'bad.toml';
    await page.setInputFiles('#line-file', { name, mimeType: 'text/plain', buffer: bytes });
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), says);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  assert.match(await page.textContent('#line-name'), /Factory line/);
  await context.close();
});

test('the training lines: the broken pair shows in "Input 1 - Input 2"', async () => {
  const { context, page } = await openPage();
  await page.selectOption('#line-select', 'two-pairs.toml');
  await page.waitForFunction(() => document.getElementById('line-name').textContent.includes('Two pairs'));
  const script = 'tick F L*3 F R*3 F F R*9 F L*3 F R F tick*2';
  await play(page, script);
  assert.deepEqual(await displayHex(page), simHex(script, ['--line', path.join(site, 'lines', 'two-pairs.toml')]));
  await context.close();
});
