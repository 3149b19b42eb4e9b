// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Metres along a cable and the line time that reaches them, both ways, at the cable's VOP.
#include <cstdint>

namespace varek {

// Metres of cable per position unit at `vop`, as the files place their events.
double LineMetresPerUnit(uint16_t vop);
// The line time of a place `metres` from the factory instrument's 0 m, at `vop`.
int64_t LineTimeAtMetres(double metres, uint16_t vop);

}  // namespace varek
