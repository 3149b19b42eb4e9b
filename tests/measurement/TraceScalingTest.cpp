// SPDX-License-Identifier: GPL-3.0-or-later
// Positions to columns, samples to rows, and the zoom bar.
#include <gtest/gtest.h>

#include <cstring>

#include "measurement/ReferenceTrace.h"
#include "measurement/TraceScaling.h"
#include "settings/Defaults.h"
#include "support/BareInstrument.h"

namespace varek {
namespace {

class TraceScaling : public ::testing::Test {
 protected:
  void SetUp() override { LoadDefaults(ins); }
  // A record of 128 x 2^k samples whose value is its index modulo 256, taken at the live window.
  void RecordAtLiveWindow(uint8_t* samples, uint8_t k) {
    ins.RecordHeader.Parameters.Block = static_cast<const ParameterBlock&>(ins);
    ins.RecordHeader.ZoomStep = k;
    for (int i = 0; i < 16384; ++i) samples[i] = static_cast<uint8_t>(i);
  }
  static uint8_t RowOf(uint8_t v) { return static_cast<uint8_t>((255 - v) * 7 / 32); }

  test::BareInstrument bare;
  Instrument& ins = bare.ins;
  uint8_t rows[128] = {};
};

TEST_F(TraceScaling, PositionsRoundToColumnsHalfUp) {
  ins.Range = 13;  // s = 6
  struct Case {
    int32_t x, column;
  };
  for (const Case c : {Case{96, 2}, {-96, -1}, {95, 1}, {-97, -2}, {32, 1}, {-32, 0}, {0, 0}, {64, 1}})
    EXPECT_EQ(PositionToColumn(ins, c.x), c.column) << c.x;
  ins.Range = 13, ins.Zoom = 6;  // s = 0
  EXPECT_EQ(PositionToColumn(ins, -7), -7);
  EXPECT_EQ(PositionToColumn(ins, 12345), 12345);
}

TEST_F(TraceScaling, CursorsOffScreenHaveColumn192) {
  ins.WindowStart = 4096;
  ins.MeasuringCursor = 4096 + 127 * 1024;
  ins.ZeroCursor = 4096 + 128 * 1024;
  EXPECT_EQ(CursorColumnOf(ins, 0), 127);
  EXPECT_EQ(CursorColumnOf(ins, 1), 192);
  ins.ZeroCursor = 4096 - 512;  // rounds up to column 0
  EXPECT_EQ(CursorColumnOf(ins, 1), 0);
  ins.ZeroCursor = 4096 - 513;
  EXPECT_EQ(CursorColumnOf(ins, 1), 192);
}

TEST_F(TraceScaling, SampleBytesBecomeRows) {
  for (int i = 0; i < 128; ++i) ins.SampleBuffer[i] = static_cast<uint8_t>(i * 2 + 1);
  ins.SampleBuffer[0] = 255, ins.SampleBuffer[1] = 128, ins.SampleBuffer[2] = 0;
  ScaleTrace(ins, false, rows, ins.SampleBuffer, false);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], 27);
  EXPECT_EQ(rows[2], 55);
  for (int i = 3; i < 128; ++i) EXPECT_EQ(rows[i], RowOf(static_cast<uint8_t>(i * 2 + 1))) << i;
}

TEST_F(TraceScaling, ARecordIsPositionedThroughItsHeader) {
  RecordAtLiveWindow(ins.ReferenceBuffer, 2);  // 512 samples, 4 per column at the record's zoom
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, false);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(rows[i], RowOf(static_cast<uint8_t>(4 * i))) << i;
  ins.Zoom = 2;  // zoomed in fully: one record sample per column,
  ins.WindowStart = 1536;  // from 1536 units (6 samples of 256 units) into the record
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, false);
  const int first = 6;
  for (int i = 0; i < 128; ++i) ASSERT_EQ(rows[i], RowOf(static_cast<uint8_t>(first + i))) << i;
}

TEST_F(TraceScaling, TheSecondTraceRepeatsTheRecordsEndsBeyondThem) {
  RecordAtLiveWindow(ins.ReferenceBuffer, 0);
  ins.SecondTraceShiftX = -5;  // shifted right: the leftmost columns lie before the record
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i], RowOf(0)) << i;
  EXPECT_EQ(rows[5], RowOf(0));
  EXPECT_EQ(rows[6], RowOf(1));
  ins.SecondTraceShiftX = 100;
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, true);
  EXPECT_EQ(rows[27], RowOf(127));
  for (int i = 28; i < 128; ++i) EXPECT_EQ(rows[i], RowOf(127)) << i;
}

TEST_F(TraceScaling, TheVerticalShiftIsClampedToTheTraceArea) {
  RecordAtLiveWindow(ins.ReferenceBuffer, 0);
  ins.SecondTraceShiftY = 56;
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, true);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(rows[i], 55) << i;
  ins.SecondTraceShiftY = -56;
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, true);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(rows[i], 0) << i;
  ins.SecondTraceShiftY = 10;  // only the second trace is shifted
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, false);
  EXPECT_EQ(rows[0], RowOf(0));
}

// A damaged header cannot make the scaling read past the largest record.
TEST_F(TraceScaling, AHeaderBeyondTheLargestRecordReadsWithinIt) {
  RecordAtLiveWindow(ins.ReferenceBuffer, 0);
  ins.RecordHeader.ZoomStep = 200;
  ins.RecordHeader.Parameters.Block.Zoom = 250;
  ins.RecordHeader.Parameters.Block.WindowStart = -2000000000;
  ScaleTrace(ins, true, rows, ins.ReferenceBuffer, false);
  for (int i = 1; i < 128; ++i) EXPECT_EQ(rows[i], RowOf(static_cast<uint8_t>(8191))) << i;
}

TEST_F(TraceScaling, TheReferenceCopyTakesTheRecordsSamplesOnly) {
  for (int i = 0; i < 16384; ++i) ins.SampleBuffer[i] = 7;
  ins.RecordHeader.ZoomStep = 1;
  CopyReferenceSamples(ins);
  EXPECT_EQ(ins.ReferenceBuffer[255], 7);
  EXPECT_EQ(ins.ReferenceBuffer[256], 0);
  ins.RecordHeader.ZoomStep = 99;  // damaged: no more than the largest record is copied
  CopyReferenceSamples(ins);
  EXPECT_EQ(ins.ReferenceBuffer[8191], 7);
  EXPECT_EQ(ins.ReferenceBuffer[8192], 0);
}

TEST_F(TraceScaling, EqualTracesSubtractToTheMiddleRow) {
  for (int i = 0; i < 128; ++i) ins.TraceRows1[i] = ins.TraceRows2[i] = static_cast<uint8_t>(i % 56);
  SubtractTraces(ins);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(ins.TraceRows1[i], 28) << i;
  ins.TraceRows1[0] = 0, ins.TraceRows2[0] = 55;   // far above: clamped at the top
  ins.TraceRows1[1] = 55, ins.TraceRows2[1] = 0;   // far below: clamped at the bottom
  ins.TraceRows1[2] = 10, ins.TraceRows2[2] = 20;  // above the second: drawn above row 28
  SubtractTraces(ins);
  EXPECT_EQ(ins.TraceRows1[0], 0);
  EXPECT_EQ(ins.TraceRows1[1], 55);
  EXPECT_EQ(ins.TraceRows1[2], 18);
}

TEST_F(TraceScaling, TheZoomBarShowsTheWindowInTheFullRange) {
  UpdateZoomBar(ins);
  EXPECT_EQ(ins.ZoomBarFirst, 192);
  EXPECT_EQ(ins.ZoomBarLast, 192);
  ins.Zoom = 3;
  UpdateZoomBar(ins);
  EXPECT_EQ(ins.ZoomBarFirst, 0);
  EXPECT_EQ(ins.ZoomBarLast, 15);
  ins.WindowStart = 100 * 1024;
  UpdateZoomBar(ins);
  EXPECT_EQ(ins.ZoomBarFirst, 100);
  EXPECT_EQ(ins.ZoomBarLast, 115);
  ins.WindowStart = 130 * 1024;  // beyond the range: the bar starts at the last column
  UpdateZoomBar(ins);
  EXPECT_EQ(ins.ZoomBarFirst, 127);
  EXPECT_EQ(ins.ZoomBarLast, 142);
}

}  // namespace
}  // namespace varek
