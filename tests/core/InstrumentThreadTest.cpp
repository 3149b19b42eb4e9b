// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Instrument.h"
#include "core/InstrumentThread.h"
#include "storage/Eeprom.h"
#include "storage/EepromFile.h"

namespace varek {
namespace {

using namespace std::chrono_literals;

// Checks where a power cut stops the body run by an InstrumentThread: at its next wait, early out
// of a real sleep, and not between page writes. Each test hands the thread a lambda that works on
// a shared Panel, then reads what the body left behind once the thread is idle or has ended.
// Virtual clocks let sleeps pass at once; only the early-wake test uses real time.
TEST(InstrumentThread, PowerCutStopsTheBodyAtItsNextWaitAndNothingAfterIt) {
  VirtualClock clock;
  Panel panel(clock);
  int passes = 0;
  bool reachedEnd = false;
  InstrumentThread thread(panel, [&] {
    for (;;) {
      ++passes;
      panel.WaitForWake();
      // Bounds the loop should the wait ever return without blocking; reachedEnd would then be set
      // and fail the test.
      if (passes > 1000) break;
    }
    reachedEnd = true;
  });
  thread.Start();
  ASSERT_TRUE(panel.WaitUntilIdle(10s));
  panel.Wake();
  ASSERT_TRUE(panel.WaitUntilIdle(10s));
  // One pass ran before the first wait and one after the single Wake.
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
  // The body asks for an hour's sleep, so finishing within five seconds shows that the cut woke
  // it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(InstrumentThread, VirtualSleepAdvancesTheClockAtOnce) {
  VirtualClock clock;
  Panel panel(clock);
  InstrumentThread thread(panel, [&] { panel.Sleep(1000); });
  thread.Start();
  thread.Join();
  EXPECT_EQ(clock.Milliseconds(), 1000u);
  // 1000 ms make ten ticks of 100 ms.
  EXPECT_EQ(clock.Ticks100(), 10u);
}

}  // namespace
}  // namespace varek

namespace varek {
namespace {

using namespace std::chrono_literals;

// A memory image in memory that asks for a power cut in the middle of one write.
struct CuttingFile final : EepromFile {
  Panel* panel = nullptr;
  int writes = 0;
  int cutAtWrite = 3;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(32 * 1024);
  bool Read(uint32_t offset, uint8_t* destination, uint32_t count) override {
    std::copy_n(bytes.begin() + offset, count, destination);
    return false;
  }
  bool Write(uint32_t offset, const uint8_t* source, uint32_t count) override {
    // Called on the instrument's own thread, in the middle of a write; the copy below still
    // completes.
    if (++writes == cutAtWrite) panel->CutPower();
    std::copy_n(source, count, bytes.begin() + offset);
    return false;
  }
};

// The cut arrives during the third of ten writes, yet pages 3 to 10 must still land whole, since
// the body stops only where it waits.
TEST(InstrumentThread, PowerCutDuringWritesLetsThemFinishAndStopsAtTheNextWait) {
  VirtualClock clock;
  Panel panel(clock);
  Instrument ins(panel);
  CuttingFile file;
  file.panel = &panel;
  ins.FileLayer = &file;
  bool afterWait = false;
  InstrumentThread thread(panel, [&] {
    uint8_t page[256];
    for (uint8_t p = 1; p <= 10; ++p) {
      // Each page is filled with its own number, so a missing or misplaced page shows up in the
      // check.
      std::fill(std::begin(page), std::end(page), p);
      WritePage(ins, p, page);
    }
    panel.WaitForWake();
    afterWait = true;
  });
  thread.Start();
  thread.Join();
  EXPECT_EQ(file.writes, 10);
  // The last byte of each page: for page 3, byte 1023 must hold 3.
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(file.bytes[p * 256 + 255], p);
  EXPECT_FALSE(afterWait);
  EXPECT_FALSE(panel.IsRunning());
}

}  // namespace
}  // namespace varek
