// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines for the tests and benchmarks: one end at a given distance, a busy lossy noisy line, and the
// shipped training lines as a user's program reads them.
#include <string>

#include "line/LineFile.h"
#include "support/BusyLine.h"

namespace varek::test {

// The line time of a distance in metres at VOP 500 from the factory instrument's zero.
int32_t LineTimeAt(double metres);
// The probe echo and one end (an open end for a positive amplitude, a short for a negative) on both inputs.
LineData SingleEndLine(double metres, int32_t amplitude);
// The factory line with nothing plugged into input `input` (0 or 1): only the probe pulse comes back.
LineData UnpluggedLine(int input);
// A file of resources/lines; fails the test when it does not read.
LineFile ShippedLine(const std::string& name);
// A file of the training lines as they first shipped (reflections by amplitude).
LineFile AmplitudeLine(const std::string& name);
// Every kind of fault on one lossy cable, a cable change and a second pair of its own, from a line file.
LineData EveryKindLine();

}  // namespace varek::test
