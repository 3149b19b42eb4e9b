// SPDX-License-Identifier: GPL-3.0-or-later
// The page as an application: its service worker keeps every file of this build, so the page starts
// without the network after one visit (the memory lives in IndexedDB). A new build brings a new worker;
// it takes the new files in the background and, once it holds all of them and is in charge, the page
// says they open the next time. The worker's own file is always asked of the server, whatever cache
// headers the server sends.
'use strict';

function registerWorker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const hadWorker = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadWorker) say(text('updated'));
  });
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});  // without it the page still runs online
}
