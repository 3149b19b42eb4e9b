#include <gtest/gtest.h>

#include "core/InstrumentThread.h"

namespace varek {
namespace {

using namespace std::chrono_literals;

TEST(InstrumentThread, PowerCutStopsTheBodyAtItsNextWaitAndNothingAfterIt) {
  VirtualClock clock;
  Panel panel(clock);
  int passes = 0;
  bool reachedEnd = false;
  InstrumentThread thread(panel, [&] {
    for (;;) {
      ++passes;
      panel.WaitForWake();
      if (passes > 1000) break;
    }
    reachedEnd = true;
  });
  thread.Start();
  ASSERT_TRUE(panel.WaitUntilIdle(10s));
  panel.Wake();
  ASSERT_TRUE(panel.WaitUntilIdle(10s));
  EXPECT_EQ(passes, 2);
  thread.CutPower();
  EXPECT_FALSE(panel.IsRunning());
  EXPECT_FALSE(reachedEnd);
}

TEST(InstrumentThread, PowerCutEndsARealSleepEarly) {
  SystemClock clock;
  Panel panel(clock);
  InstrumentThread thread(panel, [&] { panel.Sleep(3600 * 1000); });
  thread.Start();
  const auto start = std::chrono::steady_clock::now();
  thread.CutPower();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(InstrumentThread, VirtualSleepAdvancesTheClockAtOnce) {
  VirtualClock clock;
  Panel panel(clock);
  InstrumentThread thread(panel, [&] { panel.Sleep(1000); });
  thread.Start();
  thread.Join();
  EXPECT_EQ(clock.Milliseconds(), 1000u);
  EXPECT_EQ(clock.Ticks100(), 10u);
}

}  // namespace
}  // namespace varek
