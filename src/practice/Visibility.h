// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instrument at its factory settings shows of a line's events: each event at the shortest
// range that shows its front, with that range's probe pulse, as the line model of lines by kind
// computes the waveform (every multiple reflection and the loss that widens the pulse in it).
#include <cstdint>
#include <vector>

#include "line/LineDescription.h"

namespace varek::practice {

// The probe pulse at `range` with the factory settings, position units.
double ProbeUnitsAt(int range);
// How long a reflection goes on after the pulse that makes it has passed: the receiver settling to
// within a small share of a converter step, position units.
double TailUnits(double smoothing);

// The span before a front that must lie quiet for the learner to find its foot at `range`: a few
// columns, ending where the band limit begins to round the front, position units.
double QuietUnits(int range);

// One event as the screen shows it.
struct EventSight {
  double AtMetres = 0;  // where its reflection begins
  int Range = 0;        // the shortest range that shows it
  // Its reflection's largest swing from the line at rest over the pulse, its own length and the
  // tail, converter steps, as the columns read it.
  double Height = 0;
  // The line's largest swing over the columns before its front: what earlier reflections (their
  // tails, their multiples) still show there, converter steps.
  double Unrest = 0;
};

// What an exercise's event must show: this tall at least, on a line no less quiet before it.
inline constexpr double kLeastHeightSteps = 1;
inline constexpr double kMostUnrestSteps = 1;

// Input 1's events in the order the pulse meets them, as the screen shows them. The line must be
// checked.
std::vector<EventSight> SightEvents(const LineDescription& line);

}  // namespace varek::practice
