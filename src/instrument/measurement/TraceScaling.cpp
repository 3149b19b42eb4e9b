// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/TraceScaling.h"

#include "core/Instrument.h"
#include "line/LineModel.h"
#include "measurement/ReferenceTrace.h"

namespace varek {
namespace {

// Converts line positions to display columns and samples to trace rows 0..55, for live points and
// stored records alike. ScaleTrace has to fill both row arrays before SubtractTraces puts their
// difference in the first. Cursors outside the window and an unused zoom bar get column 192, which
// a drawing loop over columns 0..127 never meets.
constexpr uint8_t kOffScreen = 192;

uint8_t ClampRow(int32_t row) { return static_cast<uint8_t>(row < 0 ? 0 : row > 55 ? 55 : row); }

// x >> n; a header that would ask for a negative shift leaves x as it is.
int64_t ShiftRight(int64_t x, int32_t n) { return n <= 0 ? x : x >> (n > 63 ? 63 : n); }

}  // namespace

int32_t PositionToColumn(const Instrument& ins, int32_t x) {
  const int32_t s = ColumnShift(ins);
  if (s <= 0) return x;
  // Rounds to the nearest column by keeping one extra bit until the end: with s = 3, position 11
  // gives column 1 and 12 gives column 2.
  return ((x >> (s - 1)) + 1) >> 1;
}

uint8_t CursorColumnOf(const Instrument& ins, uint8_t i) {
  const int32_t position = i == 0 ? ins.MeasuringCursor : ins.ZeroCursor;
  const int32_t c = PositionToColumn(ins, position - ins.WindowStart);
  return c >= 0 && c <= 127 ? static_cast<uint8_t>(c) : kOffScreen;
}

void ScaleTrace(const Instrument& ins, bool fromRecord, uint8_t* rows, const uint8_t* samples, bool second) {
  const ParameterBlock& record = ins.RecordHeader.Parameters.Block;
  const int64_t count = RecordSampleCount(ins);
  const int32_t k = RecordZoomStep(ins);
  int64_t a = 0, b = 1;
  if (fromRecord) {
    // A record at zoom 0 with k = 3, shown at zoom 1, gives e = 2: each column steps four samples
    // on.
    const int32_t e = record.Zoom + k - ins.Zoom;  // record samples per column: 2^e
    const int64_t distance = static_cast<int64_t>(ins.WindowStart) - record.WindowStart;
    auto start = static_cast<int16_t>(ShiftRight(distance, ins.Range - 7 - record.Zoom - k));
    if (second) start = static_cast<int16_t>(start + ins.SecondTraceShiftX);
    a = start;
    // From 2^24 on every column but the first lies past the record's end either way.
    b = e < 0 ? 0 : int64_t{1} << (e < 24 ? e : 24);
  }
  for (int64_t i = 0; i < 128; ++i) {
    const int64_t p = i * b + a;
    // Columns before or past the record repeat its first or last sample, so no read leaves the
    // record.
    const uint8_t v = samples[p < 0 ? 0 : p >= count ? count - 1 : p];
    // Maps sample 255 to row 0 at the top, 128 to row 27 and 0 to row 55, the last row of the
    // seven trace pages.
    int32_t row = (255 - v) * 7 / 32;
    if (second) row = ClampRow(row + ins.SecondTraceShiftY);
    rows[i] = static_cast<uint8_t>(row);
  }
}

void SubtractTraces(Instrument& ins) {
  // Equal traces give the middle row 28; rows 10 and 20 give 18, above the middle because the
  // first trace is the higher one.
  for (int i = 0; i < 128; ++i) ins.TraceRows1[i] = ClampRow(ins.TraceRows1[i] + 28 - ins.TraceRows2[i]);
}

void UpdateZoomBar(Instrument& ins) {
  if (ins.Zoom == 0) {
    ins.ZoomBarFirst = ins.ZoomBarLast = kOffScreen;
    return;
  }
  // The bar takes the whole range as 128 columns: at range 13 a window start of 640 gives column
  // 10, and zoom 2 ends the bar at 10 + 31 = 41.
  const int32_t f = ins.WindowStart >> (ins.Range - 7);
  ins.ZoomBarFirst = static_cast<uint8_t>(f <= 127 ? f : 127);
  ins.ZoomBarLast = static_cast<uint8_t>(ins.ZoomBarFirst + (127 >> ins.Zoom));
}

}  // namespace varek
