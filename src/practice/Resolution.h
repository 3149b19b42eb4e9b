// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How finely the instrument resolves a place on the line: one of the 128 columns of the shortest
// range (zoom 0) that shows it. Exercises keep their events further apart than that and accept
// answers within it.
#include <cstdint>

namespace varek::practice {

inline constexpr int kShortestRange = 13;
inline constexpr int kLongestRange = 24;

// The shortest range that shows a front `metres` away by the column the autosearch keeps the end's
// front in, on a cable of `vop` measured at the same VOP: the range the autosearch reads it at.
int ShortestRangeShowing(double metres, uint16_t vop);
// Metres per column at `range`, zoom 0.
double ColumnMetres(int range, uint16_t vop);
// Metres per column at the shortest range that shows `metres`.
double ColumnMetresAt(double metres, uint16_t vop);

}  // namespace varek::practice
