// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration notice at power-on: shown when there is no memory or when the last shutdown left a
// stored-trace mode, and drawn over by the first measurement screen.
#include <gtest/gtest.h>

#include "core/Boot.h"
#include "core/InstrumentThread.h"
#include "core/HeadlessDriver.h"
#include "core/VarekThread.h"
#include "io/LcdReader.h"
#include "storage/Flash.h"
#include "support/TempFolder.h"

namespace varek {
namespace {

// The display as the first acquisition after the title's one-second pause waits: what the boot left
// on screen right before the measurement screen draws.
DisplayMemory ScreenBeforeTheFirstTrace(const std::string& folder) {
  struct CapturingClock final : Clock {
    Panel* panel = nullptr;
    DisplayMemory captured{};
    bool taken = false;
    uint32_t now = 0;
    uint32_t Milliseconds() override { return now; }
    void Sleep(uint32_t ms, std::unique_lock<std::mutex>&, std::condition_variable&, const bool&) override {
      if (now >= 1000 && !taken) {
        captured = CopyDisplay(*panel);
        taken = true;
      }
      now += ms;
    }
  } clock;
  Panel panel(clock);
  clock.panel = &panel;
  Instrument ins(panel);
  ins.EepromDirectory = folder;
  InstrumentThread thread(panel, [&] { BootSequence(ins); });
  thread.Start();
  EXPECT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(30)));
  if (clock.now == 0) {  // the missing memory's message waits for KeyF first
    panel.KeyDown(CodeOfKey(KeyF));
    EXPECT_TRUE(panel.WaitUntilIdle(std::chrono::seconds(30)));
  }
  thread.CutPower();
  EXPECT_TRUE(clock.taken);
  return clock.captured;
}

// A sound image whose last shutdown recorded `mode`.
void WriteImageShutDownIn(const std::filesystem::path& folder, uint8_t mode) {
  test::WriteSoundImage(folder, 0);
  test::BareInstrument b;
  b.ins.EepromDirectory = folder.string();
  ASSERT_FALSE(Mount(b.ins));
  b.ins.MemoryOk = true;
  b.ins.RootPage.ShutdownDisplayMode = mode;
  b.ins.RootDirty = true;
  ASSERT_FALSE(Commit(b.ins));
}

TEST(BootCalibrationNotice, ShownWithoutMemoryAndAfterAStoredTraceMode) {
  const struct {
    const char* setting;
    int image;  // -1 none, else the recorded DisplayMode
    bool notice;
  } cases[] = {{"no memory", -1, true}, {"shut down live", ModeLive, false},
               {"shut down on a stored trace", ModeMemory, true}, {"shut down in a comparison", ModeCompareLive, true},
               {"shut down in a pulse adjustment", ModeFrontAdjust, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    test::TempFolder folder("varek-notice-");
    if (c.image >= 0) WriteImageShutDownIn(folder.path(), static_cast<uint8_t>(c.image));
    const DisplayMemory screen = ScreenBeforeTheFirstTrace(folder.path().string());
    if (c.notice) {
      EXPECT_EQ(ReadRow(screen, 2), "Подождите,");
      EXPECT_EQ(ReadRow(screen, 4), "идет калибровка");
    } else {
      EXPECT_EQ(ReadRow(screen, 6), "РЕФЛЕКТОМЕТР");  // the title is still there
    }
  }
}

}  // namespace
}  // namespace varek
