// SPDX-License-Identifier: GPL-3.0-or-later
// The memory image in IndexedDB: one record, the image's bytes, written at the instrument's commits;
// one database per place the page is served from (memory.js).
'use strict';

function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(memoryDatabaseName(), 1);
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function storeGet(key) {
  const db = await openStore();
  return new Promise((resolve, reject) => {
    const request = db.transaction('files').objectStore('files').get(key);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

let storing = Promise.resolve();
function storePut(key, bytes) {
  storing = storing.catch(() => {}).then(async () => {  // one failed write stops none after it
    const db = await openStore();
    await new Promise((resolve, reject) => {
      // Complete only once the bytes are on the disk: the instrument says "saved" after this.
      const transaction = db.transaction('files', 'readwrite', { durability: 'strict' });
      transaction.objectStore('files').put(bytes, key);
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  });
  return storing;
}
