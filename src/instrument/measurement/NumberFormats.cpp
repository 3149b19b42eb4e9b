// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/NumberFormats.h"

#include <cstdlib>

#include "core/Instrument.h"
#include "io/Text.h"
#include "line/LineData.h"
#include "measurement/ReferenceTrace.h"

namespace varek {

// Vop 500 gives 1.5. Vop is unsigned, so the factor is at least 1 and can be divided by.
long double ShorteningFactor(uint16_t vop) { return 1.0L + vop / 1000.0L; }

long double MetresPerUnit(const Instrument& ins) { return kMetresPerUnitAtK1 / ShorteningFactor(ins.Vop); }

float UnitsToMetres(int64_t units, uint16_t vop) {
  // The count becomes a float first, so above 2^24 units it may already be rounded before the
  // extended-precision product is rounded again.
  return static_cast<float>(static_cast<float>(units) * (kMetresPerUnitAtK1 / ShorteningFactor(vop)));
}

float CursorDistance(const Instrument& ins) {
  // Widening to 64 bits before subtracting prevents overflow for cursors far apart; their order
  // does not matter.
  return UnitsToMetres(std::llabs(static_cast<int64_t>(ins.MeasuringCursor) - ins.ZeroCursor), ins.Vop);
}

float RangeLength(const Instrument& ins) { return UnitsToMetres(int64_t{1} << ins.Range, ins.Vop); }

float CalibrationDistance(const Instrument& ins, uint16_t position) {
  return static_cast<float>(position * MetresPerUnit(ins));
}

// The factor is 100 / 32768, so an Offset of 16384 reads 50 %.
float OffsetPercent(const Instrument& ins) { return static_cast<float>(ins.Offset * 0.0030517578125); }

float SecondTraceShiftYPercent(const Instrument& ins) {
  return static_cast<float>(ins.SecondTraceShiftY * 100.0 / 56.0);
}

float SecondTraceShiftXPercent(const Instrument& ins) {
  // At zoom step 1 the width is 2^7 = 128, so a shift of 32 reads -25 %.
  return static_cast<float>(-100.0 * ins.SecondTraceShiftX / static_cast<double>(1u << (RecordZoomStep(ins) + 6)));
}

// A width of 256 gives 1000 ns; the shift drops the fraction, so a width of 2 gives 7.
uint32_t PulseWidthNs(const Instrument& ins) { return (ins.PulseWidth * 1000u) >> 8; }

const char* Distance8Format(float metres) {
  // 9999.999 just fills eight characters, so one more integer digit costs a decimal.
  if (metres < 10000.0f) return "%8.3f";
  if (metres < 100000.0f) return "%8.2f";
  return "%8.1f";
}

void PrintDistance8(Instrument& ins, float metres) {
  PutFormatted(ins, Distance8Format(metres), static_cast<double>(metres));
}

const char* Distance6Format(float metres) {
  if (metres < 10.0f) return "%6.4f";
  if (metres < 100.0f) return "%6.3f";
  if (metres < 1000.0f) return "%6.2f";
  if (metres < 10000.0f) return "%6.1f";
  return "%6.0f";
}

void PrintDistance6(Instrument& ins, float metres) {
  PutFormatted(ins, Distance6Format(metres), static_cast<double>(metres));
}

void PrintShortening(Instrument& ins) {
  const long double k = ShorteningFactor(ins.Vop);
  // Vop 500 prints 1.500, or 0.667 when Language is 1.
  PutFormatted(ins, "%5.3f", static_cast<double>(ins.Language == 1 ? 1.0L / k : k));
}

void PrintPulseWidth(Instrument& ins) {
  const unsigned long ns = PulseWidthNs(ins);
  if (ins.Language == 1) {
    PutFormatted(ins, "%5luns", ns);
  } else {
    PutFormatted(ins, "%5luнс"_cp, ns);
  }
}

}  // namespace varek
