// Takes the picture of the page shown in the README: a fresh visitor in headless Chromium, the live
// screen of the factory line.
//   node screenshot.mjs SITE FILE
import { launchChromium, serveSite } from './serve.mjs';

const [site, file] = process.argv.slice(2);
const { server, address } = await serveSite(site);
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: 780, height: 560 } });
await page.goto(address);
await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
await page.waitForTimeout(1500);
await page.screenshot({ path: file });
await browser.close();
server.close();
