// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the measurement screen, one pass at a time: a key goes down, the selected control
// reads it, the key goes up.
#include <gtest/gtest.h>

#include "core/Instrument.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/TraceDisplay.h"
#include "settings/Defaults.h"

namespace varek {
namespace {

int CodeOf(Key key) {
  switch (key) {
    case KeyLeft: return KeyCodeLeft;
    case KeyRight: return KeyCodeDown;
    default: return KeyCodeRight;
  }
}

class Controls : public testing::Test {
 protected:
  void SetUp() override {
    LoadDefaults(ins);
    SetRangeLimits(ins);
  }

  // `times` clicks of `key`, each read by one pass of the control `item`; the requests of the
  // passes accumulate.
  bool Click(uint8_t item, Key key, int times = 1) {
    bool opened = false;
    for (int i = 0; i < times; ++i) {
      panel.KeyDown(CodeOf(key));
      opened = MeasurementControl(ins, item) || opened;
      panel.KeyUp(CodeOf(key));
    }
    return opened;
  }

  void Chord(uint8_t item) {
    panel.KeyDown(KeyCodeLeft);
    panel.KeyDown(KeyCodeDown);
    MeasurementControl(ins, item);
    panel.KeyUp(KeyCodeLeft);
    panel.KeyUp(KeyCodeDown);
  }

  void ClearRequests() { ins.AcquireRequest = ins.TraceRedrawRequest = ins.StatusRedrawRequest = false; }

  VirtualClock clock;
  Panel panel{clock};
  Instrument ins{panel};
};

TEST_F(Controls, RangeStopsAtItsEndsWithoutRequests) {
  ins.Range = 24;
  SetRangeLimits(ins);
  ins.Zoom = 3;
  ClearRequests();
  Click(ControlRange, KeyRight);
  EXPECT_EQ(ins.Range, 24);
  EXPECT_EQ(ins.Zoom, 3);
  EXPECT_FALSE(ins.AcquireRequest || ins.StatusRedrawRequest);
  EXPECT_EQ(panel.HelpContext.load(), 213);
}

TEST_F(Controls, RangeChangeResetsTheWindowAndClampsTheCursors) {
  ins.Zoom = 2;
  ins.WindowStart = 40000;
  ins.MeasuringCursor = 300000;  // beyond even the next range
  ins.ZeroCursor = -5;
  ClearRequests();
  Click(ControlRange, KeyRight);
  EXPECT_EQ(ins.Range, 18);
  EXPECT_EQ(ins.Zoom, 0);
  EXPECT_EQ(ins.WindowStart, 0);
  EXPECT_EQ(ins.ZoomMax, 11);
  EXPECT_EQ(ins.CursorUpperLimit, 262144);
  EXPECT_EQ(ins.MeasuringCursor, 127 * 2048);  // the last whole column
  EXPECT_EQ(ins.ZeroCursor, 0);
  EXPECT_EQ(ins.PulseWidth, 64);  // the automatic width follows the range
  EXPECT_TRUE(ins.AcquireRequest && ins.StatusRedrawRequest);
}

TEST_F(Controls, RangeDownLowersAFixedPulseToTheManualLimit) {
  ins.Range = 24;
  SetRangeLimits(ins);
  ins.AutoPulse = 0;
  ins.PulseWidth = 3840;
  Click(ControlRange, KeyLeft, 11);
  EXPECT_EQ(ins.Range, 13);
  EXPECT_EQ(ins.PulseWidth, 8);
  EXPECT_EQ(ins.AutoPulse, 0);
}

TEST_F(Controls, PulseStepsGrowWithTheColumnWidthAndFixThePulse) {
  struct Case {
    uint8_t range, zoom;
    uint16_t from, expected;
  };
  for (const Case c : {Case{13, 0, 2, 3}, Case{17, 0, 32, 36}, Case{17, 2, 32, 33}, Case{20, 0, 32, 64},
                       Case{24, 0, 32, 159}, Case{24, 0, 3800, 3840}, Case{13, 0, 8, 8}}) {
    ins.Range = c.range;
    ins.Zoom = c.zoom;
    ins.PulseWidth = c.from;
    ins.AutoPulse = 1;
    Click(ControlPulse, KeyRight);
    EXPECT_EQ(ins.PulseWidth, c.expected) << int(c.range) << "/" << int(c.zoom) << " from " << c.from;
    EXPECT_EQ(ins.AutoPulse, c.from == c.expected ? 1 : 0);
  }
  Click(ControlPulse, KeyLeft, 9);
  EXPECT_EQ(ins.PulseWidth, 0);
}

TEST_F(Controls, PulseChordReturnsToTheAutomaticWidth) {
  ins.AutoPulse = 0;
  ins.PulseWidth = 100;
  ClearRequests();
  Chord(ControlPulse);
  EXPECT_EQ(ins.AutoPulse, 1);
  EXPECT_EQ(ins.PulseWidth, 32);
  EXPECT_TRUE(ins.AcquireRequest && ins.StatusRedrawRequest);
  EXPECT_EQ(panel.HelpContext.load(), 250);
}

TEST_F(Controls, CursorMovesByWholeColumnsAndScrollsToTheMiddle) {
  ins.Zoom = 2;  // 256 units per column: the window shows columns 0..127 of 512
  ins.MeasuringCursor = 126 * 256 + 100;
  ClearRequests();
  Click(ControlNone, KeyRight);
  EXPECT_EQ(ins.MeasuringCursor, 127 * 256);  // rounded to its column, then moved by one
  EXPECT_EQ(ins.WindowStart, 0);
  EXPECT_FALSE(ins.AcquireRequest);
  EXPECT_TRUE(ins.TraceRedrawRequest && ins.StatusRedrawRequest);

  Click(ControlNone, KeyRight);
  EXPECT_EQ(ins.MeasuringCursor, 128 * 256);
  EXPECT_EQ(ins.WindowStart, (128 - 64) * 256);
  EXPECT_TRUE(ins.AcquireRequest);
}

TEST_F(Controls, CursorStopsOnTheLastColumnWithoutScrolling) {
  ins.Zoom = 2;
  ins.WindowStart = 384 * 256;  // the last window
  ins.MeasuringCursor = 510 * 256;
  ClearRequests();
  Click(ControlNone, KeyRight, 3);
  EXPECT_EQ(ins.MeasuringCursor, 511 * 256);
  EXPECT_EQ(ins.WindowStart, 384 * 256);
  EXPECT_FALSE(ins.AcquireRequest);
  // At the end a step moves nothing and asks for no redraw: a held key there leaves the screen idle.
  ClearRequests();
  Click(ControlNone, KeyRight, 1);
  EXPECT_FALSE(ins.AcquireRequest || ins.TraceRedrawRequest || ins.StatusRedrawRequest);
  Click(ControlNone, KeyLeft, 1);
  EXPECT_EQ(ins.MeasuringCursor, 510 * 256);
}

TEST_F(Controls, ScrollingStopsAtBothLimits) {
  ins.Zoom = 2;
  ins.MeasuringCursor = 10 * 256;
  ScrollToActiveCursor(ins, 64);
  EXPECT_EQ(ins.WindowStart, 0);
  ins.MeasuringCursor = 500 * 256;
  ScrollToActiveCursor(ins, 64);
  EXPECT_EQ(ins.WindowStart, 384 * 256);
  ins.MeasuringCursor = 200 * 256;
  ScrollToActiveCursor(ins, 10);
  EXPECT_EQ(ins.WindowStart, 190 * 256);
}

TEST_F(Controls, CursorChordCentresTheWindowOnTheActiveCursor) {
  ins.Zoom = 3;
  ins.MeasuringCursor = 300 * 128;
  ClearRequests();
  Chord(ControlNone);
  EXPECT_EQ(ins.WindowStart, (300 - 64) * 128);
  EXPECT_TRUE(ins.AcquireRequest);
  EXPECT_EQ(ins.MeasuringCursor, 300 * 128);
}

TEST_F(Controls, ToggledCursorOffScreenIsCentred) {
  ins.Zoom = 3;  // 128 units per column
  ins.ZeroCursor = 0;
  ins.MeasuringCursor = 700 * 128;
  ClearRequests();
  Click(ControlCursors, KeyLeft);
  EXPECT_EQ(ins.ActiveCursor, 1);
  EXPECT_EQ(ins.WindowStart, 0);  // the zero cursor is on screen
  EXPECT_FALSE(ins.AcquireRequest);
  EXPECT_TRUE(ins.TraceRedrawRequest && ins.StatusRedrawRequest);
  Click(ControlCursors, KeyRight);
  EXPECT_EQ(ins.ActiveCursor, 0);
  EXPECT_EQ(ins.WindowStart, (700 - 64) * 128);
  EXPECT_TRUE(ins.AcquireRequest);
  EXPECT_EQ(panel.HelpContext.load(), 310);
}

TEST_F(Controls, CursorsChordMakesThemCoincide) {
  ins.ActiveCursor = 1;
  ins.ZeroCursor = 4096;
  Chord(ControlCursors);
  EXPECT_EQ(ins.MeasuringCursor, 4096);
  EXPECT_EQ(ins.ActiveCursor, 1);
}

// The chord's first key lands a pass before the second, within one tick: its own step is taken back
// and the chord acts alone.
TEST_F(Controls, AChordWhoseKeysLandApartActsAlone) {
  ins.ActiveCursor = 1;
  ins.ZeroCursor = 4096;
  panel.KeyDown(KeyCodeLeft);
  MeasurementControl(ins, ControlCursors);  // "−" alone swaps the active cursor ...
  EXPECT_EQ(ins.ActiveCursor, 0);
  panel.KeyDown(KeyCodeDown);
  MeasurementControl(ins, ControlCursors);  // ... until "+" joins it: the cursors meet at the zero one
  EXPECT_EQ(ins.ActiveCursor, 1);
  EXPECT_EQ(ins.MeasuringCursor, 4096);
  panel.KeyUp(KeyCodeLeft);
  panel.KeyUp(KeyCodeDown);

  // A key held past the tick is a step of its own: a chord after it keeps it.
  ins.Zoom = 0;
  panel.KeyDown(KeyCodeDown);
  MeasurementControl(ins, ControlZoom);
  EXPECT_EQ(ins.Zoom, 1);
  panel.AdvanceHoldTicks();
  panel.AdvanceHoldTicks();
  panel.KeyDown(KeyCodeLeft);
  MeasurementControl(ins, ControlZoom);
  EXPECT_EQ(ins.Zoom, 1);
  panel.KeyUp(KeyCodeLeft);
  panel.KeyUp(KeyCodeDown);
}

TEST_F(Controls, ZoomKeepsTheActiveCursorInItsColumnWithinTheLimits) {
  struct Case {
    uint8_t zoomBefore;
    int32_t windowBefore, cursor;
    Key key;
    uint8_t zoom;
    int32_t windowStart;
    uint8_t column;
  };
  for (const Case c : {Case{0, 0, 65536, KeyRight, 1, 32768, 64}, Case{0, 0, 10 * 1024, KeyRight, 1, 5120, 10},
                       Case{2, 65536 - 64 * 256, 65536, KeyRight, 3, 65536 - 64 * 128, 64},
                       Case{0, 0, 65536, KeyLeft, 0, 0, 64},
                       // Zooming out of the last window: the window cannot follow the cursor (column
                       // 127.5 rounds to 128), which is then drawn at the right edge.
                       Case{1, 65536, 255 * 512, KeyLeft, 0, 0, 127}}) {
    ins.Zoom = c.zoomBefore;
    ins.WindowStart = c.windowBefore;
    ins.MeasuringCursor = c.cursor;
    RedrawTraceArea(ins);
    Click(ControlZoom, c.key);
    EXPECT_EQ(ins.Zoom, c.zoom);
    EXPECT_EQ(ins.WindowStart, c.windowStart) << c.cursor;
    RedrawTraceArea(ins);
    EXPECT_EQ(ins.CursorColumn[0], c.column) << c.cursor;
  }
  EXPECT_EQ(panel.HelpContext.load(), 300);
}

TEST_F(Controls, SecondTraceMovesRightWithKeyRightWithinTheRecord) {
  ins.RecordHeader.Parameters.Block.Zoom = 0;
  ins.RecordHeader.ZoomStep = 0;  // 128 samples: half a screen either way
  Click(ControlSecondTraceX, KeyRight);
  EXPECT_EQ(ins.SecondTraceShiftX, -1);
  Click(ControlSecondTraceX, KeyRight, 100);
  EXPECT_EQ(ins.SecondTraceShiftX, -64);
  Click(ControlSecondTraceX, KeyLeft, 200);
  EXPECT_EQ(ins.SecondTraceShiftX, 64);

  ins.RecordHeader.ZoomStep = 1;  // 256 samples, two per column at zoom 0: the signed byte bounds the shift
  Click(ControlSecondTraceX, KeyLeft);
  EXPECT_EQ(ins.SecondTraceShiftX, 66);
  Click(ControlSecondTraceX, KeyLeft, 100);
  EXPECT_EQ(ins.SecondTraceShiftX, 127);
  Click(ControlSecondTraceX, KeyRight, 200);
  EXPECT_EQ(ins.SecondTraceShiftX, -128);
}

// A damaged record zoom makes a step of 2^16 samples or more, which wraps to no step at all; a
// zoom past the width of the shift must do the same, not step by what the shift happens to give.
TEST_F(Controls, SecondTraceStaysPutForARecordZoomFarPastTheLiveOne) {
  ins.RecordHeader.ZoomStep = 0;
  for (const uint8_t zoom : {uint8_t{16}, uint8_t{40}, uint8_t{255}}) {
    ins.RecordHeader.Parameters.Block.Zoom = zoom;
    ins.SecondTraceShiftX = 5;
    Click(ControlSecondTraceX, KeyRight);
    Click(ControlSecondTraceX, KeyLeft);
    EXPECT_EQ(ins.SecondTraceShiftX, 5) << "record zoom " << int{zoom};
  }
}

TEST_F(Controls, OffsetStepsAreCoarseUpToGain7AndFineAbove) {
  struct Case {
    uint8_t gain;
    Key key;
    int16_t from, expected;
  };
  for (const Case c : {Case{0, KeyRight, 0, -256}, Case{0, KeyLeft, 0, 256}, Case{7, KeyLeft, 0x0155, 0x0255},
                       Case{10, KeyRight, 0, -32}, Case{10, KeyLeft, 0, 32}, Case{8, KeyLeft, 0x0155, 0x0180},
                       Case{0, KeyRight, -32768, -32768}, Case{0, KeyLeft, 32767, 32767},
                       Case{0, KeyLeft, 32512, 32767}}) {
    ins.Gain = c.gain;
    ins.Offset = c.from;
    Click(ControlOffset, c.key);
    EXPECT_EQ(ins.Offset, c.expected) << "gain " << int(c.gain) << " from " << c.from;
  }
}

TEST_F(Controls, GainDownTo7ClearsTheFineOffset) {
  ins.Gain = 9;
  ins.Offset = 0x0260;
  Click(ControlGain, KeyLeft);
  EXPECT_EQ(ins.Gain, 8);
  EXPECT_EQ(ins.Offset, 0x0260);
  Click(ControlGain, KeyLeft);
  EXPECT_EQ(ins.Gain, 7);
  EXPECT_EQ(ins.Offset, 0x0200);
  ins.Gain = 10;
  Click(ControlGain, KeyRight);
  EXPECT_EQ(ins.Gain, 10);
}

TEST_F(Controls, AveragingStaysWithin1To255) {
  Click(ControlAveraging, KeyLeft);
  EXPECT_EQ(ins.AverageRealizations, 1);
  Click(ControlAveraging, KeyRight, 3);
  EXPECT_EQ(ins.AverageRealizations, 4);
  ins.AverageRealizations = 255;
  Click(ControlAveraging, KeyRight);
  EXPECT_EQ(ins.AverageRealizations, 255);
}

TEST_F(Controls, SecondTraceMovesDownWithKeyRightWithin56Rows) {
  Click(ControlSecondTraceY, KeyRight, 60);
  EXPECT_EQ(ins.SecondTraceShiftY, 56);
  Click(ControlSecondTraceY, KeyLeft, 200);
  EXPECT_EQ(ins.SecondTraceShiftY, -56);
}

TEST_F(Controls, PulseAdjustmentModesStepTheirValue) {
  ins.DisplayMode = ModePulseShift;
  ins.PulseFront = 3000;
  ins.PulseShift = 0;
  Click(ControlNone, KeyRight);
  EXPECT_EQ(ins.PulseShift, 1024);  // one column at range 17
  Click(ControlNone, KeyRight, 5);
  EXPECT_EQ(ins.PulseShift, 3000);  // never beyond the front

  ins.DisplayMode = ModeFrontAdjust;
  Click(ControlNone, KeyRight);
  EXPECT_EQ(ins.PulseFront, 3000 - 1024);  // KeyRight lowers the front

  ins.DisplayMode = ModePulseWidth;
  ins.PulseWidthRatio = 32;
  ClearRequests();
  Click(ControlNone, KeyRight);
  EXPECT_FALSE(ins.AcquireRequest);
  Click(ControlNone, KeyLeft);
  EXPECT_EQ(ins.PulseWidthRatio, 31);
  EXPECT_EQ(ins.PulseWidth, 124);  // the automatic width follows, whatever AutoPulse says
  EXPECT_TRUE(ins.AcquireRequest && ins.StatusRedrawRequest);
  EXPECT_EQ(ins.MeasuringCursor, 65536);  // the cursors stay
}

TEST_F(Controls, ScreenItemsReportThatTheyOpenedAScreen) {
  // Every other screen item waits for keys on its screen: their tests drive them.
  EXPECT_TRUE(Click(ControlCalibrate, KeyRight));
  for (int item : {0, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21, 22, 255})
    EXPECT_FALSE(Click(static_cast<uint8_t>(item), KeyRight)) << item;
}

}  // namespace
}  // namespace varek
