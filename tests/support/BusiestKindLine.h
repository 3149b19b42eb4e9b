// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The busiest line by kind for the benchmarks, the same wherever it is built (the native benchmarks
// and the page's measure the same line).
#include "line/LineData.h"

namespace varek::test {

// 64 events on input 1, every kind in turn every 300 m, ending open at 19.5 km; lossy and noisy.
LineData BusiestKindLine();

}  // namespace varek::test
