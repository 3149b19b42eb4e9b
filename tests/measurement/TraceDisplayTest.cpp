// SPDX-License-Identifier: GPL-3.0-or-later
// The trace area byte by byte: traces as connected lines, the cursors, the marker and the zoom bar.
#include <gtest/gtest.h>

#include "measurement/TraceDisplay.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

TEST(TraceMasks, MaskBelowAndSegments) {
  const uint8_t masks[] = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00};
  for (int k = -1; k <= 8; ++k) EXPECT_EQ(MaskBelow(k), masks[k + 1]) << k;
  EXPECT_EQ(MaskBelow(-100), 0xFF);
  EXPECT_EQ(Segment(27, 27, 24), 0x08);  // a single pixel
  EXPECT_EQ(Segment(27, 27, 32), 0x00);  // on another page
  EXPECT_EQ(Segment(10, 15, 8), 0xF8);   // rows 11..15: the lower row itself is not included
  EXPECT_EQ(Segment(15, 10, 8), 0xF8);
  EXPECT_EQ(Segment(3, 20, 8), 0xFF);    // crossing the whole page
  EXPECT_EQ(Segment(3, 20, 16), 0x1F);   // ending in the page: rows 16..20
  EXPECT_EQ(Segment(3, 20, 0), 0xF0);    // starting in the page: rows 4..7
}

class TraceArea : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadDefaults(ins);
    ins.ActiveCursor = 0;
    ins.ZoomBarFirst = ins.ZoomBarLast = 192;
  }
  uint8_t At(int page, int column) { return bare.panel.DisplayRam[page * 128 + column]; }
  // Pixel rows lit in one column of pages 1..6 (page 0 also carries the marker and the bar).
  uint64_t Column(int column) {
    uint64_t bits = 0;
    for (int page = 0; page < 7; ++page) bits |= uint64_t{At(page, column)} << (8 * page);
    return bits;
  }
  static uint64_t Rows(int from, int to) {
    uint64_t bits = 0;
    for (int row = from; row <= to; ++row) bits |= uint64_t{1} << row;
    return bits;
  }
  void OneTrace(std::initializer_list<std::pair<int, uint8_t>> changes, uint8_t flat) {
    for (uint8_t& row : ins.TraceRows1) row = flat;
    for (auto [column, row] : changes) ins.TraceRows1[column] = row;
    ins.DrawTrace1 = true;
    ins.DrawTrace2 = false;
  }
  // Both cursors in column 100, away from the traces under test.
  void CursorsAside() { ins.MeasuringCursor = ins.ZeroCursor = 100 * 1024; }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
};

TEST_F(TraceArea, AFlatTraceIsOnePixelPerColumn) {
  OneTrace({}, 27);
  CursorsAside();
  RedrawTraceArea(ins);
  for (int c = 0; c < 128; ++c) {
    if (c >= 98 && c <= 102) continue;  // the cursors
    EXPECT_EQ(Column(c), Rows(27, 27)) << c;
  }
  EXPECT_EQ(At(3, 0), 0x08);
}

TEST_F(TraceArea, AStepMeetsAtTheMidpoint) {
  OneTrace({{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}, 20);
  CursorsAside();
  RedrawTraceArea(ins);
  EXPECT_EQ(Column(4), Rows(10, 10));
  EXPECT_EQ(Column(5), Rows(10, 15));  // its own row from the left, rows 11..15 to the midpoint
  EXPECT_EQ(Column(6), Rows(16, 20));
  EXPECT_EQ(Column(7), Rows(20, 20));
}

TEST_F(TraceArea, AOneColumnPeakShowsOnePixelLower) {
  OneTrace({{40, 5}}, 10);
  CursorsAside();
  RedrawTraceArea(ins);
  EXPECT_EQ(Column(40), Rows(6, 7));  // row 5 itself stays dark
  EXPECT_EQ(Column(39), Rows(8, 10));
  EXPECT_EQ(Column(41), Rows(8, 10));
}

TEST_F(TraceArea, BothTracesAreDrawn) {
  OneTrace({}, 10);
  for (uint8_t& row : ins.TraceRows2) row = 50;
  ins.DrawTrace2 = true;
  CursorsAside();
  RedrawTraceArea(ins);
  EXPECT_EQ(Column(20), Rows(10, 10) | Rows(50, 50));
  ins.DrawTrace1 = false;
  RedrawTraceArea(ins);
  EXPECT_EQ(Column(20), Rows(50, 50));
}

TEST_F(TraceArea, CursorsAreDottedAndDashedWithTheMarkerOverTheActiveOne) {
  ins.DrawTrace1 = ins.DrawTrace2 = false;
  ins.MeasuringCursor = 30 * 1024;
  ins.ZeroCursor = 60 * 1024;
  RedrawTraceArea(ins);
  for (int page = 1; page < 7; ++page) {
    EXPECT_EQ(At(page, 30), 0x55);
    EXPECT_EQ(At(page, 60), 0xCC);
  }
  const uint8_t marker[] = {0x00, 0x01, 0x03, 0x07 | 0x55, 0x03, 0x01, 0x00};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(At(0, 27 + i), marker[i]) << i;
  EXPECT_EQ(At(0, 60), 0xCC);
  ins.ActiveCursor = 1;
  RedrawTraceArea(ins);
  EXPECT_EQ(At(0, 30), 0x55);
  EXPECT_EQ(At(0, 60), 0xCC | 0x07);
  EXPECT_EQ(At(0, 58), 0x01);
  ins.ZeroCursor = ins.MeasuringCursor;
  RedrawTraceArea(ins);
  EXPECT_EQ(At(3, 30), 0xDD);
}

TEST_F(TraceArea, AnActiveCursorOffScreenIsDrawnAtTheRightEdge) {
  ins.DrawTrace1 = false;
  ins.WindowStart = 10 * 1024;
  ins.MeasuringCursor = 0;           // left of the window
  ins.ZeroCursor = 200 * 1024;       // right of it, and not active: not drawn
  RedrawTraceArea(ins);
  EXPECT_EQ(ins.CursorColumn[0], 127);
  EXPECT_EQ(ins.CursorColumn[1], 192);
  EXPECT_EQ(At(0, 125), 0x01);
  EXPECT_EQ(At(0, 126), 0x03);
  EXPECT_EQ(At(0, 127), 0x07 | 0x55);
  for (int page = 1; page < 7; ++page) EXPECT_EQ(At(page, 127), 0x55);
  for (int c = 0; c < 125; ++c) EXPECT_EQ(Column(c), 0u) << c;
}

TEST_F(TraceArea, TheZoomBarRunsAlongTheTopRow) {
  ins.DrawTrace1 = false;
  CursorsAside();
  ins.ZoomBarFirst = 0;
  ins.ZoomBarLast = 15;
  RedrawTraceArea(ins);
  EXPECT_EQ(At(0, 0), 0x03);
  for (int c = 1; c < 15; ++c) EXPECT_EQ(At(0, c), 0x01) << c;
  EXPECT_EQ(At(0, 15), 0x03);
  EXPECT_EQ(At(0, 16), 0x00);
  ins.ZoomBarFirst = ins.ZoomBarLast = 192;  // none at zoom 0
  RedrawTraceArea(ins);
  for (int c = 0; c < 90; ++c) EXPECT_EQ(At(0, c), 0x00) << c;
}

}  // namespace
}  // namespace varek
