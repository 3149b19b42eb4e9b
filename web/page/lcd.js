// SPDX-License-Identifier: GPL-3.0-or-later
// The LCD: 128 x 64 dots from the display memory (page * 128 + column, bit 0 the top dot), each dot a
// whole number of the screen's device pixels at any zoom, so no dot is blended with its neighbours.
'use strict';

const LCD_LIT = 'rgb(192,224,0)';
const LCD_UNLIT = 'rgb(96,160,128)';

// Device pixels per dot: as large as the well allows (a phone's whole width; the well's box is kept
// twice as wide as high, or fills a phone held sideways); on a wide screen twice the dots' size in
// CSS pixels, as the desktop window shows them.
function lcdScale() {
  const ratio = window.devicePixelRatio || 1;
  const well = document.getElementById('lcd-well');
  const style = getComputedStyle(well);
  const wide = matchMedia('(min-width: 820px) and (min-height: 600px)').matches;
  const width = well.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const height = wide ? window.innerHeight * 0.5
    : well.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  let scale = Math.floor(Math.min((width * ratio) / 128, (height * ratio) / 64));
  if (wide) scale = Math.min(scale, Math.round(2 * ratio));
  while (scale > 1 && (exactPixels(128 * scale) > width * ratio || exactPixels(64 * scale) > height * ratio)) --scale;
  return Math.max(1, scale);
}

let lcdDot = 2;  // device pixels per dot

// The first count of device pixels at or over `pixels` that the layout keeps exactly (it keeps lengths
// in 1/64 CSS pixel and drops the rest): 1026 for 1024 at a ratio of 3. A box of that length is shown
// without scaling; one a hair shorter would lose a row of device pixels somewhere in the LCD.
function exactPixels(pixels) {
  const ratio = window.devicePixelRatio || 1;
  for (let n = pixels; n < pixels + 64; ++n) {
    const sixtyFourths = (n * 64) / ratio;
    if (Math.abs(sixtyFourths - Math.round(sixtyFourths)) < 1e-6) return n;
  }
  return pixels;
}

// Sizes the canvas for the scale. The canvas then gets one pixel for each device pixel it covers (the
// observer in wireLcd), and the dots are drawn whole inside it.
function fitLcd() {
  const canvas = document.getElementById('lcd');
  const ratio = window.devicePixelRatio || 1;
  lcdDot = lcdScale();
  canvas.style.width = `${exactPixels(128 * lcdDot) / ratio}px`;
  canvas.style.height = `${exactPixels(64 * lcdDot) / ratio}px`;
}

// The device pixels the canvas covers: its edges rounded to device pixels, as the browser paints it.
// The browser's own count is taken where it agrees (one emulating another pixel ratio, as in its
// developer tools, counts the real screen's pixels).
function lcdDevicePixels(entry) {
  const canvas = document.getElementById('lcd');
  const ratio = window.devicePixelRatio || 1;
  const box = canvas.getBoundingClientRect();
  const span = (from, to) => Math.round(to * ratio) - Math.round(from * ratio);
  const size = [span(box.left, box.right), span(box.top, box.bottom)];
  const device = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
  if (device && Math.abs(device.inlineSize - size[0]) <= 1 && Math.abs(device.blockSize - size[1]) <= 1)
    return [device.inlineSize, device.blockSize];
  return size;
}

function wireLcd() {
  const canvas = document.getElementById('lcd');
  new ResizeObserver((entries) => {
    const [width, height] = lcdDevicePixels(entries[0]);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (varek) drawLcd();
  }).observe(canvas, { box: 'device-pixel-content-box' });
  new ResizeObserver(fitLcd).observe(document.getElementById('lcd-well'));
  // A zoom or another screen changes the device pixels per CSS pixel, not always the well's size.
  let ratio = window.devicePixelRatio;
  const followRatio = () => {
    if (window.devicePixelRatio === ratio) return;
    ratio = window.devicePixelRatio;
    fitLcd();
  };
  window.addEventListener('resize', followRatio);
  const watch = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener('change', () => { followRatio(); watch(); }, { once: true });
  watch();
}

function drawLcd() {
  const canvas = document.getElementById('lcd');
  const dot = Math.max(1, Math.min(lcdDot, Math.floor(canvas.width / 128), Math.floor(canvas.height / 64)));
  const left = Math.floor((canvas.width - 128 * dot) / 2), top = Math.floor((canvas.height - 64 * dot) / 2);
  canvas.dataset.dot = dot;
  const context = canvas.getContext('2d');
  context.fillStyle = varek._web_backlight() ? LCD_LIT : LCD_UNLIT;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = '#000';
  const ram = varek.HEAPU8.subarray(varek._web_display(), varek._web_display() + 1024);
  for (let page = 0; page < 8; ++page)
    for (let column = 0; column < 128; ++column) {
      const bits = ram[page * 128 + column];
      for (let bit = 0; bit < 8; ++bit)
        if (bits & (1 << bit)) context.fillRect(left + column * dot, top + (page * 8 + bit) * dot, dot, dot);
    }
}
