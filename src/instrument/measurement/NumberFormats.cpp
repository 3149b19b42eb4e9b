#include "measurement/NumberFormats.h"

#include <cstdlib>

#include "core/Instrument.h"
#include "io/Text.h"
#include "measurement/ReferenceTrace.h"

namespace varek {

namespace {

// 0.15 m per nanosecond of round trip over 65.535 position units per nanosecond.
constexpr long double kMetresPerUnitAtK1 = 0.0022888532845044634L;

long double ShorteningFactor(const Instrument& ins) { return 1.0L + ins.Vop / 1000.0L; }

}  // namespace

long double MetresPerUnit(const Instrument& ins) { return kMetresPerUnitAtK1 / ShorteningFactor(ins); }

float CursorDistance(const Instrument& ins) {
  const int64_t apart = std::llabs(static_cast<int64_t>(ins.MeasuringCursor) - ins.ZeroCursor);
  return static_cast<float>(static_cast<float>(apart) * MetresPerUnit(ins));
}

float RangeLength(const Instrument& ins) {
  return static_cast<float>(static_cast<float>(1u << ins.Range) * MetresPerUnit(ins));
}

float CalibrationDistance(const Instrument& ins, uint16_t position) {
  return static_cast<float>(position * MetresPerUnit(ins));
}

float OffsetPercent(const Instrument& ins) { return static_cast<float>(ins.Offset * 0.0030517578125); }

float SecondTraceShiftYPercent(const Instrument& ins) {
  return static_cast<float>(ins.SecondTraceShiftY * 100.0 / 56.0);
}

float SecondTraceShiftXPercent(const Instrument& ins) {
  return static_cast<float>(-100.0 * ins.SecondTraceShiftX / static_cast<double>(1u << (RecordZoomStep(ins) + 6)));
}

uint32_t PulseWidthNs(const Instrument& ins) { return (ins.PulseWidth * 1000u) >> 8; }

void PrintDistance8(Instrument& ins, float metres) {
  if (metres < 10000.0f) {
    PutFormatted(ins, "%8.3f", static_cast<double>(metres));
  } else if (metres < 100000.0f) {
    PutFormatted(ins, "%8.2f", static_cast<double>(metres));
  } else {
    PutFormatted(ins, "%8.1f", static_cast<double>(metres));
  }
}

void PrintDistance6(Instrument& ins, float metres) {
  const double x = metres;
  if (metres < 10.0f) {
    PutFormatted(ins, "%6.4f", x);
  } else if (metres < 100.0f) {
    PutFormatted(ins, "%6.3f", x);
  } else if (metres < 1000.0f) {
    PutFormatted(ins, "%6.2f", x);
  } else if (metres < 10000.0f) {
    PutFormatted(ins, "%6.1f", x);
  } else {
    PutFormatted(ins, "%6.0f", x);
  }
}

void PrintShortening(Instrument& ins) {
  const long double k = ShorteningFactor(ins);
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
