// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cable behind the inputs: per input a list of reflection events, and the values that hold along
// the whole line. The instrument samples whichever line is connected; the factory line is the one it
// knows from the start.
#include <cstdint>

#include "line/LineSections.h"

namespace varek {

struct LineEvent {
  int32_t Start;      // line time, position units
  int32_t Amplitude;  // added to the target while the event is active
  int32_t Width = 0;  // position units the event lasts; 0: the width the probe pulse gives
};

// Every input sees the probe pulse's own echo first, whatever cable is connected.
inline constexpr LineEvent kProbeEcho{10000, 150};
inline constexpr uint32_t kMaxLineFileEvents = 64;  // events a line file may give one input
// The probe echo and up to two reflections of each event (a stretch or a bridged tap gives two).
inline constexpr uint32_t kMaxInputEvents = 2 * kMaxLineFileEvents + 1;
// The line time a factory-set instrument shows as 0 m (its pulse front).
inline constexpr int32_t kDistanceZeroTime = 48079;
// Metres per position unit at shortening factor 1: 0.15 m per nanosecond of round trip over 65.535
// position units per nanosecond.
inline constexpr long double kMetresPerUnitAtK1 = 0.0022888532845044634L;
// The line time of the end of the longest range, as the factory-set instrument sweeps it.
inline constexpr int64_t kLongestRangeEndTime = kDistanceZeroTime + (int64_t{1} << 24);

struct InputLine {
  uint32_t Count = 0;  // events in use, the probe echo included
  LineEvent Events[kMaxInputEvents] = {};
  // A line by kind: its pieces, from which the model computes the response; the events above then
  // only say where its reflections lie and how tall each comes back alone.
  LineSections Sections;
};

struct LineData {
  char Name[96] = {};      // UTF-8, as the window shows it
  InputLine Inputs[2];
  uint8_t Noise = 0;       // largest noise added to an output, converter steps; 0: none
  uint32_t NoiseSeed = 0;
  double Smoothing = 20;   // the response's time constant grows with line time by this factor
  // An exercise's line sets the instrument's VOP to the one its answers assume as it is connected,
  // so no VOP left by an earlier exercise stays; 0 leaves the VOP as it is.
  uint16_t SetsVop = 0;
};

inline constexpr const char* kFactoryLineName = "Factory line";
// Two events and the probe echo on both inputs, no loss, no noise.
LineData FactoryLine();

}  // namespace varek
