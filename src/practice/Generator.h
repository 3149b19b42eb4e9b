#pragma once
// Exercises made from a level and a seed: the same pair gives the same line and questions everywhere,
// so a class can share one by its id.
//   level 1: one open or shorted end on a clean line;
//   level 2: a fault and an end;
//   level 3: loss and noise, and a cable whose VOP must be set first;
//   level 4: several faults (bridged taps, load coils, faint resistive faults among them), the kind of
//            the first to be named.
#include "Exercise.h"

namespace varek::practice {

// False when `level` is not 1..kLevels.
bool GenerateExercise(uint32_t level, uint32_t seed, Exercise& exercise);

}  // namespace varek::practice
