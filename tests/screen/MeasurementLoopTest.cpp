// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement screen used as a person uses it: keys in, the display read back.
#include <gtest/gtest.h>

#include <functional>

#include "measurement/MeasurementLoop.h"
#include "measurement/Parameters.h"
#include "settings/Defaults.h"
#include "support/Lcd.h"

namespace varek {
namespace {

using test::Reads;
using test::Row;
using test::Screen;
using testing::HasSubstr;

constexpr uint32_t kAcquisitionMs = 50;  // every acquisition ends with this pause of the clock

class MeasurementScreen : public testing::Test {
 protected:
  // The factory defaults in `mode`, the screen in Russian unless `prepare` says otherwise.
  void Start(uint8_t mode = ModeLive, const std::function<void(Instrument&)>& prepare = {}) {
    Instrument& ins = d.ins();
    LoadDefaults(ins);
    SetRangeLimits(ins);
    ins.MainMenuItem = 4;
    if (prepare) prepare(ins);
    ins.DisplayMode = mode;
    mark_ = d.clock().Milliseconds();
    d.Run([](Instrument& running) { MeasurementLoop(running); });
  }

  // Timer ticks; their time does not count as acquisitions.
  void Tick(int n) {
    d.Tick(n);
    mark_ += 100u * static_cast<uint32_t>(n);
  }

  // Acquisitions since the last call: apart from the ticks and the frames shown between them, the
  // pauses after them are the only time that passes.
  uint32_t Acquisitions() {
    const uint32_t now = d.clock().Milliseconds() - d.core().FrameTimeSinceTick();
    const uint32_t count = (now - mark_) / kAcquisitionMs;
    mark_ = now;
    return count;
  }

  bool TraceAreaDrawn() {
    for (int i = 0; i < 7 * 128; ++i)
      if (d.panel().DisplayRam[i]) return true;
    return false;
  }

  void HoldKeyRight(int ticks) {
    d.Down(KeyRight);
    Tick(ticks);
    d.Up(KeyRight);
  }

  void Clicks(Key key, int n) {
    for (int i = 0; i < n; ++i) d.Click(key);
  }

  test::Driver d;

 private:
  uint32_t mark_ = 0;
};

TEST_F(MeasurementScreen, OpensOnTheLiveTraceWithTheCursorDistance) {
  Start();
  EXPECT_EQ(Acquisitions(), 1u);
  EXPECT_TRUE(TraceAreaDrawn()) << Screen(d);
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002м D=200.00м")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext.load(), 210);
  Tick(5);
  EXPECT_EQ(Acquisitions(), 0u);  // an unchanged line is not acquired again
}

TEST_F(MeasurementScreen, StepKeysMoveTheMeasuringCursor) {
  Start();
  Acquisitions();
  d.Click(KeyRight);
  EXPECT_EQ(d.ins().MeasuringCursor, 65536 + 1024);
  EXPECT_THAT(Row(d, 7), Reads("L= 101.564м D=200.00м"));
  EXPECT_EQ(Acquisitions(), 0u);  // the window did not move
}

TEST_F(MeasurementScreen, RangeChosenInTheMainMenuStepsAndShowsTheNewRange) {
  Start();
  Acquisitions();
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 4), HasSubstr("[Курсоры]")) << Screen(d);
  Clicks(KeyLeft, 3);
  EXPECT_THAT(Row(d, 1), HasSubstr("[Диапазон]")) << Screen(d);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("Диапазон:   [200.00 м]")) << Screen(d);
  EXPECT_TRUE(TraceAreaDrawn()) << Screen(d);
  EXPECT_EQ(Acquisitions(), 0u);  // the trace comes back from the rows already scaled
  EXPECT_EQ(d.panel().HelpContext.load(), 213);

  const auto traceBefore = d.panel().DisplayRam;
  d.Click(KeyRight);
  EXPECT_THAT(Row(d, 7), Reads("Диапазон:   [400.01 м]")) << Screen(d);
  EXPECT_EQ(d.ins().Range, 18);
  EXPECT_EQ(d.ins().PulseWidth, 64);
  EXPECT_EQ(Acquisitions(), 1u);
  EXPECT_NE(d.panel().DisplayRam, traceBefore);

  // KeyF with a control selected only deselects it: no new acquisition, the distance is back.
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002м D=400.01м")) << Screen(d);
  EXPECT_EQ(Acquisitions(), 0u);
  d.Click(KeyRight);
  EXPECT_EQ(d.ins().Range, 18);  // the keys move the cursor again
  EXPECT_EQ(d.ins().MeasuringCursor, 65536 + 2048);
}

TEST_F(MeasurementScreen, ShutdownAnsweredNoReturnsToTheLiveTrace) {
  Start();
  d.Click(KeyF);
  Clicks(KeyLeft, 5);  // from Cursors back round to Shutdown
  EXPECT_THAT(Row(d, 7), HasSubstr("[Выключение]")) << Screen(d);
  Acquisitions();
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 2), Reads("Выключить питание?")) << Screen(d);
  d.Click(KeyF);
  EXPECT_TRUE(d.Running());
  EXPECT_THAT(Row(d, 7), Reads("L= 100.002м D=200.00м")) << Screen(d);
  EXPECT_EQ(Acquisitions(), 1u);
  d.Click(KeyRight);
  EXPECT_EQ(d.ins().MeasuringCursor, 65536 + 1024);  // no control is selected
}

TEST_F(MeasurementScreen, ShutdownAnsweredYesDarkensTheDisplayAndEndsTheLoop) {
  Start(ModeLive, [](Instrument& ins) {
    ins.Language = 1;
    ins.MainMenuItem = 15;
  });
  d.panel().BacklightOn = true;
  d.Click(KeyF);
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 2), Reads("Shutdown?")) << Screen(d);
  d.Click(KeyLeft);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_FALSE(d.panel().BacklightOn.load());
  EXPECT_TRUE(d.ins().ExitRequest);
  for (uint8_t byte : d.panel().DisplayRam) ASSERT_EQ(byte, 0);
}

TEST_F(MeasurementScreen, PulseAdjustmentModesLeaveAtOnceRestoringTheParameters) {
  Start(ModePulseWidth, [](Instrument& ins) {
    SaveParameters(ins);
    ins.Range = 20;
    SetRangeLimits(ins);
  });
  EXPECT_THAT(Row(d, 7), Reads("Зонд:        [6.2%]")) << Screen(d);
  d.Click(KeyLeft);
  EXPECT_EQ(d.ins().PulseWidthRatio, 7);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(d.ins().DisplayMode, ModeLive);
  EXPECT_EQ(d.ins().Range, 17);
  EXPECT_EQ(d.ins().ZoomMax, 10);
  EXPECT_EQ(d.ins().PulseWidthRatio, 7);  // the adjusted value is not a parameter of the block
}

TEST_F(MeasurementScreen, InputsModeExitKeepsTheParametersInUse) {
  Start(ModeCompareInputs, [](Instrument& ins) {
    SaveParameters(ins);
    ins.Gain = 4;
  });
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 3), Reads("[Выход]")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext.load(), 530);
  Clicks(KeyRight, 2);  // Gain
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 7), Reads("Усиление:   [24 dB]")) << Screen(d);
  d.Click(KeyF);  // deselect
  d.Click(KeyF);  // the menu again, on Exit
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(d.ins().DisplayMode, ModeLive);
  EXPECT_EQ(d.ins().Gain, 4);
}

TEST_F(MeasurementScreen, StoredTraceExitRestoresTheSavedParametersUnlessAdjusted) {
  Start(ModeMemory, [](Instrument& ins) {
    SaveParameters(ins);
    ins.Gain = 5;
  });
  EXPECT_EQ(Acquisitions(), 0u);  // a record is only scaled
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 4), Reads("[Выход]")) << Screen(d);
  EXPECT_EQ(d.panel().HelpContext.load(), 540);
  d.Click(KeyLeft);
  d.Click(KeyLeft);
  d.Click(KeyF);  // Adjust: the record's parameters replace the saved ones
  d.Click(KeyF);
  d.Click(KeyF);  // Exit
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(d.ins().Gain, 5);
  EXPECT_EQ(d.ins().DisplayMode, ModeLive);
}

TEST_F(MeasurementScreen, StoredTraceExitWithoutAdjustRestores) {
  Start(ModeCompareMemory, [](Instrument& ins) {
    SaveParameters(ins);
    ins.Gain = 5;
  });
  d.Click(KeyF);
  EXPECT_THAT(Row(d, 3), Reads("[Выход]")) << Screen(d);
  EXPECT_THAT(Row(d, 7), Reads("Смещение ←→")) << Screen(d);
  d.Click(KeyF);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(d.ins().Gain, 0);
}

}  // namespace
}  // namespace varek

namespace varek {
namespace {

// Held keys repeat once per shown frame: the driver shows six frames between two ticks, so a key held
// past the first second makes six reads a tick, each by the count the hold time gives.

TEST_F(MeasurementScreen, HoldingKeyRightTwoSecondsMovesTheCursorByTheAcceleratedCount) {
  Start(ModeLive, [](Instrument& ins) { ins.MeasuringCursor = 0; });
  Acquisitions();
  HoldKeyRight(20);
  // The press; nothing up to the tenth tick; 9 ticks of six steps of 1, then 2 ticks of six steps of 2.
  EXPECT_EQ(d.ins().MeasuringCursor, (1 + 9 * 6 * 1 + 2 * 6 * 2) * 1024);
  EXPECT_THAT(Row(d, 7), Reads("L= 123.439м D=200.00м")) << Screen(d);
  EXPECT_EQ(d.core().FramesShown(), 11 * 6);
  EXPECT_EQ(Acquisitions(), 0u);  // the window never moved
  Tick(10);
  EXPECT_EQ(d.ins().MeasuringCursor, 79 * 1024);
}

TEST_F(MeasurementScreen, HoldingKeyRightOnTheOffsetAtGainTenStepsByTheFineAmount) {
  Start(ModeLive, [](Instrument& ins) { ins.Gain = 10; });
  d.Click(KeyF);
  Clicks(KeyRight, 2);  // from Cursors to Offset
  d.Click(KeyF);
  EXPECT_EQ(d.panel().HelpContext.load(), 330);
  Acquisitions();
  HoldKeyRight(20);
  // KeyRight lowers the offset by 32 per count at gain 10: 79 counts in 67 steps.
  EXPECT_EQ(d.ins().Offset, -79 * 32);
  EXPECT_EQ(Acquisitions(), 67u);  // every step acquires anew
}

TEST_F(MeasurementScreen, HoldingKeyRightInTheMainMenuGoesRoundTheGridOncePerFrame) {
  Start();
  d.Click(KeyF);
  d.Hold(KeyRight, 20);
  // From Cursors (4): the press and 11 ticks of six steps, 67 items round the grid of 16.
  EXPECT_EQ(d.ins().MainMenuItem, (4 + 67) % 16);
  EXPECT_THAT(Row(d, 7), HasSubstr("[Усреднение]")) << Screen(d);
}

TEST_F(MeasurementScreen, TheChordScrollsToTheCursorOncePerFrameAndStepsNothing) {
  Start(ModeLive, [](Instrument& ins) {
    ins.Zoom = 2;
    ins.MeasuringCursor = 100 * 256;
  });
  Acquisitions();
  const int32_t cursor = d.ins().MeasuringCursor;
  d.Down(KeyLeft);  // the first key steps as ever
  EXPECT_EQ(d.ins().MeasuringCursor, cursor - 256);
  d.Down(KeyRight);  // the second one, within the tick, makes the chord: the first key's step is taken back
  Tick(20);
  d.Up(KeyLeft);
  d.Up(KeyRight);
  EXPECT_EQ(d.ins().MeasuringCursor, cursor);
  EXPECT_EQ(d.ins().WindowStart, (100 - 64) * 256);  // the cursor in the middle column
  EXPECT_EQ(Acquisitions(), 21u * 6u);              // one pass per frame from the chord on
  Tick(5);
  EXPECT_EQ(Acquisitions(), 0u);
}

}  // namespace
}  // namespace varek
