// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of equal steps against the steps themselves: every step a run counts must give, bit for bit,
// what the exact step gives, at the edges of binades, among the subnormal levels, on both sides of
// zero and with any target, time, step and smoothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>

#include "line/EqualSteps.h"
#include "line/LineModel.h"

namespace varek {
namespace {

struct Start {
  float level;
  int32_t target;
  double time;
  int32_t dt;
  double smoothing;
  uint64_t limit = uint64_t{1} << 18;
};

std::string Describe(const Start& s) {
  char text[160];
  std::snprintf(text, sizeof text, "level %a target %d time %.0f dt %d smoothing %g limit %llu", s.level, s.target,
                s.time, s.dt, s.smoothing, static_cast<unsigned long long>(s.limit));
  return text;
}

// Steps the run from `s` one by one and compares each level with the run's; returns its length.
uint64_t CheckRun(const Start& s) {
  SCOPED_TRACE(Describe(s));
  const float next = NextLevel(s.level, s.target, s.time, s.dt, s.smoothing);
  const uint64_t run = EqualStepRun(s.level, next, s.target, s.time, s.dt, s.smoothing, s.limit);
  EXPECT_LE(run, s.limit);
  float y = s.level;
  double t = s.time;
  for (uint64_t n = 0; n < run; ++n, t += s.dt) {
    y = NextLevel(y, s.target, t, s.dt, s.smoothing);
    const float jumped = AfterEqualSteps(s.level, next, n + 1);
    if (std::bit_cast<uint32_t>(y) != std::bit_cast<uint32_t>(jumped)) {
      ADD_FAILURE() << "step " << n << " of " << run << ": " << y << " stepped, " << jumped << " jumped";
      return run;
    }
  }
  return run;
}

TEST(EqualSteps, EdgesOfTheSpacing) {
  const float belowTwo = std::nextafter(2.0f, 0.0f);
  const Start starts[] = {
      {belowTwo - 40 * 0x1p-23f, 100, 1e6, 1, 20},          // rising into the next binade
      {2.0f - 400 * 0x1p-23f, 3, 7.6e6, 1, 1000},           // the same by about one spacing a step
      {2.0f + 400 * 0x1p-22f, 1, 3.2e6, 1, 1000},           // falling into finer spacing by 1.3 of them
      {1.1875f - 7000 * 0x1p-23f, 2, 1047575, 1, 1000},     // ended by an exact tie, rounded to even
      {2.0f + 40 * 0x1p-22f, 0, 1e6, 1, 20},                // decaying out of a binade
      {-2.0f - 40 * 0x1p-22f, 0, 1e6, 1, 20},               // the same below zero
      {-3.0f, -30, 3e6, 1, 35},                             // away from zero towards a negative target
      {0x1.0004p-125f, 0, 6e6, 1, 20},                      // into the evenly spaced levels below 2^-125
      {3e-39f, 0, 5e6, 1, 20},                              // subnormal, still decaying
      {1e-44f, 0, 5e6, 1, 20},                              // subnormal and settled
      {0.0f, 120, 5e5, 1, 20},                              // from zero
      {1e-40f, -1, 2e7, 1, 1000},                           // across zero
      {std::nextafter(100.0f, 0.0f), 100, 1e7, 1, 20},      // one spacing from the target
      {99.0f, 100, 2e7, 3, 20},                             // a step of 3 units
      {50.0f, 120, 16777216, 1, 1},                         // the smallest smoothing
      {1.5f, 90, 3e5, 64, 20},                              // a coarse grid
      {1.5f, 90, 3e7, 1, 20, 5},                            // a run cut at its limit
  };
  uint64_t counted = 0;
  for (const Start& s : starts) counted += CheckRun(s);
  EXPECT_GT(counted, 10000u);
}

// Random levels of every magnitude and sign, towards every kind of target.
TEST(EqualSteps, AnyStart) {
  std::mt19937 random(38);
  auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(random); };
  uint64_t runs = 0, counted = 0;
  for (int i = 0; i < 3000; ++i) {
    const auto magnitude = std::ldexp(1.0f + static_cast<float>(uniform(0, 1 << 23)) * 0x1p-23f,
                                      static_cast<int>(uniform(-150, 8)));
    Start s{uniform(0, 1) ? magnitude : -magnitude,
            static_cast<int32_t>(uniform(0, 3) == 0 ? 0 : uniform(-300, 300)),
            static_cast<double>(uniform(0, 1 << 25)),
            static_cast<int32_t>(uniform(0, 2) == 0 ? uniform(1, 4096) : 1),
            static_cast<double>(uniform(0, 4) == 0 ? uniform(1, 1000) : 20)};
    s.limit = static_cast<uint64_t>(uniform(1, 1 << 16));
    const uint64_t run = CheckRun(s);
    if (HasFailure()) return;
    runs += run > 0;
    counted += run;
  }
  EXPECT_GT(runs, 500u);
  EXPECT_GT(counted, 100000u);
}

}  // namespace
}  // namespace varek
