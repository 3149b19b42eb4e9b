// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line's noise: added to each converter output, a deterministic function of the line's seed, the
// line time of the step and the count of sweeps taken, so the same keys give the same samples while
// every sweep of an average sees other noise.
#include <cstdint>

#include "line/LineData.h"

namespace varek {

// A value in -line.Noise .. line.Noise, spread evenly.
inline int32_t NoiseAt(const LineData& line, uint32_t sweep, int64_t t) {
  uint64_t h = (static_cast<uint64_t>(line.NoiseSeed) << 32 | sweep) ^ static_cast<uint64_t>(t) * 0x9E3779B97F4A7C15u;
  // splitmix64's finaliser: every input bit reaches every output bit.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9u;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBu;
  h ^= h >> 31;
  return static_cast<int32_t>(h % (2u * line.Noise + 1)) - line.Noise;
}

// The output -128..127 of a step at line time t with the noise added and clipped again.
inline int32_t AddNoise(const LineData& line, uint32_t sweep, int32_t output, int64_t t) {
  if (line.Noise == 0) return output;
  const int32_t noisy = output + NoiseAt(line, sweep, t);
  return noisy > 127 ? 127 : noisy < -128 ? -128 : noisy;
}

}  // namespace varek
