// SPDX-License-Identifier: GPL-3.0-or-later
// The status line and the number formats, compared column for column with the texts written as they
// must read: a plain part, the highlighted part, and a plain tail.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "io/Display.h"
#include "io/Text.h"
#include "measurement/MeasurementControls.h"
#include "measurement/NumberFormats.h"
#include "measurement/Parameters.h"
#include "measurement/StatusLine.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

using test::BareInstrument;

constexpr uint8_t kRussian = 0;
constexpr uint8_t kEnglish = 1;

// The parts stand in screen order. An empty `highlighted` makes the whole row plain, and an empty
// `tail` lets the highlight reach through the closing column.
struct Row {
  const char* plain;
  const char* highlighted = "";
  const char* tail = "";
};

// The fixture is itself the instrument under test, with `ins` and `panel` as its members. Expected
// rows are drawn on a second `BareInstrument` and the display memory of the two is compared, so
// text, position and highlighting must all agree.
class StatusLine : public testing::Test, public BareInstrument {
 protected:
  // Also called by hand inside a table test, to put the instrument back to the defaults between
  // cases.
  void SetUp() override {
    LoadDefaults(ins);
    SetRangeLimits(ins);
  }

  // Page `page` of this instrument against `row` written from column 0 the way the status line ends
  // a row: one more column (dark while highlighted), then the rest of the page blank.
  void ExpectPage(uint8_t page, const Row& row) {
    BareInstrument want;
    SetCursor(want.ins, 0, page);
    PutAt(want.ins, 0, page, row.plain);
    // Inversion is turned on only when there is highlighted text; otherwise the closing column of
    // a plain row would come out dark.
    want.ins.InvertText = *row.highlighted != 0;
    // `LcdColumn` is where the previous part ended, so the parts join without a gap.
    PutAt(want.ins, want.ins.LcdColumn, page, row.highlighted);
    if (*row.tail) {
      want.ins.InvertText = false;
      PutAt(want.ins, want.ins.LcdColumn, page, row.tail);
    }
    // Has to come before inversion is switched off, as the column takes the state of the last part
    // drawn.
    PutColumn(want.ins, 0);
    want.ins.InvertText = false;
    ClearToEndOfLine(want.ins);
    // A page is 128 consecutive bytes, one per column, so page 7 starts at byte 896. A mismatch
    // leaves only this helper, and the calling test goes on with its next case.
    for (int c = 0; c < 128; ++c)
      ASSERT_EQ(panel.DisplayRam[page * 128 + c], want.panel.DisplayRam[page * 128 + c])
          << "column " << c << " of \"" << row.plain << "|" << row.highlighted << "|" << row.tail << "\"";
  }

  void ExpectStatus(uint8_t item, uint8_t language, const Row& row) {
    ins.Language = language;
    // Without the request `DrawStatusLine` leaves the page alone, and drawing must use the request
    // up, which is checked right after.
    ins.StatusRedrawRequest = true;
    DrawStatusLine(ins, item);
    EXPECT_FALSE(ins.StatusRedrawRequest);
    ExpectPage(7, row);
  }

  // One number printed from column 0 of page 0.
  void ExpectPrinted(const std::function<void()>& print, const char* text) {
    // Clearing the rest of the row removes what a longer number printed earlier may have left. The
    // reference needs no such step because its display starts blank.
    SetCursor(ins, 0, 0);
    print();
    ClearToEndOfLine(ins);
    BareInstrument want;
    PutAt(want.ins, 0, 0, text);
    for (int c = 0; c < 128; ++c)
      ASSERT_EQ(panel.DisplayRam[c], want.panel.DisplayRam[c]) << "column " << c << " of \"" << text << "\"";
  }
};

// The field width stays fixed while decimals give way to digits. The eight-character form has
// three decimals below 10000, two below 100000 and then one; the six-character form goes from four
// decimals below 10 to none from 10000 on.
TEST_F(StatusLine, DistancesSwitchPrecisionAtEachThreshold) {
  struct Case {
    float metres;
    const char* eight;
    const char* six;
  };
  for (const Case& c : {Case{9.99f, "   9.990", "9.9900"}, Case{10.0f, "  10.000", "10.000"},
                        Case{100.0f, " 100.000", "100.00"}, Case{1000.0f, "1000.000", "1000.0"},
                        Case{9999.5f, "9999.500", "9999.5"}, Case{10000.0f, "10000.00", " 10000"},
                        Case{99999.0f, "99999.00", " 99999"}, Case{100000.0f, "100000.0", "100000"}}) {
    ExpectPrinted([&] { PrintDistance8(ins, c.metres); }, c.eight);
    ExpectPrinted([&] { PrintDistance6(ins, c.metres); }, c.six);
  }
}

TEST_F(StatusLine, CursorDistanceAndRangeLengthFollowTheShorteningFactor) {
  // The cursors are 65536 units apart. With `Vop` at 0 that is 150.002 m; the factor is 1 + Vop /
  // 1000, so the default 500 divides by 1.5 and gives 100.002 m. A range spans 2^Range units: 13
  // gives 8192 units, or 12.500 m, and 24 with a factor of 1 gives 256 times 150.0023 m, or 38401
  // m.
  ins.MeasuringCursor = 70000;
  ins.ZeroCursor = 70000 - 65536;
  EXPECT_FLOAT_EQ(CursorDistance(ins), 100.00153f);
  // The distance is absolute, so exchanging the cursors must not change it or its sign.
  std::swap(ins.MeasuringCursor, ins.ZeroCursor);
  EXPECT_FLOAT_EQ(CursorDistance(ins), 100.00153f);
  ExpectStatus(ControlNone, kRussian, {"L= 100.002м D=200.00м"_cp});
  ExpectStatus(ControlNone, kEnglish, {"L= 100.002m R=200.00m"});
  ins.Range = 13;
  ExpectStatus(ControlNone, kEnglish, {"L= 100.002m R=12.500m"});
  ins.Vop = 0;
  ins.Range = 24;
  ExpectStatus(ControlNone, kEnglish, {"L= 150.002m R= 38401m"});
}

TEST_F(StatusLine, RightParameterChoosesTheSecondQuantity) {
  struct Case {
    uint8_t right;
    uint16_t vop;
    uint8_t language;
    const char* text;
  };
  // For `Vop` 6000 the factor is 1 + 6 = 7: the Russian row shows 7.000, the English one its
  // reciprocal 0.143, and the distance is 150.002 / 7 = 21.429 m. Zoom 3 reads as 2^3 = 8 and gain
  // 2 as 12 dB, 6 dB a step. The value 4 adds no second quantity.
  for (const Case& c : {Case{1, 0, kRussian, "L= 150.002м   \x1D=1.000"_cp}, Case{1, 0, kEnglish, "L= 150.002m VOP=1.000"},
                        Case{1, 6000, kRussian, "L=  21.429м   \x1D=7.000"_cp},
                        Case{1, 6000, kEnglish, "L=  21.429m VOP=0.143"}, Case{2, 500, kRussian, "L= 100.002м  P=     8"_cp},
                        Case{2, 500, kEnglish, "L= 100.002m  Z=     8"}, Case{3, 500, kEnglish, "L= 100.002m   G=12 dB"},
                        Case{4, 500, kEnglish, "L= 100.002m "}}) {
    ins.RightParameter = c.right;
    ins.Vop = c.vop;
    ins.Zoom = 3;
    ins.Gain = 2;
    ExpectStatus(ControlNone, c.language, {c.text});
  }
}

// A pulse width of 32 units reads as 125 ns, so 3840 units are 15000 ns. Zoom is shown as a power
// of two, 10 giving 1024, and gain as 6 dB a step.
TEST_F(StatusLine, SelectedControlShowsItsNameAndHighlightedValue) {
  struct Case {
    uint8_t item;
    uint8_t language;
    std::function<void(Instrument&)> setup;
    Row row;
  };
  const auto none = [](Instrument&) {};
  // `Offset` is a share of 32768, so 256 gives +0.8%, and the vertical shift a share of 56. The
  // horizontal shift is a share of 64 with its sign reversed, halved for each `ZoomStep`: 64 at
  // step 2 gives -25.00%. Step 200 is held to 6, hence -100% / 64 = -1.56%. Zero carries no sign.
  const Case cases[] = {
      {ControlRange, kRussian, none, {"Диапазон:  "_cp, " 200.00 м"_cp}},
      {ControlRange, kEnglish, [](Instrument& i) { i.Range = 13; }, {"Range:     ", " 12.500 m"}},
      {ControlPulse, kRussian, none, {"Зонд: "_cp, "   125нс "_cp, " Авто."_cp}},
      {ControlPulse, kEnglish, [](Instrument& i) { i.AutoPulse = 0, i.PulseWidth = 3840; },
       {"Pulse:", " 15000ns ", " Fixed"}},
      {ControlPulse, kRussian, [](Instrument& i) { i.AutoPulse = 0; }, {"Зонд: "_cp, "   125нс "_cp, " Фикс."_cp}},
      {ControlZoom, kRussian, [](Instrument& i) { i.Zoom = 10; }, {"Растяжка:  "_cp, " 1024 "}},
      {ControlZoom, kEnglish, none, {"Zoom:      ", " 1 "}},
      {ControlCursors, kRussian, none, {"Курсор: "_cp, "измерительный"_cp}},
      {ControlCursors, kEnglish, [](Instrument& i) { i.ActiveCursor = 1; }, {"Cursor: ", "    zero     "}},
      {ControlCursors, kRussian, [](Instrument& i) { i.ActiveCursor = 1; }, {"Курсор: "_cp, "   нулевой   "_cp}},
      {ControlGain, kRussian, [](Instrument& i) { i.Gain = 10; }, {"Усиление:  "_cp, " 60 dB "}},
      {ControlGain, kEnglish, none, {"Gain:      ", "  0 dB "}},
      {ControlOffset, kRussian, [](Instrument& i) { i.Offset = -32768; }, {"Смещение:  "_cp, " -100.0% "}},
      {ControlOffset, kEnglish, [](Instrument& i) { i.Offset = 256; }, {"Offset:    ", "  +0.8% "}},
      {ControlOffset, kEnglish, none, {"Offset:    ", "   0.0% "}},
      {ControlAveraging, kRussian, [](Instrument& i) { i.AverageRealizations = 255; },
       {"Усреднение:   "_cp, " 255 "}},
      {ControlAveraging, kEnglish, none, {"Averaging:    ", " 1 "}},
      {ControlSecondTraceY, kRussian, [](Instrument& i) { i.SecondTraceShiftY = 28; },
       {"Смещение \x18\x19:"_cp, " +50.0% "}},
      {ControlSecondTraceY, kEnglish, [](Instrument& i) { i.SecondTraceShiftY = -56; },
       {"Offset   \x18\x19:", " -100.0% "}},
      {ControlSecondTraceY, kEnglish, [](Instrument& i) { i.SecondTraceShiftY = 0; },
       {"Offset   \x18\x19:", "   0.0% "}},
      {ControlSecondTraceX, kEnglish, [](Instrument& i) { i.SecondTraceShiftX = -64; },
       {"Offset   \x1B\x1A: ", "+100.00%"}},
      {ControlSecondTraceX, kRussian, [](Instrument& i) { i.SecondTraceShiftX = 64, i.RecordHeader.ZoomStep = 2; },
       {"Смещение \x1B\x1A: "_cp, "-25.00%"}},
      // A damaged record header cannot make the step larger than a record can hold.
      {ControlSecondTraceX, kEnglish, [](Instrument& i) { i.SecondTraceShiftX = 64, i.RecordHeader.ZoomStep = 200; },
       {"Offset   \x1B\x1A: ", " -1.56%"}},
      {ControlSecondTraceX, kRussian, [](Instrument& i) { i.SecondTraceShiftX = 0; },
       {"Смещение \x1B\x1A: "_cp, "  0.00%"}},
  };
  for (const Case& c : cases) {
    // Setups change only the fields they need, so each case must start from the defaults and not
    // from its predecessor's values.
    SetUp();
    c.setup(ins);
    ExpectStatus(c.item, c.language, c.row);
  }
}

TEST_F(StatusLine, ScreenItemsLeaveTheLineBlank) {
  for (uint8_t item : {ControlVop, ControlDefault, ControlMemory, ControlShutdown}) {
    // Text is drawn first so that the blank row is seen to erase it; on an untouched page the
    // check would pass without any drawing.
    ExpectStatus(ControlNone, kEnglish, {"L= 100.002m R=200.00m"});
    ExpectStatus(item, kEnglish, {""});
  }
}

TEST_F(StatusLine, PulseAdjustmentModesShowTheAdjustedValue) {
  struct Case {
    uint8_t mode;
    uint8_t language;
    Row row;
  };
  // Set here because the last case expects a shift of exactly 0.000 m. The front's 73.364 m is
  // 48079 units on the scale where 65536 units are 100.0015 m.
  ins.PulseShift = 0;
  for (const Case& c : {Case{ModeFrontAdjust, kRussian, {"Фронт зонда:  73.364м"_cp}},
                        Case{ModePulseCalibration, kRussian, {"Зонд:     "_cp, "   125нс "_cp}},
                        Case{ModePulseCalibration, kEnglish, {"Pulse:    ", "   125ns "}},
                        Case{ModePulseWidth, kEnglish, {"Pulse:    ", "   6.2% "}},
                        Case{ModePulseShift, kRussian, {"Сдвиг зонда:   0.000м"_cp}}}) {
    // The display mode alone selects these rows: the item passed is still `ControlNone`, which
    // otherwise gives the distance and range.
    ins.DisplayMode = c.mode;
    ExpectStatus(ControlNone, c.language, c.row);
  }
}

TEST_F(StatusLine, DrawsOnlyWhenRequested) {
  // Cleared explicitly, so the result does not depend on how the defaults leave the request.
  ins.StatusRedrawRequest = false;
  DrawStatusLine(ins, ControlNone);
  for (int c = 0; c < 128; ++c) ASSERT_EQ(panel.DisplayRam[7 * 128 + c], 0);
}

}  // namespace
}  // namespace varek
