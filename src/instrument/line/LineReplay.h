// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fast replay of the line from time 0, exact to the bit of the plain step-by-step replay.
#include <cstdint>

#include "line/LineData.h"
#include "line/LineReplayCache.h"

namespace varek {

// The response at line time a (a >= 0) of a line restarted at time 0, stepped once by a mod dt and
// then every dt units (dt >= 1), with the probe pulse's width `width`. The cache belongs to this
// input's events and smoothing: whoever changes them makes it forget (ForgetReplays).
float ReplayLine(LineReplayCache& cache, const InputLine& line, double smoothing, int32_t a, int32_t dt,
                 int32_t width);
// Forgets every grid, as for another line.
void ForgetReplays(LineReplayCache& cache);

}  // namespace varek
