// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resolution.h"

#include <cmath>

#include "line/LineFile.h"
#include "measurement/Autosearch.h"

namespace varek::practice {

int ShortestRangeShowing(double metres, uint16_t vop) {
  // The autosearch's own rule: the front by the column it keeps the end's front in.
  const double units = std::ceil(metres / LineMetresPerUnit(vop));
  return RangeShowing(units < 0 ? 0u : units > 4.0e9 ? 4000000000u : static_cast<uint32_t>(units));
}

double ColumnMetres(int range, uint16_t vop) { return double(int64_t{1} << (range - 7)) * LineMetresPerUnit(vop); }

double ColumnMetresAt(double metres, uint16_t vop) { return ColumnMetres(ShortestRangeShowing(metres, vop), vop); }

}  // namespace varek::practice
