// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the page shown in the README: a fresh visitor in headless Chromium on a desktop
// (with the help open) and on a phone, the live screen of the factory line.
//   node screenshot.mjs SITE FOLDER   (writes FOLDER/page.png and FOLDER/page-phone.png)
import path from 'node:path';
import { launchChromium, serveSite } from './serve.mjs';

const [site, folder] = process.argv.slice(2);
const { server, address } = await serveSite(site);
const browser = await launchChromium();
const devices = {
  'page.png': { viewport: { width: 1100, height: 700 }, open: '#help-button' },
  'page-phone.png': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};
for (const [file, { open, ...device }] of Object.entries(devices)) {
  const context = await browser.newContext({ ...device, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  if (open) await page.click(open);
  await page.screenshot({ path: path.join(folder, file) });
  await context.close();
}
await browser.close();
server.close();
