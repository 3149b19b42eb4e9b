// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's headless Chromium: it boots to the live screen, its display equals varek-sim's
// for the same keys, a saved trace survives a reload, the downloaded image passes varek-disk check, a
// bad image is refused with check's findings while the old one stays, a second tab runs no second
// instrument, line files are refused as natively, and ten instant taps are ten steps. As an
// application: its layouts on phones and desktops, the focus, the stored traces' plot, the power
// switch, the messages when it cannot run, the manifest and the offline start, the guide's pictures kept
// as shown; a practice link.
//   VAREK_SITE (build-web/site), VAREK_SIM and VAREK_DISK (the native tools) come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, play, serveSite, settle } from './serve.mjs';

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

// A fresh visitor: a page of its own with its own IndexedDB (`device`: viewport, deviceScaleFactor...),
// a Russian browser unless `device` gives another locale (a first visit takes the browser's language).
async function openPage(device = {}, at = address) {
  const context = await browser.newContext({ acceptDownloads: true, locale: 'ru-RU', ...device });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(at);
  await settle(page);
  return { context, page, errors };
}

async function displayHex(page) {
  const bytes = await page.evaluate(() => Array.from(window.varekPage.display()));
  const lines = [];
  for (let p = 0; p < 8; ++p)
    lines.push(bytes.slice(p * 128, p * 128 + 128).map((b) => b.toString(16).toUpperCase().padStart(2, '0')).join(''));
  return lines;
}

// The display varek-sim shows for the same keys on a fresh image (with `options` such as --line) made
// in `language`.
function simHex(script, options = [], language = 'ru') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-page-'));
  execFileSync(process.env.VAREK_DISK, ['create', path.join(dir, 'eeprom.bin'), '--size', '32K', '--language', language]);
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

test('a first visit speaks the browser\'s language: Russian for Russian, English for any other, kept after a reload', async () => {
  for (const [locale, language] of [['ru-RU', 'ru'], ['ru', 'ru'], ['en-US', 'en'], ['de-DE', 'en'], ['uk-UA', 'en']]) {
    const { context, page, errors } = await openPage({ locale });
    await play(page, 'tick');
    assert.deepEqual(await displayHex(page), simHex('tick', [], language), locale);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language, locale);
    if (locale === 'en-US') {
      // The memory made at the first visit keeps its language: the next visit is English as well.
      await page.reload();
      await settle(page);
      await play(page, 'tick');
      assert.deepEqual(await displayHex(page), simHex('tick', [], 'en'), `${locale} after a reload`);
    }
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
  await page.waitForSelector('#trace-list .record');
  assert.equal(await page.locator('#trace-list .record').count(), 1);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-button')]);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'varek-download-')), 'eeprom.bin');
  await download.saveAs(file);
  const report = execFileSync(process.env.VAREK_DISK, ['check', file], { encoding: 'utf8' });
  assert.match(report, /, 1 trace record, /);
  // The stored trace's plot and its CSV come from the core's export.
  await page.click('#trace-list .record');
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
  for (const [file, says] of [[garbage, /^Образ не принят: .*сигнатура/],
                              [looping, /^Образ повреждён.*\nошибка: страница 5 ссылается назад на страницу 1 /s]]) {
    await page.setInputFiles('#image-file', file);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), says);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  await page.reload();
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list .record');
  assert.equal(await page.locator('#trace-list .record').count(), 1);
  await context.close();
});

// The line editor: an event added and placed (a tap at 30 m, 40 m long, within the 200 m the page
// starts with) connects at once and the live trace shows it, as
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
  await tap.locator('input[name=at_m]').fill('30');
  await tap.locator('input[name=at_m]').dispatchEvent('change');
  await tap.locator('input[name=length_m]').fill('40');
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
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('length_m: должно лежать в пределах'));
  await page.waitForTimeout(250);
  await settle(page);
  assert.deepEqual(await displayHex(page), after);
  assert.deepEqual(errors, []);
  await context.close();
});

// A cable of the library sets the cable's VOP, impedance and loss at its frequency in one choice, in
// the instrument's language; the file keeps the frequency, and a value of the user's own shows as such.
test('the line editor takes a library cable with its loss at its frequency', async () => {
  for (const [locale, name] of [['ru-RU', 'Телефонная пара 0,4 мм, гидрофобная'], ['en-US', 'Telephone pair 0.4 mm, jelly-filled']]) {
    const { context, page, errors } = await openPage({ locale });
    await page.click('#line-editor-button');
    await page.waitForSelector('#line-editor-library');
    const own = locale === 'ru-RU' ? 'свои значения' : 'its own values';
    const shown = () => page.$eval('#line-editor-library', (s) => s.selectedOptions[0].textContent);
    assert.equal(await shown(), own, locale);
    await page.selectOption('#line-editor-library', { label: name });
    const text = await page.evaluate(() => lineFileText(editedLine));
    assert.match(text, /\[cable\]\nvop = 613\nimpedance_ohm = 100\nattenuation_db_per_km = 13.8\nattenuation_mhz = 0.3\n/, locale);
    assert.equal(await shown(), name, locale);
    assert.deepEqual(await page.evaluate((t) => describeLine(t, 'x'), text), await page.evaluate(() => editedLine));
    const mhz = page.locator('#line-editor .editor-fields input[inputmode=decimal]').nth(3);
    assert.equal(await mhz.inputValue(), '0.3', locale);
    await mhz.fill('1');
    await mhz.dispatchEvent('change');
    assert.equal(await shown(), own, locale);
    assert.match(await page.evaluate(() => lineFileText(editedLine)), /attenuation_mhz = 1\n/, locale);
    assert.deepEqual(errors, [], locale);
    await context.close();
  }
});

// The line editor takes numbers only: an empty field, letters or a number cut short in the cable's
// VOP and attenuation, a reflection's place and amplitude are refused with the line's refusal, and the
// line stays. Reflections placed by line time show in metres; Save offers the line's name.
test('the line editor refuses what is no number, shows metres and saves under the line\'s name', async () => {
  const { context, page } = await openPage();
  await page.click('#line-editor-button');
  await page.waitForSelector('#line-editor-events li');
  const fields = {
    VOP: page.locator('#line-editor .editor-fields input[inputmode=decimal]').nth(0),
    'Затухание, дБ/км': page.locator('#line-editor .editor-fields input[inputmode=decimal]').nth(2),
    'Расстояние, м': page.locator('#line-editor-events li').first().locator('input[name=at_m]'),
    'Амплитуда': page.locator('#line-editor-events li').first().locator('input[name=amplitude]'),
  };
  assert.equal(await fields['Расстояние, м'].inputValue(), '79.23');  // line time 100000 at VOP 500
  const line = await page.evaluate(() => lineFileText(editedLine));
  for (const [label, field] of Object.entries(fields)) {
    const value = await field.inputValue();
    for (const typed of ['', 'abc', 'NaN', '1e', '-']) {
      await page.evaluate(() => { document.getElementById('message').textContent = ''; });
      await field.fill('');
      if (typed) await field.pressSequentially(typed);
      await field.dispatchEvent('change');
      assert.equal(await page.textContent('#message'), `Линия не принята: ${label}: должно быть числом`, `${label} «${typed}»`);
      assert.equal(await field.inputValue(), value, `${label} «${typed}»: the field shows its value again`);
      assert.equal(await page.evaluate(() => lineFileText(editedLine)), line, `${label} «${typed}»`);
    }
  }
  // A new place in metres puts the reflection in metres; the file reads back as the editor holds it.
  // A decimal comma is read as people type it, and the file has a point.
  await fields['Расстояние, м'].fill('50,5');
  await fields['Расстояние, м'].dispatchEvent('change');
  const moved = await page.evaluate(() => lineFileText(editedLine));
  assert.match(moved, /\[\[input1\]\]\nat_m = 50.5\namplitude = -30\n/);
  assert.doesNotMatch(moved, /shown_m/);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#line-editor-save')]);
  assert.equal(download.suggestedFilename(), 'factory-line.toml');
  await context.close();
});

test('a second tab of the page runs no instrument on the same memory, and loses no record', async () => {
  const { context, page } = await openPage();
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForFunction(() => /другой вкладке/.test(document.getElementById('lcd-note').textContent));
  assert.equal(await second.evaluate(() => window.varekPage === undefined), true);
  // The first tab's instrument goes on and saves; a closed first tab frees the memory for the next,
  // which starts with the record.
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForTimeout(300);  // the commit's copy goes to IndexedDB
  await page.close();
  await second.reload();
  await settle(second);
  await second.click('#traces-button');
  await second.waitForSelector('#trace-list .record');
  assert.equal(await second.locator('#trace-list .record').count(), 1);
  await context.close();
});

test('line files are read by the core\'s reader, bytes and all', async () => {
  const { context, page } = await openPage();
  for (const [bytes, says] of [[Buffer.from('name = "nul"\n\0[[input1]]\n', 'binary'), /nul\.toml:2: содержит байт NUL/],
                               [Buffer.from('name = "\xFF\xFE bad"\n', 'latin1'), /bad\.toml:1: содержит байты, которые не являются текстом UTF-8/]]) {
    const name = says.source.startsWith('nul') ? 'nul.toml' : 'bad.toml';
    await page.setInputFiles('#line-file', { name, mimeType: 'text/plain', buffer: bytes });
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.textContent('#message'), says);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  assert.match(await page.textContent('#line-name'), /Заводская линия/);
  await context.close();
});

test('the training lines: the broken pair shows in "Input 1 - Input 2"; the arrows reach the instrument', async () => {
  const { context, page } = await openPage();
  await page.focus('#line-select');
  await page.selectOption('#line-select', 'two-pairs.toml');
  await page.waitForFunction(() => document.getElementById('line-name').textContent.includes('Две пары'));
  assert.equal(await page.evaluate(() => document.activeElement.id), 'panel', 'the focus is back on the instrument');
  const script = 'tick F L*3 F R*3 F F R*9 F L*3 F R F tick*2';
  await play(page, script);
  assert.equal(await page.inputValue('#line-select'), 'two-pairs.toml');
  assert.deepEqual(await displayHex(page), simHex(script, ['--line', path.join(site, 'lines', 'two-pairs.toml')]));
  await context.close();
});

test('the help links its chapter of the guide, which shows with its pictures in the instrument\'s language', async () => {
  const { context, page, errors } = await openPage();
  await play(page, 'F R*5 F');  // the memory screen, whose topic links the chapter on saving traces
  await page.click('#help-button');
  await page.click('#help-text a.guide-link');
  await page.waitForFunction(() => !document.getElementById('guide').hidden && document.getElementById('chapter-3'));
  const shown = await page.evaluate(async () => {
    const heading = document.getElementById('chapter-3');
    const pictures = [...heading.parentElement.querySelectorAll('img')];
    await Promise.all(pictures.map((picture) => picture.decode().catch(() => {})));
    return { title: heading.textContent, language: document.documentElement.lang,
             pictures: pictures.length, broken: pictures.filter((picture) => !picture.naturalWidth).length };
  });
  assert.match(shown.title, /^3\. Записать рефлектограмму/);
  assert.equal(shown.language, 'ru');
  assert.ok(shown.pictures >= 30);
  assert.equal(shown.broken, 0);
  // The guide's link to the other language switches it.
  await page.click('#guide-text a[data-language="1"]');
  await page.waitForFunction(() => document.getElementById('chapter-18')?.textContent.startsWith("18. The instrument's figures"));
  assert.deepEqual(errors, []);
  await context.close();
});

// Where the LCD and the keys are, in CSS pixels, and whether each dot is whole device pixels: in a
// picture of the LCD in device pixels every run of one colour along a row or a column (but the
// two the picture's edges cut) is a whole number of dots long, and only the LCD's two colours occur.
async function measure(page) {
  const layout = await page.evaluate(() => {
    const box = (element) => { const r = element.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const lcd = document.getElementById('lcd');
    return {
      ratio: devicePixelRatio, width: innerWidth, height: innerHeight,
      scrollWidth: document.documentElement.scrollWidth,
      lcd: box(lcd), pixels: [lcd.width, lcd.height], dot: Number(lcd.dataset.dot),
      keys: [...document.querySelectorAll('.key')].map(box),
    };
  });
  // A clip on whole device pixels a few inside the canvas' edges: the picture is not resampled.
  const ratio = layout.ratio;
  const left = Math.ceil(layout.lcd.left * ratio) + 4, top = Math.ceil(layout.lcd.top * ratio) + 4;
  const width = Math.floor(layout.lcd.width * ratio) - 8, height = Math.floor(layout.lcd.height * ratio) - 8;
  const picture = await page.screenshot({ clip: { x: left / ratio, y: top / ratio, width: width / ratio, height: height / ratio } });
  Object.assign(layout, await page.evaluate(async ([png, dot]) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = (x, y) => { const i = (y * bitmap.width + x) * 4; return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]; };
    let blended = 0, uneven = 0;
    for (let y = 0; y < bitmap.height; ++y)
      for (let x = 0; x < bitmap.width; ++x) if (at(x, y) !== 0 && at(x, y) !== 0xc0e000) ++blended;
    const runs = (length, colour) => {
      const lengths = [];
      let run = 1;
      for (let i = 1; i < length; ++i) {
        if (colour(i) === colour(i - 1)) ++run;
        else { lengths.push(run); run = 1; }
      }
      for (const r of lengths.slice(1)) if (r % dot) ++uneven;  // the first run is cut by the edge
    };
    for (let y = 0; y < bitmap.height; ++y) runs(bitmap.width, (x) => at(x, y));
    for (let x = 0; x < bitmap.width; ++x) runs(bitmap.height, (y) => at(x, y));
    return { blended, uneven };
  }, [picture.toString('base64'), layout.dot]));
  return layout;
}

test('phones and desktops: large keys, LCD and keys in view, nothing cut off, every dot whole device pixels', async () => {
  const phone = { isMobile: true, hasTouch: true };
  const devices = [
    { name: 'phone portrait', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...phone },
    { name: 'phone portrait at 1.25', viewport: { width: 390, height: 844 }, deviceScaleFactor: 1.25, ...phone },
    { name: 'phone landscape', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...phone },
    { name: 'narrow phone', viewport: { width: 320, height: 640 }, deviceScaleFactor: 2, ...phone },
    { name: 'desktop at 125 %', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1.25 },
  ];
  for (const { name, ...device } of devices) {
    const { context, page, errors } = await openPage(device);
    const m = await measure(page);
    // The canvas has a pixel for each device pixel it covers, the dots take whole ones of them.
    assert.ok(Math.abs(m.lcd.width * m.ratio - m.pixels[0]) < 1 && m.pixels[0] >= 128 * m.dot, `${name}: ${m.pixels}`);
    assert.deepEqual([m.blended, m.uneven], [0, 0], `${name}: blended pixels, runs not whole dots`);
    assert.ok(m.scrollWidth <= m.width, `${name}: ${m.scrollWidth} px wide in ${m.width}`);
    for (const box of [m.lcd, ...m.keys])
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= m.width && box.bottom <= m.height, `${name}: ${JSON.stringify(box)} out of view`);
    for (const key of m.keys) assert.ok(key.width >= 48 && key.height >= 48, `${name}: key ${key.width} x ${key.height}`);
    // On a phone held upright the LCD is as wide as fits: one device pixel more per dot would not.
    if (m.width < m.height) assert.ok(m.lcd.width + 128 / m.ratio > m.width * 0.9, `${name}: LCD ${m.lcd.width} px wide`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test('the stored traces: the list follows saves, the plot has its axes, the cursors their readout', async () => {
  const { context, page } = await openPage({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
  await page.click('#traces-button');
  assert.equal(await page.textContent('#trace-list'), 'Записей нет.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'panel');
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForSelector('#trace-list .record');  // no reopening: the list follows the save
  // From the instrument past its three keys to the list.
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.className), 'record');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('readout').textContent !== '');
  const readout = await page.textContent('#readout');
  assert.match(readout, /^Измерительный курсор: [\d.]+ м {4}Нулевой курсор: 0\.0+ м {4}L = [\d.]+ м {4}Δt = [\d.]+ нс$/);
  // The frame's bottom line (the distance axis) is drawn, with distance labels under it and sample
  // labels left of the frame.
  const drawn = await page.evaluate(() => {
    const canvas = document.getElementById('plot');
    const ratio = devicePixelRatio;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const dark = (x, y) => { const i = (Math.round(y * ratio) * canvas.width + Math.round(x * ratio)) * 4; return data[i] + data[i + 1] + data[i + 2] < 200; };
    const height = canvas.clientHeight, width = canvas.clientWidth;
    const count = (x0, x1, y0, y1) => { let n = 0; for (let x = x0; x < x1; ++x) for (let y = y0; y < y1; ++y) n += dark(x, y); return n; };
    return { axis: count(60, width - 20, height - 40, height - 39), columns: width - 80,
             distanceLabels: count(50, width - 12, height - 33, height - 20), sampleLabels: count(8, 50, 60, height - 40) };
  });
  assert.ok(drawn.axis >= drawn.columns * 0.95, `the distance axis: ${drawn.axis} of ${drawn.columns}`);
  assert.ok(drawn.distanceLabels > 50 && drawn.sampleLabels > 50, JSON.stringify(drawn));
  // A click puts the measuring cursor; "[" steps it back by a sample from the keyboard.
  const box = await page.locator('#plot').boundingBox();
  await page.mouse.click(box.x + box.width * 0.75, box.y + box.height / 2);
  const clicked = await page.textContent('#readout');
  assert.notEqual(clicked, readout);
  await page.focus('#plot');
  await page.keyboard.press('[');
  assert.notEqual(await page.textContent('#readout'), clicked);
  await context.close();
});

test('shutdown: the lamp goes out, F switches the instrument on again; keys are released when hidden', async () => {
  const { context, page } = await openPage();
  assert.ok(await page.locator('#lamp.on').count());
  await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown' })));
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal(await page.locator('.key.down').count(), 0);
  await play(page, 'tick F L*5 F L');
  await page.keyboard.press('ArrowRight');  // yes: the instrument records its state and switches off
  await page.waitForFunction(() => !window.varekPage.running());
  assert.equal(await page.locator('#lamp.on').count(), 0);
  assert.match(await page.textContent('#lcd-note'), /Прибор выключен/);
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => window.varekPage.running());
  assert.ok(await page.locator('#lamp.on').count());
  await settle(page);
  await play(page, 'tick*12');  // the title screen, then the measurement again
  assert.ok((await displayHex(page)).some((row) => /[1-9A-F]/.test(row)));
  await context.close();
});

test('a page that cannot run says why in one sentence', async () => {
  const cases = [
    { name: 'opened as a file', url: `file://${site}/index.html`, says: /работает только с веб-сервера.*bash scripts\/web\.sh/ },
    { name: 'no core', url: address, block: '**/varek.wasm', says: /Не удалось запустить прибор.*Причина: varek\.wasm: HTTP 404$/ },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ serviceWorkers: 'block', locale: 'ru-RU' });
    const page = await context.newPage();
    if (c.block) await page.route(c.block, (route) => route.fulfill({ status: 404 }));
    await page.goto(c.url);
    await page.waitForFunction(() => !/Загрузка/.test(document.getElementById('lcd-note').textContent));
    const note = await page.textContent('#lcd-note');
    assert.match(note, c.says, c.name);
    assert.doesNotMatch(note, /ASSERTIONS|Aborted\(/, c.name);
    await context.close();
  }
});

test('installable: a valid manifest and icons; with the network gone the page starts with its memory', async () => {
  // A server of its own, closed halfway.
  const own = await serveSite(site);
  const { context, page } = await openPage({}, own.address);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'standalone');
  assert.ok(manifest.name && manifest.short_name && manifest.start_url);
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.filter((i) => i.type === 'image/png').map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
    return [icon.sizes, `${bitmap.width}x${bitmap.height}`];
  })), manifest.icons);
  for (const [declared, actual] of sizes) assert.equal(actual, declared);
  assert.ok(sizes.some(([s]) => s === '512x512') && sizes.some(([s]) => s === '192x192'));
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  await play(page, 'tick F R*5 F R F L F F F F R F L*2 F L F');
  await page.waitForTimeout(300);  // the commit's copy goes to IndexedDB
  own.server.closeAllConnections();
  own.server.close();
  await page.reload();
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list .record');
  assert.equal(await page.locator('#trace-list .record').count(), 1);
  await context.close();
});

test('the guide\'s pictures are not downloaded with the page; once shown they are there offline', async () => {
  const pictures = [];
  const own = await serveSite(site, (file) => {
    if (/[/\\]guide[/\\].*\.png$/.test(file)) pictures.push(file);
    return {};
  });
  const { context, page } = await openPage({}, own.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.deepEqual(pictures, [], 'the worker took the guide\'s pictures at its installation');
  const shownPictures = async () => {
    await page.click('#guide-button');
    await page.waitForSelector('#chapter-3');
    return page.evaluate(async () => {
      const shown = [...document.getElementById('chapter-3').parentElement.querySelectorAll('img')];
      await Promise.all(shown.map((picture) => picture.decode().catch(() => {})));
      return { count: shown.length, broken: shown.filter((picture) => !picture.naturalWidth).length };
    });
  };
  const online = await shownPictures();
  assert.ok(online.count >= 30 && online.broken === 0, JSON.stringify(online));
  // The worker keeps each as it passes (when it is this build's).
  await page.waitForFunction(async (count) => {
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).filter((request) => /\/guide\/.*\.png$/.test(request.url)).length >= count;
  }, online.count);
  own.server.closeAllConnections();
  own.server.close();
  await page.reload();
  await settle(page);
  assert.deepEqual(await shownPictures(), online);
  await context.close();
});

test('a practice link opens the exercise varek-sim opens, and judges and reveals it', async () => {
  const sim = (...args) => execFileSync(process.env.VAREK_SIM, args, { encoding: 'utf8' });
  const { context, page, errors } = await openPage({}, address + '#practice=1-5');
  await page.waitForSelector('#practice:not([hidden]) .practice-answer');
  assert.match(await page.textContent('#practice-heading'), /1 · 5/);
  // No answer without the learner's name.
  assert.equal(await page.isDisabled('.practice-answer-button'), true);
  await page.fill('#practice-learner', 'Ivanov');

  await page.click('#practice-reveal');
  assert.equal(await page.textContent('#practice-line'), sim('--practice', '1-5', '--reveal'));

  // The true distance, as the simulator judges it, is correct in the page too.
  const truth = String(JSON.parse(sim('--practice', '1-5', '--answer', '0'))[0].truth);
  await page.fill('.practice-answer', truth.replace('.', ','));  // a decimal comma as a point
  await page.click('#practice-questions button');
  await page.waitForSelector('.practice-verdict.correct');
  await page.fill('.practice-answer', String(Number(truth) * 1.1));
  await page.click('#practice-questions button');
  await page.waitForSelector('.practice-verdict.wrong');
  assert.deepEqual(errors, []);
  await context.close();
});

test('an exam file shows no truth nor the line until handed in, and its results name the learner and the mode', async () => {
  const sim = (...args) => execFileSync(process.env.VAREK_SIM, args, { encoding: 'utf8' });
  const { context, page, errors } = await openPage();
  await page.click('#practice-button');
  await page.fill('#practice-learner', 'Петрова');
  await page.dispatchEvent('#practice-learner', 'change');
  await page.setInputFiles('#practice-file', {
    name: 'exam.toml', mimeType: 'text/plain',
    buffer: Buffer.from('title_en = "Test 1"\nmode = "exam"\n[[exercise]]\nlevel = 1\nseed = 5\n'),
  });
  await page.waitForSelector('#practice-file-title:not([hidden])');
  assert.equal(await page.textContent('#practice-file-title'), 'Test 1');
  const truth = String(JSON.parse(sim('--practice', '1-5', '--answer', '0'))[0].truth);
  await page.fill('.practice-answer', truth);
  await page.click('.practice-answer-button');
  const taken = await page.textContent('.practice-verdict');
  // In the instrument's language, Russian at the first start.
  assert.match(taken, /^ответ принят: /);
  assert.doesNotMatch(taken, /на самом деле|верно/);
  assert.equal(await page.isDisabled('.practice-answer-button'), true);  // one answer
  assert.equal(await page.isDisabled('#practice-reveal'), true);
  page.once('dialog', (dialog) => dialog.accept());
  await page.click('#practice-hand-in');
  await page.waitForSelector('.practice-verdict.correct');
  assert.match(await page.textContent('.practice-verdict'), /^верно \(на самом деле: /);
  await page.click('#practice-reveal');
  await page.waitForSelector('#practice-reveal-area:not([hidden])');
  assert.equal(await page.locator('#practice-legend li').count() > 0, true);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#practice-results')]);
  assert.equal(download.suggestedFilename(), 'practice-results-Петрова.csv');
  const bytes = fs.readFileSync(await download.path());
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const csv = bytes.toString('utf8');
  assert.match(csv, /^\uFEFFдата,смещение от UTC,ученик,название файла,режим,/);
  assert.match(csv, /,Петрова,Test 1,контрольная,1,Упражнение 1 · 5,1,/);
  // The name is remembered for the next visit.
  await page.reload();
  await settle(page);
  assert.equal(await page.inputValue('#practice-learner'), 'Петрова');
  assert.deepEqual(errors, []);
  await context.close();
});
