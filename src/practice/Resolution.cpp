#include "Resolution.h"

#include "line/LineFile.h"

namespace varek::practice {

int ShortestRangeShowing(double metres, uint16_t vop) {
  const double units = metres / LineMetresPerUnit(vop);
  // Two columns to spare: the front and the column before it, where the cursor reads the distance.
  for (int range = kShortestRange; range < kLongestRange; ++range)
    if (units < double(int64_t{1} << range) * 126 / 128) return range;
  return kLongestRange;
}

double ColumnMetres(int range, uint16_t vop) { return double(int64_t{1} << (range - 7)) * LineMetresPerUnit(vop); }

double ColumnMetresAt(double metres, uint16_t vop) { return ColumnMetres(ShortestRangeShowing(metres, vop), vop); }

}  // namespace varek::practice
