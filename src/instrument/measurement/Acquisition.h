// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Averaged acquisitions from the sampler into SampleBuffer, and the searches over their samples.
#include <cstdint>

namespace varek {

struct Instrument;

// Averages AverageRealizations sweeps of 128 x 2^k points (k 0..6) into SampleBuffer, showing the
// progress when ShowProgress is set; then clears ShowProgress and pauses 50 ms.
void Acquire(Instrument& ins, uint8_t k);
// Going down from index i to 1, the first sample within `threshold` of BaseLevel; 0 when none.
uint16_t FindLevelBefore(const Instrument& ins, uint16_t i, uint8_t threshold);
// Chooses Gain (0..7) for a strong unclipped signal over n <= 128 points from WindowStart, leaving
// the samples of the chosen gain in SampleBuffer.
void ChooseSearchGain(Instrument& ins, uint8_t n);
// Chooses Gain (0..7) for a strong unclipped signal over n <= 128 points from WindowStart and puts
// MeasuringCursor on the front of the strongest reflection; returns its amplitude normalised to
// gain 7, or `previous` (changing nothing but Gain and the samples) when that is not larger.
uint16_t AutoGainSearch(Instrument& ins, uint8_t n, uint16_t previous);

}  // namespace varek
