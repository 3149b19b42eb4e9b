// SPDX-License-Identifier: GPL-3.0-or-later
// The page's stored-traces viewer against the disk tool on the same image: the CSV's distances and
// samples are varek-disk export's, the VOP chosen from the cable library reads L as varek-disk report
// does, four records laid over one carry their names, the time axis, markers, signed L, touch (a tap
// moves the chosen cursor, two fingers zoom) and the report for the browser's print.
//   VAREK_SITE, VAREK_DISK and VAREK_VIEWER_SHOT (stores acquisitions in an image) come from CTest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, serveSite, settle } from './serve.mjs';

const disk = process.env.VAREK_DISK, shot = process.env.VAREK_VIEWER_SHOT;
let server, address, browser, folder, image;

before(async () => {
  if (!shot) return;
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-viewer-'));
  image = path.join(folder, 'eeprom.bin');
  execFileSync(disk, ['create', image, '--size', '64K', '--language', 'en']);
  for (let i = 0; i < 2; ++i) execFileSync(shot, ['--add-traces', image], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  ({ server, address } = await serveSite(process.env.VAREK_SITE));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (folder) fs.rmSync(folder, { recursive: true });
});

// A visitor whose memory is the image, with the stored traces open on record 1.
async function openViewer(device) {
  const context = await browser.newContext({ acceptDownloads: true, serviceWorkers: 'block', ...device });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await settle(page);
  await page.setInputFiles('#image-file', image);
  await page.locator('#replace-memory').waitFor();
  await Promise.all([page.waitForEvent('load'), page.click('#replace-memory-replace')]);
  await settle(page);
  await page.click('#traces-button');
  await page.waitForSelector('#trace-list .record');
  await page.click('#trace-list .record');
  await page.waitForFunction(() => document.getElementById('readout').textContent !== '');
  return { context, page, errors };
}

const sceneTexts = (page) => page.evaluate(() => {
  const canvas = document.getElementById('plot');
  return JSON.parse(callText('web_view_scene', canvas.clientWidth, canvas.clientHeight, english)).texts.map((t) => t[2]);
});

function csvRows(text, columns) {
  return text.split('\n').filter((line) => /^-?\d/.test(line)).map((line) => line.split(',').slice(0, columns).join(','));
}

test('the page reads the records as varek-disk does, at any VOP, with overlays, markers and the time axis',
     { skip: !shot && 'no picture tool to store traces with' }, async () => {
  const { context, page, errors } = await openViewer({ viewport: { width: 1280, height: 900 } });
  // The CSV's first record: the disk tool's distances and samples, row by row.
  const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#csv-button')]);
  const saved = path.join(folder, 'page.csv');
  await csv.saveAs(saved);
  const pageCsv = fs.readFileSync(saved, 'utf8');
  assert.match(pageCsv, /\ndistance_m_1,time_ns_1,sample_1\n/);
  const exported = execFileSync(disk, ['export', image, '--record', '1', '--format', 'csv', '--out', path.join(folder, 'r.csv')]);
  assert.ok(exported);
  const tool = csvRows(fs.readFileSync(path.join(folder, 'r.csv'), 'utf8'), 2);
  const ours = csvRows(pageCsv, 3).map((row) => { const [d, , s] = row.split(','); return `${d},${s}`; });
  assert.equal(ours.length, 1024);
  assert.deepEqual(ours, tool);

  // A library cable's VOP: L as the disk tool's report reads it at that cable.
  await page.selectOption('#vop-choice', { label: 'RG-58 (solid PE) — 0.660' });
  const report = path.join(folder, 'r.pdf');
  execFileSync(disk, ['report', image, '--record', '1', '--cable', 'RG-58', '--out', report]);
  const reportText = execFileSync('pdftotext', [report, '-'], { encoding: 'utf8' });
  const toolL = reportText.match(/L = (-?[\d.]+) m/)[1];
  assert.match(await page.textContent('#readout'), new RegExp(`L = ${toolL.replace('.', '\\.')} m `));

  // Four records laid over the first, each named in the legend.
  const boxes = page.locator('#overlay-list input');
  for (let i = 1; i <= 4; ++i) await boxes.nth(i).check();
  const legend = await sceneTexts(page);
  for (const name of ['1  Feeder 3', '2  Feeder 3 old', '3  Joint A', '4  Feeder 3', '5  Feeder 3 old'])
    assert.ok(legend.includes(name), `${name} in ${legend}`);
  // Three markers: at the cursor put near the start (on the pulse), then the next dip (the short
  // circuit's foot) and the next peak (the open end's top) after it; each row reads its delta.
  const plot = await page.locator('#plot').boundingBox();
  await page.mouse.click(plot.x + 62, plot.y + plot.height / 2);
  for (const id of ['#marker-button', '#dip-button', '#peak-button']) await page.click(id);
  assert.equal(await page.locator('#readings tr').count(), 1 + 2 + 3);
  assert.equal(await page.textContent('#readings tr:nth-child(4) td:first-child'), 'M1');
  for (const label of ['M1', 'M2', 'M3']) assert.ok((await sceneTexts(page)).includes(label));
  // The time axis.
  await page.selectOption('#axis-choice', '1');
  assert.ok((await sceneTexts(page)).some((t) => /^time, (ns|µs)$/.test(t)));
  // Signed L: the zero cursor tapped to the right of the measuring one.
  await page.click('#tap-zero');
  await page.mouse.click(plot.x + plot.width * 0.9, plot.y + plot.height / 2);
  assert.match(await page.textContent('#readout'), /L = -[\d.]+ m {4}Δt = -[\d.]+ ns$/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a phone: a tap moves the chosen cursor, two fingers zoom, the report prints alone',
     { skip: !shot && 'no picture tool to store traces with' }, async () => {
  const { context, page, errors } = await openViewer({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                                        isMobile: true, hasTouch: true });
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
  await page.locator('#plot').scrollIntoViewIfNeeded();
  const box = await page.locator('#plot').boundingBox();
  const before = await page.textContent('#readout');
  await page.touchscreen.tap(box.x + box.width * 0.7, box.y + box.height / 2);
  const tapped = await page.textContent('#readout');
  assert.notEqual(tapped, before);
  assert.match(tapped, /Zero cursor: 0\.000 m/);  // the toggle's cursor, the measuring one
  // Two fingers moving apart zoom in around their middle.
  const view = () => page.evaluate(() => JSON.parse(callText('web_view_state')).view);
  const [from, to] = await view();
  await page.evaluate(({ x, y, w }) => {
    const canvas = document.getElementById('plot');
    const send = (type, id, at) => canvas.dispatchEvent(new PointerEvent(type, { pointerId: id, pointerType: 'touch',
      clientX: at, clientY: y, bubbles: true, isPrimary: id === 1 }));
    send('pointerdown', 1, x + w * 0.4);
    send('pointerdown', 2, x + w * 0.6);
    for (let step = 1; step <= 5; ++step) {
      send('pointermove', 1, x + w * (0.4 - step * 0.05));
      send('pointermove', 2, x + w * (0.6 + step * 0.05));
    }
    send('pointerup', 1, x + w * 0.15);
    send('pointerup', 2, x + w * 0.85);
  }, { x: box.x, y: box.y + box.height / 2, w: box.width });
  const [zoomedFrom, zoomedTo] = await view();
  assert.ok(zoomedTo - zoomedFrom < (to - from) * 0.5, `${zoomedFrom}..${zoomedTo} of ${from}..${to}`);
  assert.equal(await page.textContent('#readout'), tapped, 'a pinch places no cursor');
  // The report: the core's words and the plot in the print-only sheet; printed, nothing else shows.
  await page.fill('#report-notes', 'Drum 3');
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.click('#report-button');
  assert.ok(await page.evaluate(() => window.printed));
  const sheet = await page.textContent('#report');
  for (const said of ['Cable test report', 'Record:', '1  Feeder 3', 'VOP:', 'Range:', 'Measuring', 'Drum 3'])
    assert.ok(sheet.includes(said), `${said} in ${sheet}`);
  await page.emulateMedia({ media: 'print' });
  assert.ok(await page.locator('#report').isVisible());
  assert.ok(!(await page.locator('#app').isVisible()));
  await page.emulateMedia({ media: 'screen' });
  assert.ok(!(await page.locator('#report').isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});
