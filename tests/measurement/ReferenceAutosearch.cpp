#include "measurement/ReferenceAutosearch.h"

#include <cstdlib>

#include "core/Instrument.h"
#include "measurement/LineEndSearch.h"
#include "measurement/MeasurementControls.h"
#include "measurement/Parameters.h"
#include "measurement/ReferenceLineModel.h"
#include "measurement/TraceScaling.h"

namespace varek::reference {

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

namespace {

// The gain passes, step by step: the samples of the chosen gain stay in SampleBuffer.
void ChooseSearchGain(Instrument& ins, uint8_t n) {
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
}

}  // namespace

uint16_t AutoGainSearch(Instrument& ins, uint8_t n, uint16_t previous) {
  ChooseSearchGain(ins, n);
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
  struct Window {
    int range, zoom, start, pulseWidth;
  };
  uint16_t amplitude = 0;
  int32_t spacing = 0;
  for (const Window w : {Window{24, 0, 1048576, 2048}, Window{21, 1, 65536, 128}, Window{17, 1, 4096, 4}}) {
    ins.Range = static_cast<uint8_t>(w.range), ins.Zoom = static_cast<uint8_t>(w.zoom);
    ins.WindowStart = ins.PulseShift + w.start, ins.PulseWidth = static_cast<uint16_t>(w.pulseWidth);
    ChooseSearchGain(ins, 128);
    const WindowFront found = StrongestFront(ins, 128);
    if (found.Amplitude == 0 || found.Amplitude < amplitude) continue;
    amplitude = found.Amplitude;
    spacing = 1 << (w.range - w.zoom - 7);
    ins.ZeroCursor = ins.Gain;
    ins.MeasuringCursor = found.Front * spacing + ins.WindowStart;
  }
  int r = 23;
  while (r >= 13 && !((1u << r) < static_cast<uint32_t>(ins.MeasuringCursor + spacing))) --r;
  ins.Range = static_cast<uint8_t>(r >= 13 ? r + 1 : 13);
  ins.Gain = static_cast<uint8_t>(ins.ZeroCursor & 0xFF);
  ins.Zoom = 0;
  ins.WindowStart = 0;
  ins.AutoPulse = 1;
  ApplyAutoPulseWidth(ins);
  reference::Acquire(ins, 0);
  const int32_t found = PositionToColumn(ins, ins.MeasuringCursor);
  const int32_t column = found > 127 ? 127 : found;
  const int32_t columnUnits = 1 << (ins.Range - 7);
  const int32_t coarse = spacing > columnUnits ? spacing / columnUnits : 1;
  ins.MeasuringCursor =
      LastQuietColumn(ins, static_cast<uint16_t>(column), static_cast<uint16_t>(coarse)) * columnUnits;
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
