#include "measurement/ReferenceAutosearch.h"

#include <cstdlib>

#include "core/Instrument.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceLineModel.h"
#include "measurement/TraceScaling.h"

namespace varek::reference {

int32_t LastFoundColumn = 0;

namespace {

int32_t Deviation(const Instrument& ins, uint8_t sample) {
  return std::abs(static_cast<int8_t>(static_cast<uint8_t>(sample - ins.BaseLevel)));
}

}  // namespace

uint16_t FindLevelBefore(const Instrument& ins, uint16_t i, uint8_t threshold) {
  while (i >= 1) {
    if (Deviation(ins, ins.SampleBuffer[i]) < threshold) return i;
    --i;
  }
  return 0;
}

uint16_t AutoGainSearch(Instrument& ins, uint8_t n, uint16_t previous) {
  ins.Gain = 3;
  int changes = 0;
  bool lastUp = false;
  for (;;) {
    StartSweep(ins);
    SamplePoint(ins, 64, 0);
    StartSweep(ins);
    int largest = 0, smallest = 255;
    for (int j = 0; j < n; ++j) {
      const auto v = static_cast<uint8_t>(SamplePoint(ins, 1, 0) & 0xFF);
      ins.SampleBuffer[j] = v;
      if (v > largest) largest = v;
      if (v < smallest) smallest = v;
    }
    bool up;
    if (largest > 228 || smallest < 28) {
      if (ins.Gain == 0) break;
      ins.Gain = static_cast<uint8_t>(ins.Gain - 1);
      up = false;
    } else {
      if (largest >= 178 || smallest <= 78 || ins.Gain == 7) break;
      ins.Gain = static_cast<uint8_t>(ins.Gain + 1);
      up = true;
    }
    if (up != lastUp) {
      lastUp = up;
      if (++changes > 10) break;
    }
  }
  int best = 0, at = 0;
  for (int j = 0; j < n; ++j) {
    if (Deviation(ins, ins.SampleBuffer[j]) > best) {
      best = Deviation(ins, ins.SampleBuffer[j]);
      at = j;
    }
  }
  const int normalised = best * (1 << (7 - ins.Gain));
  if (best == 0 || at == 0 || normalised < previous) return previous;
  const uint16_t front = FindLevelBefore(ins, static_cast<uint16_t>(at), static_cast<uint8_t>(best / 2));
  ins.ZeroCursor = ins.Gain;
  const int32_t s = ins.Range - ins.Zoom - 7;
  ins.MeasuringCursor = front * (1 << s) + ins.WindowStart;
  return static_cast<uint16_t>(normalised);
}

void PulseFrontCalibration(Instrument& ins) {
  SaveParameters(ins);
  const uint16_t shift = ins.PulseShift;
  ins.PulseShift = 0;
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  ins.Range = 13;
  ins.Zoom = 0;
  ins.WindowStart = -4096;
  ins.PulseWidth = 256;
  if (AutoGainSearch(ins, 128, 0) >= 4096) {
    const int32_t p = FindLevelBefore(ins, CursorColumnOf(ins, 0), 4) * 64;
    ins.PulseFront = static_cast<uint16_t>(ins.PulseFront + p - 4096);
  }
  ins.PulseShift = shift;
  RestoreParameters(ins);
}

bool SearchLineEnd(Instrument& ins) {
  SaveParameters(ins);
  ins.MeasuringCursor = ins.PulseShift + 4096;
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  ins.Range = 24, ins.Zoom = 1, ins.WindowStart = ins.PulseShift + 1048576, ins.PulseWidth = 2048;
  const uint16_t a = AutoGainSearch(ins, 60, 0);
  ins.Range = 21, ins.Zoom = 1, ins.WindowStart = ins.PulseShift + 65536, ins.PulseWidth = 128;
  const uint16_t b = AutoGainSearch(ins, 64, a);
  ins.Range = 17, ins.Zoom = 1, ins.WindowStart = ins.PulseShift + 4096, ins.PulseWidth = 4;
  AutoGainSearch(ins, 128, b);
  int r = 23;
  while (r >= 13 && !((1u << r) < static_cast<uint32_t>(ins.MeasuringCursor))) --r;
  ins.Range = static_cast<uint8_t>(r >= 13 ? r + 1 : 13);
  ins.Gain = static_cast<uint8_t>(ins.ZeroCursor & 0xFF);
  ins.Zoom = 0;
  ins.WindowStart = 0;
  ins.AutoPulse = 1;
  ApplyAutoPulseWidth(ins);
  reference::Acquire(ins, 0);
  LastFoundColumn = PositionToColumn(ins, ins.MeasuringCursor);
  const int32_t column = LastFoundColumn > 127 ? 127 : LastFoundColumn;
  ins.MeasuringCursor = FindLevelBefore(ins, static_cast<uint16_t>(column), 4) * (1 << (ins.Range - 7));
  if (ins.PulseShift + 4096 < ins.MeasuringCursor) {
    ins.ZeroCursor = ins.PulseShift;
    SetRangeLimits(ins);
    ClampCursor(ins, 0);
    ClampCursor(ins, 1);
    ins.ActiveCursor = 0;
    return false;
  }
  RestoreParameters(ins);
  return true;
}

}  // namespace varek::reference
