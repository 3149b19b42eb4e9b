// The page's core beside the native build: the worst-case acquisition (Range 24, Zoom 17, the last
// window, one sweep, a fresh instrument each time), the median of 15 in headless Chromium, against the
// native figure given. Also the page's download, each file compressed as a server would send it.
//   node bench.mjs SITE NATIVE_MS
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const [site, nativeMs] = [process.argv[2], Number(process.argv[3])];
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.svg': 'image/svg+xml' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
const pageMs = await page.evaluate(() => window.varekPage.worstCaseMs(15));
await browser.close();
server.close();
console.log(`worst-case acquisition: page ${pageMs.toFixed(1)} ms, native ${nativeMs.toFixed(1)} ms, ratio ${(pageMs / nativeMs).toFixed(2)}`);

let raw = 0, gzip = 0;
const walk = (dir) => {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(file);
    else {
      const bytes = fs.readFileSync(file);
      raw += bytes.length;
      gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    }
  }
};
walk(site);
console.log(`page download: ${raw} bytes, ${gzip} bytes gzip-compressed`);
