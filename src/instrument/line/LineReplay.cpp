// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/LineReplay.h"

#include <algorithm>
#include <initializer_list>

#include "io/BitCast.h"
#include "line/EqualSteps.h"
#include "line/LineModel.h"
#include "line/QuietDecay.h"

namespace varek {
namespace {

constexpr uint32_t kSpacing = LineReplayGrid::kCheckpointSpacing;
// Steps taken one by one after a run too short to pass over.
constexpr uint32_t kStepwiseBatch = 8;

void Reset(LineReplayGrid& grid, int32_t step, int32_t phase, int32_t width) {
  grid.Valid = true;
  grid.Step = step;
  grid.Phase = phase;
  grid.Width = width;
  // Grid point 0 holds level 0 in every replay: the line starts at 0 and the optional first
  // step from time 0 jumps to the target there, which no event reaches.
  grid.CheckpointsKnown = 1;
  grid.Checkpoints[0] = 0.0f;
  grid.Front = {};
  grid.Last = {};
}

// Grid points from..to (inclusive) all hold `level`: fill the checkpoints among them that extend the
// known prefix.
void RecordLevel(LineReplayGrid& grid, uint32_t from, uint32_t to, float level) {
  while (grid.CheckpointsKnown < LineReplayGrid::kCheckpointCount) {
    const uint64_t point = static_cast<uint64_t>(grid.CheckpointsKnown) * kSpacing;
    if (point < from || point > to) return;
    grid.Checkpoints[grid.CheckpointsKnown++] = level;
  }
}

// The grid point of the next checkpoint still to be filled, if it lies after j.
uint32_t NextCheckpoint(const LineReplayGrid& grid, uint32_t j) {
  const uint64_t point = static_cast<uint64_t>(grid.CheckpointsKnown) * kSpacing;
  return grid.CheckpointsKnown < LineReplayGrid::kCheckpointCount && point > j ? static_cast<uint32_t>(point)
                                                                                 : UINT32_MAX;
}

// The known grid point nearest at or before `index`.
LineGridPoint StartingPoint(const LineReplayGrid& grid, uint32_t index) {
  uint32_t c = index / kSpacing;
  if (c >= grid.CheckpointsKnown) c = grid.CheckpointsKnown - 1;
  LineGridPoint best{c * kSpacing, grid.Checkpoints[c]};
  for (const LineGridPoint& point : {grid.Last, grid.Front})
    if (point.Index <= index && point.Index > best.Index) best = point;
  return best;
}

// Steps the response from grid point `point` to grid point `end`. Within a stretch of constant
// target, once a step leaves the level unchanged every later step of the stretch does too: its
// divisor is larger, so its change is smaller and rounds away again (rounding is monotonic). The
// rest of the stretch is then skipped. Runs of steps that each move the level by the same amount are
// passed over at once (EqualSteps.h); where runs are too short for that, a few steps are taken one by
// one before the next try.
void Advance(LineReplayGrid& grid, const InputLine& line, double smoothing, LineGridPoint& point, uint32_t end) {
  const int32_t dt = grid.Step;
  uint32_t j = point.Index;
  float y = point.Level;
  while (j < end) {
    const int64_t t = grid.Phase + static_cast<int64_t>(j) * dt;
    const int32_t target = EventTarget(line, t, grid.Width);
    const int64_t change = NextTargetChange(line, t, grid.Width);
    uint32_t stretchEnd = end;
    if (change != kNoTargetChange) {
      const int64_t first = (change - grid.Phase + dt - 1) / dt;  // first grid point at or after it
      if (first < stretchEnd) stretchEnd = static_cast<uint32_t>(first);
    }
    double time = static_cast<double>(t);
    uint32_t stepwise = 0;  // steps to take one by one before the next run is looked for
    while (j < stretchEnd) {
      const uint32_t limit = std::min(stretchEnd, NextCheckpoint(grid, j));
      if (target == 0 && stepwise > 0) {
        const uint32_t taken = DecayQuietly(y, time, dt, smoothing, std::min(limit - j, stepwise), [](double) {});
        j += taken;
        stepwise -= std::min(stepwise, taken);
        time += static_cast<double>(dt) * taken;
        if (j == grid.CheckpointsKnown * kSpacing) RecordLevel(grid, j, j, y);
        if (j == limit) continue;
      }
      const float next = NextLevel(y, target, time, dt, smoothing);
      if (BitCast<uint32_t>(next) == BitCast<uint32_t>(y)) {
        RecordLevel(grid, j + 1, stretchEnd, y);
        j = stretchEnd;
        break;
      }
      const uint64_t run = stepwise > 0 ? 0 : EqualStepRun(y, next, target, time, dt, smoothing, limit - j);
      if (run > 0) {
        y = AfterEqualSteps(y, next, run);
      } else {
        y = next;
        stepwise = stepwise > 0 ? stepwise - 1 : kStepwiseBatch;
      }
      const uint32_t taken = run > 0 ? static_cast<uint32_t>(run) : 1u;
      j += taken;
      time += static_cast<double>(dt) * taken;
      if (j == grid.CheckpointsKnown * kSpacing) RecordLevel(grid, j, j, y);
    }
  }
  point = {j, y};
}

// The grid of this step, phase and width, or the one used longest ago, started afresh.
LineReplayGrid& GridFor(LineReplayCache& cache, int32_t step, int32_t phase, int32_t width) {
  LineReplayGrid* oldest = &cache.Grids[0];
  for (LineReplayGrid& grid : cache.Grids) {
    if (grid.Valid && grid.Step == step && grid.Phase == phase && grid.Width == width) return grid;
    if (!grid.Valid || (oldest->Valid && grid.LastUse < oldest->LastUse)) oldest = &grid;
  }
  Reset(*oldest, step, phase, width);
  return *oldest;
}

}  // namespace

void ForgetReplays(LineReplayCache& cache) {
  for (LineReplayGrid& grid : cache.Grids) grid.Valid = false;
}

float ReplayLine(LineReplayCache& cache, const InputLine& line, double smoothing, int32_t a, int32_t dt,
                 int32_t width) {
  const int32_t phase = a % dt;
  LineReplayGrid& grid = GridFor(cache, dt, phase, width);
  grid.LastUse = ++cache.Replays;
  const auto index = static_cast<uint32_t>((a - phase) / dt);
  LineGridPoint point = StartingPoint(grid, index);
  Advance(grid, line, smoothing, point, index);
  if (point.Index > grid.Front.Index) grid.Front = point;
  grid.Last = point;
  return point.Level;
}

}  // namespace varek
