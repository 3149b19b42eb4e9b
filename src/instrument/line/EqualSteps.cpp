// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/EqualSteps.h"

#include <cmath>

#include "io/BitCast.h"

namespace varek {
namespace {

// A stretch of single precision values with one spacing: unit x Y for whole Y in low..high. A normal
// binade holds 2^23 of them on one side of zero; below 2^-125 the values are evenly spaced by 2^-149
// on both sides of zero.
struct Zone {
  double unit;
  int64_t low, high;
};

bool ZoneOf(float level, Zone& zone) {
  constexpr int64_t kTop = (int64_t{1} << 24) - 1;
  const uint32_t bits = BitCast<uint32_t>(level);
  const uint32_t biased = bits >> 23 & 0xFF;  // the exponent field: 2^(biased - 127) <= |level| for a normal one
  if (biased == 0xFF) return false;           // infinite or not a number
  if (biased < 2) {
    zone = {0x1p-149, -kTop, kTop};
    return true;
  }
  // The spacing 2^(biased - 150), built as a double: its own exponent field is that plus 1023.
  const double unit = BitCast<double>(static_cast<uint64_t>(biased - 150 + 1023) << 52);
  zone = bits >> 31 ? Zone{unit, -kTop, -(int64_t{1} << 23)} : Zone{unit, int64_t{1} << 23, kTop};
  return true;
}

}  // namespace

float AfterEqualSteps(float level, float next, uint64_t n) {
  // Both lie in one zone, so their difference and every multiple of it the run reaches are exact.
  const double delta = static_cast<double>(next) - level;
  return static_cast<float>(level + static_cast<double>(n) * delta);
}

// Why a counted step is exact. Write y_n = level + n x delta for the level before step n and
// t_n = time + n x dt. The exact step computes q_n = (target - y_n) / (s t_n / (1000 dt) + 1) and
// w_n = y_n + q_n in double precision and rounds w_n to single precision.
// - A step that passes the test below moves the level towards the target (q_n has delta's sign), so
//   between two such steps the level never passes the target, and |q_n| never grows: the
//   numerator's magnitude falls, the denominator rises (s > 0), and every correctly rounded operation
//   is monotonic in its operands.
// - w_n differs from the real y_n + q_n by at most half a double spacing, below unit x 2^-29 here.
// - Step n is tested by  |w_n - (y_n + delta)| < unit x (1/2 - 2^-26), with y_n + delta and its two
//   neighbours inside the zone (both bounds are exact: 50 significant bits). Then w_n rounds to
//   y_n + delta: nothing nearer lies on the zone's grid, and no tie is left to the rounding.
// - If steps a and b pass the test, so does every step m between them: q_m lies between q_a and q_b,
//   so |q_m - delta| is below the larger of theirs, which is at most unit x (1/2 - 2^-26 + 2^-29);
//   adding w_m's own rounding keeps it below unit / 2. The zone condition holds for y_m because it
//   holds at both ends and the zone is an interval.
// So the steps that pass form a prefix of the run, and testing its ends proves every step inside;
// the search below only ever tests single steps.
uint64_t EqualStepRun(float level, float next, int32_t target, double time, int32_t dt, double smoothing,
                      uint64_t limit) {
  if (!(smoothing > 0) || !std::isfinite(smoothing) || dt < 1 || limit == 0) return 0;
  Zone zone;
  if (!ZoneOf(level, zone)) return 0;
  const double first = static_cast<double>(level) / zone.unit;
  const double after = static_cast<double>(next) / zone.unit;
  if (after < static_cast<double>(zone.low) || after > static_cast<double>(zone.high) || after != std::floor(after))
    return 0;
  const auto y0 = static_cast<int64_t>(first);
  const int64_t delta = static_cast<int64_t>(after) - y0;
  if (delta == 0) return 0;
  // Steps whose result and its neighbours stay inside the zone.
  const int64_t room = delta > 0 ? (zone.high - 1 - y0) / delta : (y0 - 1 - zone.low) / -delta;
  if (room <= 0) return 0;
  const uint64_t cap = static_cast<uint64_t>(room) < limit ? static_cast<uint64_t>(room) : limit;

  const double unit = zone.unit;
  const double half = unit * (0.5 - 0x1p-26);
  const double scale = dt * 1000.0;
  auto passes = [&](uint64_t n) {
    const auto steps = static_cast<int64_t>(n);
    const double y = static_cast<double>(y0 + steps * delta) * unit;
    const double t = time + static_cast<double>(n) * dt;
    const double w = y + (target - y) / (smoothing * t / scale + 1);
    const double centre = static_cast<double>(y0 + (steps + 1) * delta) * unit;
    return w > centre - half && w < centre + half;
  };

  // Where the run should end: the change per step, (target - y0 - n delta) / (d0 + n s / 1000), falls
  // to half a spacing below delta. Only a guess; the tests decide.
  const double d0 = smoothing * time / scale + 1;
  const double step = static_cast<double>(delta) * unit;
  const double edge = step - std::copysign(unit / 2, step);
  const double estimate = (target - static_cast<double>(level) - edge * d0) / (step + edge * smoothing / 1000.0);
  uint64_t guess = 1;
  if (estimate > 1) guess = estimate >= static_cast<double>(cap) ? cap : static_cast<uint64_t>(std::ceil(estimate));
  // Too short a run is cheaper stepped than searched.
  if (guess < 3 || !passes(0)) return 0;

  uint64_t good = 1;   // steps 0 .. good - 1 pass
  uint64_t bad = cap;  // the first step known to fail, or the cap
  auto probe = [&](uint64_t n) {
    if (n < good || n >= bad) return;
    if (passes(n)) good = n + 1;
    else bad = n;
  };
  probe(guess - 1);
  probe(guess);
  // Past the guess: widen until a step fails, then halve.
  for (uint64_t stride = 2; good < bad && bad == cap; stride *= 2) probe(good + stride - 1 < cap ? good + stride - 1 : cap - 1);
  while (good < bad) probe(good + (bad - good) / 2);
  return good;
}

}  // namespace varek
