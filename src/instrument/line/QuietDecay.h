// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The response's decay while no event is active, taken on the level's significand.
//
// With target 0 a step turns the level y into y - y/d (d = s t / (1000 dt) + 1, s the smoothing) rounded to single
// precision. Write y = m x 2^E with m a whole number below 2^24 and 2^E the spacing of single
// precision values at y (2^-149 at the bottom). Scaling by a power of two commutes with the double
// precision operations, so the step is m - m/d rounded to a whole number, scaled back, for as long
// as the result keeps that spacing. Here that is computed as m x (1 - 1/d) with the factor known
// ahead of the level: one multiplication and one rounding on the level's chain instead of a
// division. The factor differs from the exact operations by a few units in the 30th bit of the
// result, so any step whose result lies within 2^-20 of a rounding tie is left to the exact step, as
// is a step that leaves the spacing, reaches zero or would not change the level.
#include <cmath>
#include <cstdint>

#include "io/BitCast.h"

namespace varek {

// Takes at most `count` quiet steps of dt from line time `time`, calling onStep(level) with each new
// level (as a double). Returns the number taken; the step after them is for the exact code.
template <typename OnStep>
uint32_t DecayQuietly(float& level, double time, int32_t dt, double smoothing, uint32_t count, OnStep&& onStep) {
  constexpr double kRounder = 6755399441055744.0;  // 1.5 x 2^52: adding it rounds to a whole number
  constexpr double kTieMargin = 1.0 / (1 << 20);
  constexpr double kGridBottom = 8388608.0;        // 2^23: below it the spacing halves
  if (level == 0.0f) return 0;
  // The spacing 2^e at the level from its exponent field b (2^(b - 127) <= |level| for a normal one).
  const auto biased = static_cast<int>(BitCast<uint32_t>(level) >> 23 & 0xFF);
  const int e = biased > 1 ? biased - 150 : -149;
  const bool bottomGrid = e == -149;  // subnormal spacing: the same from 2^-125 down to 0
  const double scale = BitCast<double>(static_cast<uint64_t>(e + 1023) << 52);
  double m = static_cast<double>(level) * BitCast<double>(static_cast<uint64_t>(1023 - e) << 52);
  const double k = dt * 1000.0;
  uint32_t taken = 0;
  for (; taken < count; ++taken, time += dt) {
    const double w = m * (1 - k / (smoothing * time + k));
    const double next = (w + kRounder) - kRounder;
    if (std::fabs(std::fabs(w - next) - 0.5) < kTieMargin) break;
    if (next == m || next == 0) break;
    if (!bottomGrid && std::fabs(next) <= kGridBottom) break;
    m = next;
    onStep(m * scale);
  }
  if (taken > 0) level = static_cast<float>(m * scale);
  return taken;
}

}  // namespace varek
