// SPDX-License-Identifier: GPL-3.0-or-later
// The page for everyone: axe-core finds nothing in any view, in both languages, on a desktop and on
// phones, and nothing is wider than a 320 px screen; a screen reader's live region carries the LCD as
// varek-sim reads it; the arrows press the instrument's keys only from the instrument or from nowhere;
// the page does not shift as it loads and asks for no frame and no tick while nothing changes.
//   VAREK_SITE (build-web/site), VAREK_SIM and VAREK_DISK (the native tools) come from CTest.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { AxeBuilder } from '@axe-core/playwright';
import { launchChromium, serveSite } from './serve.mjs';
import { openPage, play, settle, simRows } from './visit.mjs';

let server, address, browser;

before(async () => {
  ({ server, address } = await serveSite(process.env.VAREK_SITE));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const PHONE = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const DEVICES = [
  { name: 'desktop', viewport: { width: 1280, height: 800 } },
  { name: 'phone', viewport: { width: 390, height: 844 }, ...PHONE },
  { name: 'narrow phone', viewport: { width: 320, height: 640 }, ...PHONE },
];
// The keys that turn the instrument's (and so the page's) language to English on a fresh Russian image.
const TO_ENGLISH = 'tick F R*4 F L*2 F';
// Each view: the toolbar's button that opens it (none: the instrument alone).
const VIEWS = ['', 'help-button', 'traces-button', 'practice-button', 'guide-button', 'line-editor-button'];

async function openView(page, button) {
  if (!button) return;
  await page.click('#' + button);
  await page.waitForFunction((id) => {
    const section = document.getElementById(document.getElementById(id).getAttribute('aria-controls') || 'line-editor');
    return !section.hidden && section.textContent.trim() !== '';
  }, button);
  await settle(page);
}

test('axe-core: no violations and no sideways scrolling in any view, in both languages, on a desktop and phones', async () => {
  const found = [];
  for (const { name, ...device } of DEVICES) {
    for (const english of [false, true]) {
      const { context, page, errors } = await openPage(browser, address, { ...device, locale: english ? 'en-US' : 'ru-RU' });
      assert.equal(await page.evaluate(() => document.documentElement.lang), english ? 'en' : 'ru');
      for (const view of VIEWS) {
        await openView(page, view);
        const where = `${name}, ${english ? 'English' : 'Russian'}, ${view || 'the instrument'}`;
        const result = await new AxeBuilder({ page })
          .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice']).analyze();
        for (const violation of result.violations)
          found.push(`${where}: ${violation.id} at ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
        const width = await page.evaluate(() => document.documentElement.scrollWidth);
        if (width > device.viewport.width) found.push(`${where}: ${width} px wide`);
        if (view) await page.click('#' + view);  // closes it again
      }
      assert.deepEqual(errors, []);
      await context.close();
    }
  }
  assert.deepEqual(found, []);
});

// The live region's rows, once the screen has settled.
async function spokenRows(page) {
  await settle(page);
  await page.waitForTimeout(400);
  await settle(page);
  return page.evaluate(() => [...document.querySelectorAll('#lcd-speech p')].map((row) => row.textContent));
}

test('the live region reads the LCD as varek-sim does, its readings named and the trace in a sentence', async () => {
  for (const script of ['tick F', 'tick F R*5 F', 'tick F R*4 F', 'tick F L*4 F', TO_ENGLISH]) {
    const { context, page } = await openPage(browser, address);
    await play(page, script);
    const textRows = simRows(script).filter((row) => row.replace(/[▒\s]/g, '') !== '').map((row) => row.trim());
    assert.deepEqual(await spokenRows(page), textRows, script);
    await context.close();
  }
  const fresh = await openPage(browser, address);
  assert.deepEqual(await spokenRows(fresh.page), ['расстояние 100.002 м, диапазон 200.00 м',
                                                  'Отражения: 78 м вниз, 163 м вверх.']);
  const roles = await fresh.page.evaluate(() => ({
    live: document.getElementById('lcd-speech').getAttribute('aria-live'),
    keys: [...document.querySelectorAll('.key')].map((key) => `${key.tagName} ${key.getAttribute('aria-label')}`),
  }));
  assert.deepEqual(roles, { live: 'polite', keys: ['BUTTON Меньше / вверх по списку', 'BUTTON Больше / вниз по списку',
                                                   'BUTTON Ввод / выход'] });
  // A screen reader's activation of a key (a click without a pointer) is one press.
  await fresh.page.evaluate(() => document.querySelector('.key[data-code="40"]').click());
  assert.equal((await spokenRows(fresh.page))[0], 'расстояние 101.564 м, диапазон 200.00 м');
  await fresh.context.close();
});

// What a screen reader gets from Chromium itself: the rows of the live region and the keys, as the
// browser's accessibility tree has them (its text with blanks run together).
async function accessibilityTree(context, page) {
  const cdp = await context.newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#lcd-speech' });
  const { node } = await cdp.send('DOM.describeNode', { nodeId });
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = nodes.find((n) => n.backendDOMNodeId === node.backendNodeId);
  const text = (n) => n.role?.value === 'StaticText' ? n.name.value : (n.childIds || []).map((id) => text(byId.get(id))).join('');
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  return {
    live: property(live, 'live'),
    rows: live.childIds.map((id) => text(byId.get(id))),
    keys: nodes.filter((n) => !n.ignored && n.role?.value === 'button' && /list|списку|leave|выход/.test(n.name?.value))
      .map((n) => n.name.value),
  };
}

test('Chromium\'s accessibility tree holds the live region\'s rows and the named keys after key presses, in both languages', async () => {
  const keys = { ru: ['Меньше / вверх по списку', 'Больше / вниз по списку', 'Ввод / выход'],
                 en: ['Less / up the list', 'More / down the list', 'Enter / leave'] };
  for (const [script, language] of [['tick F', 'ru'], ['tick F R*5 F', 'ru'], [TO_ENGLISH, 'en'], [TO_ENGLISH + ' R*2', 'en']]) {
    const { context, page } = await openPage(browser, address);
    await play(page, script);
    await spokenRows(page);
    const rows = simRows(script).filter((row) => row.replace(/[▒\s]/g, '') !== '').map((row) => row.trim().replace(/\s+/g, ' '));
    assert.deepEqual(await accessibilityTree(context, page), { live: 'polite', rows, keys: keys[language] }, script);
    await context.close();
  }
});

test('the arrows press the instrument\'s keys from the instrument or from nowhere, not from the guide or a select', async () => {
  const { context, page } = await openPage(browser, address, { viewport: { width: 1280, height: 700 } });
  // The status line: the measuring cursor's distance moves with "+" and "−" (a line chosen changes
  // only the trace).
  const display = () => page.evaluate(() => Array.from(window.varekPage.display().slice(7 * 128)).join());
  const live = await display();
  await page.click('#guide-button');
  await page.waitForSelector('#guide-text h2');
  await page.click('#guide-text h2');  // the focus in the guide's text
  await page.keyboard.press('ArrowDown');
  await settle(page);
  assert.equal(await display(), live, 'the guide took the arrow');
  await page.waitForFunction(() => window.scrollY > 0);  // and the page scrolled
  await page.focus('#line-select');
  const line = await page.inputValue('#line-select');
  await page.keyboard.press('ArrowDown');
  await settle(page);
  assert.equal(await display(), live, 'the select took the arrow');
  assert.notEqual(await page.inputValue('#line-select'), line);
  await page.focus('#panel');
  await play(page, 'R');
  assert.notEqual(await display(), live, 'the instrument took the arrow');
  await page.evaluate(() => document.activeElement.blur());  // the focus nowhere
  await play(page, 'L');
  assert.equal(await display(), live);
  await context.close();
});

test('a phone sees nothing move as the page loads, on a slow processor and network', async () => {
  for (const viewport of [{ width: 390, height: 844 }, { width: 320, height: 640 }]) {
    const context = await browser.newContext({ viewport, ...PHONE, locale: 'ru-RU' });
    await context.addInitScript(() => {
      window.layoutShift = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.layoutShift += entry.value;
      }).observe({ type: 'layout-shift', buffered: true });
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    await page.goto(address);
    await settle(page);
    await page.waitForTimeout(500);
    const shift = await page.evaluate(() => window.layoutShift);
    assert.ok(shift <= 0.1, `${viewport.width} px: cumulative layout shift ${shift}`);
    await context.close();
  }
});

test('at rest the page wakes for nothing (no frame, no tick, no timer); a held key ticks until it is let go', async () => {
  const context = await browser.newContext({ locale: 'ru-RU' });
  // Every callback the page's timers and frames run, counted as it runs.
  await context.addInitScript(() => {
    window.wakes = { frames: 0, timers: 0 };
    const count = (kind, callback) => (...args) => { ++window.wakes[kind]; return callback(...args); };
    const [frame, interval, timeout] = [window.requestAnimationFrame, window.setInterval, window.setTimeout];
    window.requestAnimationFrame = (callback) => frame.call(window, count('frames', callback));
    window.setInterval = (callback, ...rest) => interval.call(window, count('timers', callback), ...rest);
    window.setTimeout = (callback, ...rest) => timeout.call(window, count('timers', callback), ...rest);
  });
  const page = await context.newPage();
  await page.goto(address);
  await settle(page);
  await page.waitForTimeout(1000);  // the live region's reading after the start
  const wakes = () => page.evaluate(() => ({ ...window.wakes }));
  const rest = await wakes();
  await page.waitForTimeout(3000);
  assert.deepEqual(await wakes(), rest, 'woken at rest');
  await page.keyboard.down('ArrowDown');
  await page.waitForTimeout(1500);
  await page.keyboard.up('ArrowDown');
  const held = await wakes();
  // The tick every 100 ms, and a frame for each step the key repeated past its first second.
  assert.ok(held.timers - rest.timers >= 12 && held.frames - rest.frames >= 5, JSON.stringify([rest, held]));
  await settle(page);
  await page.waitForTimeout(1000);
  const after = await wakes();
  await page.waitForTimeout(3000);
  assert.deepEqual(await wakes(), after, 'woken at rest after the key');
  await context.close();
});

test('installed, the application is named in the page\'s language; the maskable icon keeps its drawing inside the safe zone', async () => {
  const { context, page } = await openPage(browser, address, { locale: 'en-US' });
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
  assert.equal(manifest.name, 'Virtual VAREK instrument');
  const maskable = manifest.icons.find((icon) => icon.purpose === 'maskable');
  // Outside the middle circle of 40 % radius only the housing's grey: no colour of the drawing.
  const coloured = await page.evaluate(async (src) => {
    const bitmap = await createImageBitmap(await (await fetch(src)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context2d = canvas.getContext('2d');
    context2d.drawImage(bitmap, 0, 0);
    const { data } = context2d.getImageData(0, 0, bitmap.width, bitmap.height);
    let count = 0;
    for (let y = 0; y < bitmap.height; ++y)
      for (let x = 0; x < bitmap.width; ++x) {
        if (Math.hypot(x - bitmap.width / 2, y - bitmap.height / 2) <= bitmap.width * 0.4) continue;
        const i = (y * bitmap.width + x) * 4;
        if (Math.max(data[i], data[i + 1], data[i + 2]) - Math.min(data[i], data[i + 1], data[i + 2]) > 40) ++count;
      }
    return count;
  }, maskable.src);
  assert.equal(coloured, 0);
  await context.close();
});
