// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line's part of a sweep: the sample bytes of consecutive points, taken in one pass.
#include <cstdint>

namespace varek {

struct Instrument;

// Steps the line points x n times by dt (0 counts as 1) from where it stands; sums[j] receives the
// sum of the sample bytes (output + 128) of the n steps of point j. Exactly what as many LineStep
// calls give, with the line left in the same state.
void SumSweepSteps(Instrument& ins, int32_t dt, uint32_t n, uint32_t points, uint16_t* sums);

}  // namespace varek
