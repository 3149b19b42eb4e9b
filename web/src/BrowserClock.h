// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time in the page: the page's own millisecond clock. The instrument runs on the page's only thread,
// so its waits hand the thread back to the page's event loop (Asyncify) until the page wakes it.
#include "io/Clock.h"

namespace varek::web {

class BrowserClock final : public Clock {
 public:
  uint32_t Milliseconds() override;
  void Sleep(uint32_t ms, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
             const bool& interrupted) override;
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 const std::function<bool()>& ready) override;
};

}  // namespace varek::web
