// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The waveform a line by kind shows at the instrument: the probe pulse of the chosen width into the
// line's response (LineReflectance.h), its own echo beside it as on every line, through the receiver,
// band-limited and sampled on a fine grid; a step of the sampler reads the waveform's mean over the
// step before its instant, so no reflection falls between two samples, whatever the range and zoom.
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

#include "line/LineData.h"

namespace varek {

struct LineWave {
  int32_t Width = -1;         // the probe pulse's, position units; -1: not computed
  std::vector<float> Level;   // converter steps at each grid point
  std::vector<double> Area;   // the integral of the waveform from 0 to each grid point
};

// One input's line response and the waveforms of the last few pulse widths.
struct LineWaveCache {
  static constexpr uint32_t kWaves = 3;
  std::shared_ptr<const std::vector<std::complex<double>>> Reflection;  // per bin; empty until needed
  LineWave Waves[kWaves];
  uint32_t Next = 0;  // the wave to compute over next
};

// The receiver's time constant, position units: the factory line's response at 0 m (its smoothing
// factor times the line time of 0 m).
double ReceiverUnits(double smoothing);
// The waveform of `line` (which has pieces) for a pulse `width` wide, computed or found in the cache.
const LineWave& WaveFor(LineWaveCache& cache, const InputLine& line, double smoothing, int32_t width);
// What the converter holds at line time t, converter steps: its track-and-hold follows the receiver
// through the dt units before t and holds their mean at t. Nothing after t reaches the sample, so a
// front never shows before its time, and a reflection shorter than a step still moves the sample
// whose step it falls in.
float WaveMean(const LineWave& wave, double t, double dt);
void ForgetWaves(LineWaveCache& cache);

}  // namespace varek
