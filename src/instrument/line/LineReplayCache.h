// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the line model remembers between setups. A setup replays the line from time 0 on a grid of
// times phase + j * step; the response along that grid depends only on the grid and the event width,
// so every sweep of an acquisition, the base-level setup and the sweep setup, and later acquisitions
// at the same or a scrolled window all replay the same prefix. A grid keeps that prefix's response at
// regular grid points and at the points reached last, so a replay starts from the nearest known point
// instead of from time 0. A few grids are kept, so that zooming back, returning to a range or the
// autosearch's windows find theirs again. It only ever holds values the plain replay computes.
#include <cstdint>

namespace varek {

struct LineGridPoint {
  uint32_t Index = 0;  // j: the point lies at line time phase + j * step
  float Level = 0.0f;  // the response there
};

struct LineReplayGrid {
  static constexpr uint32_t kCheckpointSpacing = 1u << 14;  // grid points between checkpoints
  static constexpr uint32_t kCheckpointCount = 2048;        // enough for 2^25 unit steps

  bool Valid = false;
  int32_t Step = 0;    // grid spacing, position units
  int32_t Phase = 0;   // line time of grid point 0
  int32_t Width = 0;   // event width the responses belong to
  uint32_t LastUse = 0;                         // the replay count when this grid was last used
  uint32_t CheckpointsKnown = 0;                // checkpoints 0 .. CheckpointsKnown - 1 are filled
  float Checkpoints[kCheckpointCount] = {};     // response at grid point c * kCheckpointSpacing
  LineGridPoint Front;  // the furthest grid point computed
  LineGridPoint Last;   // where the last replay stopped
};

// The grids of one input's events and smoothing.
struct LineReplayCache {
  static constexpr uint32_t kGrids = 4;
  LineReplayGrid Grids[kGrids];
  uint32_t Replays = 0;  // replays taken: orders the grids by their last use
};

}  // namespace varek
