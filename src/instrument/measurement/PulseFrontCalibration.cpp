// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/PulseFrontCalibration.h"

#include "core/Instrument.h"
#include "measurement/Acquisition.h"
#include "measurement/Parameters.h"

namespace varek {
namespace {

int32_t Magnitude(int32_t value) { return value < 0 ? -value : value; }

// The distance of a sample from BaseLevel: the difference modulo 256 read as a signed byte.
int32_t Deviation(const Instrument& ins, uint8_t sample) {
  return Magnitude(static_cast<int8_t>(static_cast<uint8_t>(sample - ins.BaseLevel)));
}

// The move of PulseFront that the averaged window in SampleBuffer asks for, with `noise` the
// largest difference of two equal acquisitions of it; 4096 (none) when no pulse front shows.
int32_t FrontMove(const Instrument& ins, uint8_t noise) {
  int32_t best = 0;
  uint16_t strongest = 0;
  for (uint16_t j = 0; j < 128; ++j) {
    const int32_t deviation = Deviation(ins, ins.SampleBuffer[j]);
    if (deviation > best) best = deviation, strongest = j;
  }
  // The pulse must be strong (the amplitude normalised to gain 7 at least 4096) and stand clearly
  // above what noise is left after averaging.
  if (strongest == 0 || (best << (7 - ins.Gain)) < 4096 || best < noise + 8) return 4096;
  const uint16_t front = FindLevelBefore(ins, strongest, static_cast<uint8_t>(best / 2));
  const uint16_t quiet = FindLevelBefore(ins, front, static_cast<uint8_t>(noise / 2 + 4));
  // Without a quiet point before it inside the window what rises is no front of the pulse.
  if (quiet == 0) return 4096;
  return quiet * 64;
}

}  // namespace

void PulseFrontCalibration(Instrument& ins, const SearchSampler& sampler) {
  SaveParameters(ins);
  const uint16_t shift = ins.PulseShift;
  ins.PulseShift = 0;
  ins.Offset = 0;
  ins.AverageRealizations = ins.AverageSamples = ins.AverageBits = 1;
  ins.Range = 13;
  ins.Zoom = 0;
  ins.WindowStart = -4096;
  ins.PulseWidth = 256;
  sampler.ChooseGain(ins, 128);
  const uint8_t noise = AcquireSettled(ins, sampler);
  // One column is 64 units: the quiet point before the front becomes position 0. The front lies
  // within the window (4096 units before PulseFront) only when it is the start of the line's first
  // event, so the 16-bit sum never wraps.
  ins.PulseFront = static_cast<uint16_t>(ins.PulseFront + FrontMove(ins, noise) - 4096);
  ins.PulseShift = shift;
  RestoreParameters(ins);
}

}  // namespace varek
