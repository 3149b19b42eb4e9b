// SPDX-License-Identifier: GPL-3.0-or-later
// A visitor of the page in the tests: a context of its own (its own IndexedDB), the page loaded and
// the instrument settled, key scripts played with the keyboard, and varek-sim's reading of the same.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Waits until the instrument waits with nothing pending, twice in a row.
export async function settle(page) {
  await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
  await page.waitForTimeout(60);
  await page.waitForFunction(() => window.varekPage.idle(), null, { timeout: 30000 });
}

// A Russian browser unless `device` gives another locale (a first visit takes the browser's language).
export async function openPage(browser, address, device = {}) {
  const context = await browser.newContext({ locale: 'ru-RU', ...device });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await settle(page);
  return { context, page, errors };
}

const KEYS = { L: 'ArrowLeft', R: 'ArrowDown', F: 'ArrowRight' };

// Plays a varek-sim key script with the keyboard: a press per key, a real 100 ms per tick.
export async function play(page, script) {
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const [name, count] = token.split('*');
    for (let i = 0; i < Number(count || 1); ++i) {
      if (name === 'tick') await page.waitForTimeout(120);
      else await page.keyboard.press(KEYS[name]);
      await settle(page);
    }
  }
}

// The rows varek-sim --text prints for the same keys on a fresh image.
export function simRows(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varek-page-'));
  execFileSync(process.env.VAREK_DISK, ['create', path.join(dir, 'eeprom.bin'), '--size', '32K']);
  const out = execFileSync(process.env.VAREK_SIM, ['--dir', dir, '--keys', script, '--text'], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true });
  return out.replace(/\n$/, '').split('\n');
}
