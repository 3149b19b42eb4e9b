// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineDistance.h"

#include <cmath>

#include "line/LineData.h"

namespace varek {

// Divides the length of a unit by 1 + vop / 1000, which is 1.5 at vop 500; 0 m gives 48079.
double LineMetresPerUnit(uint16_t vop) { return static_cast<double>(kMetresPerUnitAtK1 / (1.0L + vop / 1000.0L)); }

int64_t LineTimeAtMetres(double metres, uint16_t vop) {
  return kDistanceZeroTime + std::llround(metres / LineMetresPerUnit(vop));
}

}  // namespace varek
