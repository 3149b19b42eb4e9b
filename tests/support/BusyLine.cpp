// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BusyLine.h"

#include <cmath>
#include <cstring>
#include <random>

#include "line/LineFile.h"

namespace varek::test {
namespace {

// A whole number in lo..hi from the generator's next outputs. The standard distributions may differ
// between libraries; this is the multiply-and-reject method that the native library uses, written out
// so that every build draws the same numbers.
int32_t Uniform(std::mt19937& random, int32_t lo, int32_t hi) {
  const uint32_t range = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
  uint64_t product = uint64_t{random()} * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = uint64_t{random()} * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(product >> 32));
}

}  // namespace

LineData BusyLine() {
  LineData line = FactoryLine();
  std::strcpy(line.Name, "Busy line");
  std::mt19937 random(64);
  auto uniform = [&](int32_t lo, int32_t hi) { return Uniform(random, lo, hi); };
  for (InputLine& input : line.Inputs) {
    input.Count = kMaxLineFileEvents + 1;
    for (uint32_t i = 1; i < input.Count; ++i) {
      const int32_t start = uniform(kDistanceZeroTime, static_cast<int32_t>(kLongestRangeEndTime));
      // Lose 0.5 dB/km each way, as a line file's attenuation would.
      const double km = (start - kDistanceZeroTime) * LineMetresPerUnit(500) / 1000;
      const auto amplitude = static_cast<int32_t>(std::lround(uniform(-120, 120) * std::pow(10, -km / 20)));
      input.Events[i] = {start, amplitude, uniform(0, 3) ? uniform(1, 1 << 20) : 0};
    }
  }
  line.Noise = 9;
  line.NoiseSeed = 3;
  line.Smoothing = 35;
  return line;
}

}  // namespace varek::test
