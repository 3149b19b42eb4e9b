// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/Clock.h"

#include <chrono>

namespace varek {

// Takes time from steady_clock, so setting the system's time of day does not disturb it.
uint32_t SystemClock::Milliseconds() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::Sleep(uint32_t ms, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                        const bool& interrupted) {
  // The predicate makes a wake-up without `interrupted` set continue the wait.
  wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return interrupted; });
}

}  // namespace varek
