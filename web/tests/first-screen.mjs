// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start on a phone, measured (a benchmark, not a test): what the first screen downloads
// (raw, gzip, Brotli), the time to the first LCD (the first lit dot of the display memory drawn) under two phone profiles from a server that sends the build's Brotli
// copies, one that sends its gzip copies and one that compresses nothing, and the page at rest under a
// 4x slower processor: its wakes and its share of a core. Each site given is measured in the same run,
// so a build before a change stands beside the build after it.
//   node first-screen.mjs [--runs N] SITE [SITE...]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, settle } from './serve.mjs';

// DevTools' throttling delays each request by the latency and meters its bytes. Lighthouse's mobile
// profile is 150 ms RTT and 1.6 Mbit/s down, 750 kbit/s up, a 4x slower processor; DevTools' "Fast 3G"
// preset is what Lighthouse itself applies for it when it throttles a real load (the RTT made a
// request's latency: 150 ms x 3.75, and 90 % of the throughput).
const PROFILES = [
  { name: 'Lighthouse mobile: 150 ms RTT, 1.6 Mbit/s down, 750 kbit/s up, CPU 4x', latency: 150,
    down: 1.6e6 / 8, up: 750e3 / 8, cpu: 4 },
  { name: 'DevTools Fast 3G: 562.5 ms, 1.44 Mbit/s down, 675 kbit/s up, CPU 4x', latency: 562.5,
    down: (1.6e6 / 8) * 0.9, up: (750e3 / 8) * 0.9, cpu: 4 },
];
const SERVERS = ['br', 'gzip', 'none'];
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.svg': 'image/svg+xml', '.png': 'image/png', '.txt': 'text/plain', '.hlp': 'text/plain',
                '.toml': 'text/plain', '.webmanifest': 'application/manifest+json' };

const args = process.argv.slice(2);
let runs = 5;
if (args[0] === '--runs') runs = Number(args.splice(0, 2)[1]);
const sites = args.map((site) => path.resolve(site));
if (!sites.length || !(runs > 0)) {
  console.error('usage: node first-screen.mjs [--runs N] SITE [SITE...]');
  process.exit(2);
}

// The site as a static server sends it: with `encoding` ('br', 'gzip'), the build's precompressed
// copy of a file to a browser that accepts it (as nginx's gzip_static / brotli_static do).
async function serve(site, encoding) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const copy = `${file}.${encoding === 'gzip' ? 'gz' : encoding}`;
    const accepted = (request.headers['accept-encoding'] || '').split(/\s*,\s*/).map((e) => e.split(';')[0]);
    if (encoding !== 'none' && accepted.includes(encoding) && fs.existsSync(copy)) {
      headers['Content-Encoding'] = encoding;
      headers.Vary = 'Accept-Encoding';
      response.writeHead(200, headers);
      fs.createReadStream(copy).pipe(response);
      return;
    }
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, address: `http://127.0.0.1:${server.address().port}/` };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One fresh visit (no cache, no worker, no memory) under `profile`: the first LCD's time and the
// files fetched before it.
async function visit(browser, address, profile) {
  const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 412, height: 823 } });
  // The first lit dot the page draws on the LCD's canvas marks the moment (the builds measured need
  // not mark it themselves).
  await context.addInitScript(() => {
    const fillRect = CanvasRenderingContext2D.prototype.fillRect;
    CanvasRenderingContext2D.prototype.fillRect = function (...box) {
      if (this.canvas.id === 'lcd' && this.fillStyle === '#000000') {
        performance.mark('first-lcd');
        CanvasRenderingContext2D.prototype.fillRect = fillRect;
      }
      return fillRect.apply(this, box);
    };
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (profile) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: profile.latency, downloadThroughput: profile.down, uploadThroughput: profile.up });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  }
  await page.goto(address, { waitUntil: 'commit' });
  await page.waitForFunction(() => performance.getEntriesByName('first-lcd').length > 0, null,
                             { polling: 100, timeout: 120000 });
  const result = await page.evaluate(() => {
    const at = performance.getEntriesByName('first-lcd')[0].startTime;
    const fetched = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd <= at);
    return { at, files: fetched.map((entry) => new URL(entry.name).pathname.slice(1) || 'index.html'),
             transferred: fetched.reduce((sum, entry) => sum + entry.transferSize, 0) };
  });
  await context.close();
  return result;
}

// The page at rest under a 4x slower processor: animation frames and timer callbacks a second, and
// the main thread's busy share of the time.
async function rest(browser, address) {
  const context = await browser.newContext({ locale: 'ru-RU' });
  await context.addInitScript(() => {
    window.wakes = 0;
    const counted = (callback) => (...args) => { ++window.wakes; return callback(...args); };
    const [frame, interval, timeout] = [window.requestAnimationFrame, window.setInterval, window.setTimeout];
    window.requestAnimationFrame = (callback) => frame.call(window, counted(callback));
    window.setInterval = (callback, ...more) => interval.call(window, counted(callback), ...more);
    window.setTimeout = (callback, ...more) => timeout.call(window, counted(callback), ...more);
  });
  const page = await context.newPage();
  await page.goto(address);
  await settle(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Performance.enable');
  await page.waitForTimeout(2000);
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const [wakes0, busy0, start] = [await page.evaluate(() => window.wakes), await busy(), Date.now()];
  await page.waitForTimeout(10000);
  const [wakes1, busy1, seconds] = [await page.evaluate(() => window.wakes), await busy(), (Date.now() - start) / 1000];
  await context.close();
  return { wakes: (wakes1 - wakes0) / seconds, cpu: (100 * (busy1 - busy0)) / seconds };
}

// The bytes of `files` as the site holds them, and compressed as a server would send them.
function sizes(site, files) {
  const total = { raw: 0, gzip: 0, br: 0 };
  for (const name of new Set(files)) {
    const file = path.join(site, name);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    total.raw += bytes.length;
    total.gzip += fs.existsSync(`${file}.gz`) ? fs.statSync(`${file}.gz`).size : zlib.gzipSync(bytes, { level: 9 }).length;
    total.br += fs.existsSync(`${file}.br`) ? fs.statSync(`${file}.br`).size
      : zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return total;
}

const browser = await launchChromium();
const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;
for (const site of sites) {
  console.log(`\n${site}`);
  const { server, address } = await serve(site, 'none');
  const plain = await visit(browser, address, null);
  const first = sizes(site, plain.files);
  console.log(`  the first screen's files (${plain.files.length}: ${plain.files.join(' ')})`);
  console.log(`    ${kb(first.raw)} raw, ${kb(first.gzip)} gzip, ${kb(first.br)} Brotli; the core ${kb(sizes(site, ['varek.wasm']).raw)}`);
  const idle = await rest(browser, address);
  console.log(`  at rest, CPU 4x: ${idle.wakes.toFixed(2)} wakes a second, ${idle.cpu.toFixed(2)} % of a core`);
  server.close();
  for (const profile of PROFILES) {
    console.log(`  first LCD, median of ${runs}, ${profile.name}`);
    for (const encoding of SERVERS) {
      const served = await serve(site, encoding);
      const times = [];
      let transferred = 0;
      for (let i = 0; i < runs; ++i) {
        const result = await visit(browser, served.address, profile);
        times.push(result.at);
        transferred = result.transferred;
      }
      served.server.close();
      console.log(`    ${encoding === 'none' ? 'no compression' : encoding.padEnd(14)}  ${(median(times) / 1000).toFixed(2)} s`
                  + `  (${times.map((t) => (t / 1000).toFixed(2)).join(' ')}; ${kb(transferred)} transferred before it)`);
    }
  }
}
await browser.close();
