// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserClock.h"

#include <emscripten.h>

// Suspends the instrument until the page calls Module.varekResume (after a key, a tick or a frame).
EM_JS(void, varek_suspend, (), {
  Asyncify.handleSleep(function(wakeUp) { Module.varekResume = wakeUp; });
});

namespace varek::web {

uint32_t BrowserClock::Milliseconds() { return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now())); }

void BrowserClock::Sleep(uint32_t ms, std::unique_lock<std::mutex>& lock, std::condition_variable&, const bool&) {
  lock.unlock();
  emscripten_sleep(ms);
  lock.lock();
}

void BrowserClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable&,
                             const std::function<bool()>& ready) {
  while (!ready()) {
    lock.unlock();
    varek_suspend();
    lock.lock();
  }
}

}  // namespace varek::web
