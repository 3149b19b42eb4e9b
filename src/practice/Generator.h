// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exercises made from a level and a seed: the same pair gives the same line and questions everywhere,
// so a class can share one by its id.
//   level 1: one open or shorted end on a clean line (no loss, no noise, the factory VOP);
//   level 2: one plain fault (a resistance across the wires, a bad joint or water), then the end;
//   level 3: the same on a lossy, noisy cable of another VOP, which the drum's label gives;
//   level 4: that cable, 800 m at least, with two or three faults, bridged taps, split pairs and
//            changes of cable among them (the resistive ones after the first faint), ending open,
//            shorted or at a load coil;
//            the first fault's kind is asked unless it is a change of cable, which the screen cannot
//            tell from a resistance (kinds that look alike are judged correct for each other).
// Every event lies clear of the one before by a reflection's whole duration at the range that shows
// it, and shows there a converter step or more as the line model computes the screen; a draw that
// falls short of that is drawn again.
// A distance is correct within a column of the shortest range that shows it, at any VOP setting the
// drum's label reads as.
#include "Exercise.h"

namespace varek::practice {

// False when `level` is not 1..kLevels.
bool GenerateExercise(uint32_t level, uint32_t seed, Exercise& exercise);

}  // namespace varek::practice
