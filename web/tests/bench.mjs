// SPDX-License-Identifier: GPL-3.0-or-later
// The page's core beside the native build: the worst-case acquisition (Range 24, Zoom 17, the last
// window, one sweep, a fresh instrument each time), the median of 15 in headless Chromium, against the
// native figure given; then the same on the 64-event busy line with the processor slowed four times,
// as on a phone, and the busiest line by kind's worst frame with it slowed six times, against the 60 Hz
// frame it must fit in. Also the page's download, each file compressed as a server would send it.
//   node bench.mjs SITE NATIVE_MS NATIVE_BUSY_MS NATIVE_KIND_FRAME_MS
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, serveSite } from './serve.mjs';

const [site, nativeMs, nativeBusyMs, nativeKindMs] = [process.argv[2], ...process.argv.slice(3, 6).map(Number)];
const { server, address } = await serveSite(site);
const browser = await launchChromium();
const page = await browser.newPage();
await page.goto(address);
await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
const pageMs = await page.evaluate(() => window.varekPage.worstCaseMs(15));
const cdp = await page.context().newCDPSession(page);
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
const phoneMs = await page.evaluate(() => window.varekPage.worstCaseMs(15, true));
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
const kindMs = await page.evaluate(() => window.varekPage.kindFrameMs(15));
await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
await browser.close();
server.close();
console.log(`worst-case acquisition: page ${pageMs.toFixed(1)} ms, native ${nativeMs.toFixed(1)} ms, ratio ${(pageMs / nativeMs).toFixed(2)}`);
console.log(`the same on the busy line, processor slowed 4x: page ${phoneMs.toFixed(1)} ms (native at full speed ${nativeBusyMs.toFixed(1)} ms)`);
console.log(`the busiest line by kind's worst frame, processor slowed 6x: page ${kindMs.toFixed(1)} ms of a 60 Hz frame's 16.7 ms`
            + ` (native at full speed ${nativeKindMs.toFixed(2)} ms)`);

let raw = 0, gzip = 0;
const walk = (dir) => {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(file);
    else if (!/\.(br|gz)$/.test(entry.name)) {  // the build's precompressed copies are not downloaded
      const bytes = fs.readFileSync(file);
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    }
  }
};
walk(site);
console.log(`page download: ${raw} bytes, ${gzip} bytes gzip-compressed`);
