// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/ReferenceAutosearch.h"

#include "core/Instrument.h"
#include "measurement/Autosearch.h"
#include "measurement/PulseFrontCalibration.h"
#include "measurement/ReferenceLineModel.h"

namespace varek::reference {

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
    // Clipping risk takes priority over a weak signal, so one extreme outside 28..228 lowers the
    // gain even when the other is small.
    if (largest > 228 || smallest < 28) {
      if (ins.Gain == 0) break;
      ins.Gain = static_cast<uint8_t>(ins.Gain - 1);
      up = false;
    } else {
      // One gain step doubles the distance from 128, so a signal less than 50 away stays less than
      // 100 away, within 28..228, apart from noise.
      if (largest >= 178 || smallest <= 78 || ins.Gain == 7) break;
      ins.Gain = static_cast<uint8_t>(ins.Gain + 1);
      up = true;
    }
    // Counting reversals ends a search that swings between neighbouring gains.
    if (up != lastUp) {
      lastUp = up;
      if (++changes > 10) break;
    }
  }
}

}  // namespace

const SearchSampler kPlainSampler{ChooseSearchGain, [](Instrument& ins, uint8_t k) { Acquire(ins, k); }};

// Runs the instrument's own algorithm and replaces only its sampling, so a differing result points
// to the sampler.
void PulseFrontCalibration(Instrument& ins) { varek::PulseFrontCalibration(ins, kPlainSampler); }

bool SearchLineEnd(Instrument& ins) { return varek::SearchLineEnd(ins, kPlainSampler); }

}  // namespace varek::reference
