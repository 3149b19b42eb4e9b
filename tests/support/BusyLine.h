// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A busy lossy noisy line for the tests and benchmarks, the same wherever it is built (the native
// benchmarks and the page's measure the same line).
#include "line/LineData.h"

namespace varek::test {

// 64 events of every width and sign on each input (different on the two), with loss and noise.
LineData BusyLine();

}  // namespace varek::test
