// The page in Debian's headless Chromium: it boots to the live screen, its display equals varek-sim's
// for the same keys, a saved trace survives a reload, the downloaded image passes varek-disk check, a
// bad image is refused while the old one stays, and ten instant taps are ten steps.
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
  assert.match(report, /, 1 trace record, /);
  // The stored trace's plot and its CSV come from the core's export.
  await page.click('#trace-list li');
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#csv-button')]);
  const csvFile = path.join(path.dirname(file), 'trace.csv');
  await csv.saveAs(csvFile);
  assert.match(fs.readFileSync(csvFile, 'utf8'), /stored measuring cursor/);
  await context.close();
});

test('a bad image is refused with the reason and the current image stays', async () => {
  const { context, page } = await openPage();
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForTimeout(300);
  const bad = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'varek-bad-')), 'eeprom.bin');
  fs.writeFileSync(bad, Buffer.alloc(32768, 0x55));
  await page.setInputFiles('#image-file', bad);
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await page.textContent('#message'), /^Образ не принят: .*сигнатура/);
  await page.reload();
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list li');
  assert.equal(await page.locator('#trace-list li').count(), 1);
  await context.close();
});

// The line editor: an event added and placed connects at once and the live trace shows it, as
// varek-sim shows the line file the editor saves; the groups of the line list; a value out of range is
// refused as in a file, and the line stays.
test('the line editor changes the live trace', async () => {
  const { context, page, errors } = await openPage();
  assert.deepEqual(await page.locator('#line-select optgroup').evaluateAll((groups) => groups.map((g) => g.label)),
                   ['Концы линии', 'Повреждения', 'Измерение']);
  await page.click('#line-editor-button');
  await page.waitForSelector('#line-editor-events li');
  assert.equal(await page.locator('#line-editor-events li').count(), 2);  // the factory line's reflections
  const before = await displayHex(page);
  await page.selectOption('#line-editor-kind', 'bridged_tap');
  await page.click('#line-editor-add');
  const tap = page.locator('#line-editor-events li').nth(2);
  await tap.locator('input[name=at_m]').fill('300');
  await tap.locator('input[name=at_m]').dispatchEvent('change');
  await tap.locator('input[name=length_m]').fill('100');
  await tap.locator('input[name=length_m]').dispatchEvent('change');
  await page.waitForTimeout(250);
  await settle(page);
  const after = await displayHex(page);
  assert.notDeepEqual(after, before);
  const text = await page.evaluate(() => lineFileText(editedLine));
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'varek-line-')), 'edited.toml');
  fs.writeFileSync(file, text);
  assert.deepEqual(after, simHex('tick', ['--line', file]));
  // The saved text reads back as the line the editor holds.
  assert.deepEqual(await page.evaluate((t) => describeLine(t, 'x'), text), await page.evaluate(() => editedLine));

  await tap.locator('input[name=length_m]').fill('-5');
  await tap.locator('input[name=length_m]').dispatchEvent('change');
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('length_m: must lie within'));
  await page.waitForTimeout(250);
  await settle(page);
  assert.deepEqual(await displayHex(page), after);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the training lines: the broken pair shows in "Input 1 - Input 2"', async () => {
  const { context, page } = await openPage();
  await page.selectOption('#line-select', 'two-pairs.toml');
  await page.waitForFunction(() => document.getElementById('line-name').textContent.includes('Две пары'));
  const script = 'tick F L*3 F R*3 F F R*9 F L*3 F R F tick*2';
  await play(page, script);
  assert.deepEqual(await displayHex(page), simHex(script, ['--line', path.join(site, 'lines', 'two-pairs.toml')]));
  await context.close();
});
