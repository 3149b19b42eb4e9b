// SPDX-License-Identifier: GPL-3.0-or-later
#include "measurement/SettledAcquisition.h"

#include <cstring>

#include "core/Instrument.h"
#include "measurement/Acquisition.h"

namespace varek {

const SearchSampler kInstrumentSampler{ChooseSearchGain, Acquire};

uint8_t AcquireSettled(Instrument& ins, const SearchSampler& sampler) {
  constexpr uint8_t kSweeps[] = {1, 4, 16, 64, 255};
  uint8_t first[128];
  uint8_t difference = 0;
  for (const uint8_t sweeps : kSweeps) {
    ins.AverageRealizations = sweeps;
    sampler.Acquire(ins, 0);
    std::memcpy(first, ins.SampleBuffer, sizeof first);
    sampler.Acquire(ins, 0);
    difference = 0;
    for (uint32_t j = 0; j < 128; ++j) {
      const int32_t d = first[j] - ins.SampleBuffer[j];
      const auto magnitude = static_cast<uint8_t>(d < 0 ? -d : d);
      if (magnitude > difference) difference = magnitude;
      ins.SampleBuffer[j] = static_cast<uint8_t>((first[j] + ins.SampleBuffer[j] + 1) / 2);
    }
    if (difference <= 2) break;
  }
  if (difference == 0) return 0;
  // The sweep set-up measured the level at the window start (the mean of its first eight points)
  // on one noisy sweep: the averaged points give it with the noise settled.
  uint32_t sum = 0;
  for (uint32_t j = 0; j < 8; ++j) sum += ins.SampleBuffer[j];
  ins.BaseLevel = static_cast<uint8_t>(sum / 8);
  return difference;
}

}  // namespace varek
