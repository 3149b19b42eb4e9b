// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's accessibility audit of every view of the page, in both languages, on a desktop and on a
// phone, in Debian's headless Chromium: prints each view's score and what it found, and exits with 1
// unless every score is 100.
//   node access-lighthouse.mjs SITE   (build-web/site; CHROME_PATH picks another Chromium)
import fs from 'node:fs';
import path from 'node:path';
import { snapshot } from 'lighthouse';
import puppeteer from 'puppeteer-core';
import { serveSite } from './serve.mjs';

const VIEWS = ['', 'help-button', 'traces-button', 'practice-button', 'guide-button', 'line-editor-button'];
const DEVICES = [
  { name: 'desktop', formFactor: 'desktop', viewport: { width: 1350, height: 940, deviceScaleFactor: 1 } },
  { name: 'phone', formFactor: 'mobile',
    viewport: { width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true } },
];
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// CHROME_PATH, else the chromium found on PATH (the browser puppeteer drives is given by its path).
const chromium = process.env.CHROME_PATH ||
  (process.env.PATH || '').split(path.delimiter).map((dir) => path.join(dir, 'chromium')).find((file) => fs.existsSync(file));

// The instrument settled and a view opened as the page's tests do (in puppeteer's calls, which
// Lighthouse drives).
async function settle(page) {
  await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), { timeout: 30000 });
  await new Promise((resolve) => setTimeout(resolve, 100));
  await page.waitForFunction(() => window.varekPage.idle(), { timeout: 30000 });
}

async function openView(page, button) {
  if (!button) return;
  await page.click('#' + button);
  await page.waitForFunction((id) => {
    const section = document.getElementById(document.getElementById(id).getAttribute('aria-controls') || 'line-editor');
    return !section.hidden && section.textContent.trim() !== '';
  }, { timeout: 30000 }, button);
  await settle(page);
}

const { server, address } = await serveSite(process.argv[2]);
const results = [];
try {
  for (const language of ['ru-RU', 'en-US']) {
    const browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      args: [...CHROMIUM_FLAGS, `--lang=${language}`, `--accept-lang=${language}`, ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    });
    try {
      for (const device of DEVICES) {
        const page = await browser.newPage();
        await page.setViewport(device.viewport);
        await page.goto(address);
        await settle(page);
        const lang = await page.evaluate(() => document.documentElement.lang);
        if (lang !== language.slice(0, 2)) {
          console.error(`the page speaks "${lang}" to a ${language} browser`);
          results.push(0);
        }
        for (const view of VIEWS) {
          await openView(page, view);
          const flags = { formFactor: device.formFactor, screenEmulation: { disabled: true },
                          onlyCategories: ['accessibility'] };
          const { lhr } = await snapshot(page, { config: { extends: 'lighthouse:default', settings: flags } });
          const failed = Object.values(lhr.audits)
            .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'notApplicable')
            .map((audit) => `${audit.id} (${(audit.details?.items || []).map((item) => item.node?.selector).join(', ')})`);
          const score = Math.round(lhr.categories.accessibility.score * 100);
          results.push(score);
          console.log(`${lang} ${device.name} ${view || 'instrument'}: ${score}${failed.length ? ' — ' + failed.join('; ') : ''}`);
          if (view) await page.click('#' + view);  // closes it again
        }
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
process.exit(results.every((score) => score === 100) ? 0 : 1);
