// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests and benchmark share: the page's folder served on the loopback (with the cache
// headers common static servers send, when asked), Debian's headless Chromium without the connections
// a closed network refuses, and the instrument's keys played as varek-sim plays them.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.svg': 'image/svg+xml' };

// Serves `site` on 127.0.0.1 at a free port; resolves to { server, address }. `headers(file)` gives
// the extra headers of each answer (Cache-Control, Last-Modified...).
export async function serveSite(site, headers = () => ({})) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', ...headers(file) });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

export function launchChromium() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// Waits until the instrument waits with nothing pending, twice in a row.
export async function settle(page) {
  await page.waitForFunction(() => window.varekPage && window.varekPage.idle(), null, { timeout: 30000 });
  await page.waitForTimeout(60);
  await page.waitForFunction(() => window.varekPage.idle(), null, { timeout: 30000 });
}

const KEYS = { L: 'ArrowLeft', R: 'ArrowDown', F: 'ArrowRight' };

// Plays a varek-sim key script with the keyboard: a click per key, a real 100 ms per tick.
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
