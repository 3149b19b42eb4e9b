// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs of steps that each move the level by the same amount, found without taking them one by one.
//
// Towards a constant target the response's change per step, (target - y) / d with d growing with line
// time, shrinks steadily; kept in single precision it moves the level by the same whole number of
// spacings of single precision values for many steps in a row. While the level stays where those
// spacings are all equal (one binade, or the evenly spaced values below 2^-125 around zero), step n of
// such a run reaches level + (n + 1) x delta exactly, so the run is passed over at once.
#include <cstdint>

namespace varek {

// The level after n steps of a run of `delta` from `level`, exact wherever EqualStepRun allows n.
float AfterEqualSteps(float level, float delta, uint64_t n);

// How many of the next `limit` steps of dt from `level` at line time `time`, towards `target`, each
// move the level by exactly `delta` (the level the first of them reaches minus `level`): 0 when not
// even the first is certain. Every step it counts gives what the exact step gives, bit for bit.
uint64_t EqualStepRun(float level, float delta, int32_t target, double time, int32_t dt, double smoothing,
                      uint64_t limit);

}  // namespace varek
