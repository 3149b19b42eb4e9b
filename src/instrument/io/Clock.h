// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instrument's sense of time: a millisecond counter and a sleep. The desktop program uses the
// system clock; tests and the headless simulator use a virtual one, so nothing ever sleeps for real.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace varek {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, wrapping at 2^32.
  virtual uint32_t Milliseconds() = 0;
  // Lets `ms` pass. The caller holds `lock`; a real clock waits on `wake` so that `interrupted`
  // (a power cut) ends the sleep early. A virtual clock advances at once.
  virtual void Sleep(uint32_t ms, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                     const bool& interrupted) = 0;
  // Waits until `ready()` holds; `lock` is held on entry and on return. A thread waits on `wake`; a
  // clock without threads of its own (the browser's) returns to its event loop instead.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                         const std::function<bool()>& ready) {
    wake.wait(lock, ready);
  }
  // The 100 ms tick count the instrument reads: the millisecond counter divided by 100.
  uint32_t Ticks100() { return Milliseconds() / 100u; }
};

class SystemClock final : public Clock {
 public:
  uint32_t Milliseconds() override;
  void Sleep(uint32_t ms, std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
             const bool& interrupted) override;
};

// Time that moves only when told: by the instrument's own sleeps and by the driver's timer ticks.
class VirtualClock final : public Clock {
 public:
  uint32_t Milliseconds() override { return now_.load(); }
  void Sleep(uint32_t ms, std::unique_lock<std::mutex>&, std::condition_variable&, const bool&) override {
    Advance(ms);
  }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  std::atomic<uint32_t> now_{0};
};

}  // namespace varek
