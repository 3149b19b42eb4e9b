// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the autosearch judges a trace. A reflection is an excursion of the trace away from the line
// at rest that stands clearly above the noise; it begins where the trace leaves rest, or where it
// leaves the course of an earlier excursion: it crosses to the other side of rest, turns back away
// from rest, or sets off again away from rest after holding still, since the response to one
// reflection does none of these. Every reflection lasts as long as the probe pulse: where an
// earlier one ends, the trace changes its course without a new reflection.
#include <cstdint>

namespace varek {

struct Reflection {
  int16_t Front;  // its last point before it (at rest, or on the earlier course)
  int16_t Rise;   // how far it moved the trace, away from rest (+) or below it (-)
};

inline constexpr uint8_t kMaxTraceReflections = 32;

struct TraceReflections {
  uint8_t Count = 0;  // the nearest first; more than kMaxTraceReflections keeps the farthest
  Reflection Items[kMaxTraceReflections] = {};
};

// What is known of a trace besides its samples.
struct TraceView {
  uint8_t Rest = 128;     // the sample of the line at rest
  uint8_t Noise = 0;      // the largest difference between two equal acquisitions of the trace
  uint16_t Pulse = 0;     // the points one reflection lasts; 0: not known
  int32_t ProbeEnd = -1;  // the point where the probe pulse ends
  // Reflections of the line found before, in the trace's points and steps (fronts may lie before
  // point 0): where their pulses end, the trace turns without a new reflection.
  const Reflection* Known = nullptr;
  uint8_t KnownCount = 0;
};

// Judges points [0, n) of `samples`. A reflection counts when it moves the trace three steps more
// than the noise. An excursion under way at point 0 (the probe pulse) begins before the trace: it
// is no reflection of it, but one that begins on its course after the pulse's end, near rest or
// where it holds still, is.
TraceReflections JudgeTrace(const uint8_t* samples, uint8_t n, const TraceView& view);

}  // namespace varek
