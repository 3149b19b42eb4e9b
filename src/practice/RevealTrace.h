// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hidden line shown after the answers: a trace of it as the instrument measures it on the
// shortest range that shows the whole line, and where each of its events lies on that trace.
#include <cstdint>
#include <string>
#include <vector>

#include "Exercise.h"

namespace varek::practice {

struct RevealMarker {
  EventKind Kind;
  double AtMetres;  // where the pulse comes back from it (a stretch's or a tap's far end is its own marker)
  bool FarEnd;      // the far end of a stretch or of a tap
};

struct RevealedTrace {
  std::vector<uint8_t> Samples;  // 128 sample bytes, 128 the line at rest
  double MetresPerColumn = 0;    // at the cable's VOP
  std::vector<RevealMarker> Markers;
};

// The step of a distance axis over 0..`metres`: 1, 2 or 5 times a power of ten, the finest giving at
// most `most` steps.
double DistanceStep(double metres, int most);
// For labels `width` wide centred at `centres`: the row each goes in (from 0) so that no two in a row
// overlap, each in the lowest row with room.
std::vector<int> LabelRows(const std::vector<double>& centres, const std::vector<double>& widths);

// Measures the exercise's line on an instrument of its own, with the factory settings but for the
// cable's VOP and the range. False when the line cannot be built.
bool RevealExercise(const Exercise& exercise, RevealedTrace& trace);

}  // namespace varek::practice
