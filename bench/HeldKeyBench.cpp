// SPDX-License-Identifier: GPL-3.0-or-later
// How much of a processor the instrument thread takes while KeyRight is held on the measurement
// screen, in real time: a view shows frames at 60 a second whenever something was drawn, and the
// 100 ms timer ticks, as the window does. The reported time is the instrument thread's own processor
// time over a two-second hold past the first second; `core_share` is that time over the hold.
// `paced:0` holds the key with no frame pacing, as the instrument did when a redraw only queued a
// repaint: it redraws as fast as it can.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "core/Instrument.h"
#include "core/InstrumentThread.h"
#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"

namespace varek {
namespace {

using namespace std::chrono_literals;

double ThreadSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The window's part: frames at most 60 a second when the display changed, and the 100 ms tick.
class Shell {
 public:
  explicit Shell(Panel& panel) : panel_(panel), thread_([this] { Run(); }) {}
  ~Shell() {
    stop_ = true;
    thread_.join();
  }
  int frames() const { return frames_; }

 private:
  void Run() {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    for (int frame = 1; !stop_; ++frame) {
      next += kFrame;
      std::this_thread::sleep_until(next);
      if (panel_.FramePending()) {
        {
          std::lock_guard<std::recursive_mutex> guard(panel_.DisplayLock);
          panel_.FrameShown();
        }
        ++frames_;
        panel_.Wake();
      }
      if (frame % 6 == 0) {
        panel_.AdvanceHoldTicks();
        panel_.Wake();
      }
    }
  }

  Panel& panel_;
  std::atomic<bool> stop_{false};
  std::atomic<int> frames_{0};
  std::thread thread_;
};

void BM_HeldKeyInstrumentCpu(benchmark::State& state) {
  const bool paced = state.range(0) != 0;
  for (auto _ : state) {
    SystemClock clock;
    Panel panel(clock);
    panel.SetFramePacing(paced);
    Instrument ins(panel);
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ins.MeasuringCursor = 0;
    std::atomic<clockid_t> cpu{0};
    std::atomic<bool> started{false};
    InstrumentThread thread(panel, [&] {
      clockid_t own{};
      pthread_getcpuclockid(pthread_self(), &own);
      cpu = own;
      started = true;
      MeasurementLoop(ins);
    });
    thread.Start();
    if (!panel.WaitUntilIdle(30s) || !started) {
      state.SkipWithError("the measurement screen did not start");
      return;
    }
    Shell shell(panel);
    panel.KeyDown(KeyCodeDown);
    {
      std::lock_guard<std::recursive_mutex> guard(panel.DisplayLock);
      panel.HoldTicks[KeyRight] = 11;  // past the first second: every read repeats
    }
    const double before = ThreadSeconds(cpu);
    const auto wallStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2s);
    const double used = ThreadSeconds(cpu) - before;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    panel.KeyUp(KeyCodeDown);
    panel.Wake();
    state.SetIterationTime(used);
    state.counters["core_share"] = used / wall.count();
    state.counters["frames"] = shell.frames();
  }
}

BENCHMARK(BM_HeldKeyInstrumentCpu)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varek
