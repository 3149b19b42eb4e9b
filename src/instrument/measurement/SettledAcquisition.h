// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An acquisition averaged over as many sweeps as the line's noise needs, and the samplers the
// searches run on.
#include <cstdint>

namespace varek {

struct Instrument;

// How a search samples the line: the gain search over n points from WindowStart, leaving the chosen
// gain's samples in SampleBuffer, and the averaged acquisition. The instrument's own are the
// default; a plain step-by-step model can stand in for them.
struct SearchSampler {
  void (*ChooseGain)(Instrument& ins, uint8_t n);
  void (*Acquire)(Instrument& ins, uint8_t k);
};
extern const SearchSampler kInstrumentSampler;

// Acquires the 128 points of the window twice with 1, 4, 16, 64 and then 255 sweeps each, until the
// two agree within 2 steps everywhere. Leaves their mean in SampleBuffer and the count used in
// AverageRealizations; on a noisy line BaseLevel becomes the mean of the first eight points. Returns
// the largest difference of the last pair: the noise left in the mean is about half of it.
uint8_t AcquireSettled(Instrument& ins, const SearchSampler& sampler);

}  // namespace varek
